#include "game/ui/UiRefsGamePauseCtn.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiRefsGameTimes.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsGamePauseCtn::bindParts() {
    level_ = part<engine::Label>("LevelLbl");
    best_ = part<engine::Label>("BestTimeLbl");
    for (int i = 0; i < 3; ++i) {
        // The number in the name is also the index into starTimes in UpdatePanel, so both must
        // keep the same order.
        starTime_[i] = part<engine::Label>("Star" + std::to_string(i) + "TimeLbl");
    }
    advert_ = partObject("RewardedVideoBtn");
}

void UiRefsGamePauseCtn::UpdatePanel(float) {
    ensureBound();
    // Called on every frame of a ride; the texts only matter while the pause shows (a panel
    // fading out keeps the ones it showed), and writing them costs allocations.
    if (!isShown()) {
        return;
    }
    showPartOf(level_, Level > 0);
    if (Level > 0) {
        writeText(level_, formatText(text("gameLevelNr"), {std::to_string(Level)}));
    }
    const float starTimes[3] = {Star0Time, Star1Time, Star2Time};
    for (int i = 0; i < 3; ++i) {
        writeText(starTime_[i], Utils::formatRaceTime(starTimes[i]));
    }
    const bool known = hasRaceTime(BestTime);
    showPartOf(best_, known);
    if (known) {
        writeText(best_, formatText(text("gameBestTime"), {Utils::formatRaceTime(*BestTime)}));
    }
    showPart(advert_, ShowRetryAds);
}

}  // namespace Trelvex
