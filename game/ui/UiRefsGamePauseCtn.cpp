#include "game/ui/UiRefsGamePauseCtn.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/ui/UiRefsGameTimes.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsGamePauseCtn::bindParts() {
    level_ = part<engine::Label>("LevelLbl");
    best_ = part<engine::Label>("BestTimeLbl");
    for (int i = 0; i < 3; ++i) {
        starTime_[i] = part<engine::Label>("Star" + std::to_string(i) + "TimeLbl");
    }
    advert_ = partObject("RewardedVideoBtn");
}

void UiRefsGamePauseCtn::UpdatePanel(float) {
    ensureBound();
    setPartActive(level_ != nullptr ? &level_->gameObject() : nullptr, Level > 0);
    if (Level > 0) {
        setPartText(level_, formatText(text("gameLevelNr"), {std::to_string(Level)}));
    }
    const float starTimes[3] = {Star0Time, Star1Time, Star2Time};
    for (int i = 0; i < 3; ++i) {
        setPartText(starTime_[i], Utils::formatRaceTime(starTimes[i]));
    }
    const bool known = hasRaceTime(BestTime);
    setPartActive(best_ != nullptr ? &best_->gameObject() : nullptr, known);
    if (known) {
        setPartText(best_, formatText(text("gameBestTime"), {Utils::formatRaceTime(*BestTime)}));
    }
    setPartActive(advert_, ShowRetryAds);
}

}  // namespace Trelvex
