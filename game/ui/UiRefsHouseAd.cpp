/*
 * Rewrites the advert card from its public fields on every LateUpdate, so a caller only has to set
 * CardKind, CardText and SecondsLeft. Parts are looked up once by object name, and both the show
 * hook and refresh ask for that lookup first, so either may run first.
 */
#include "game/ui/UiRefsHouseAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

namespace {
constexpr const char* kTitles[] = {"houseAdTipTitle", "houseAdBikesTitle", "houseAdEventsTitle"};
constexpr const char* kPictures[] = {"HouseAdTipImg", "HouseAdBikesImg", "HouseAdEventsImg"};
}  // namespace

void UiRefsHouseAd::bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    engine::GameObject& me = screenObject();
    const auto labelOf = [&me](const char* name) -> engine::Label* {
        engine::GameObject* o = me.findInChildren(name, true);
        return o != nullptr ? o->getComponent<engine::Label>() : nullptr;
    };
    textLbl_ = labelOf("HouseAdTextLbl");
    secondsLbl_ = labelOf("HouseAdSecondsLbl");
    titleLbl_ = labelOf("HouseAdTitleLbl");
    for (int i = 0; i < 3; ++i) {
        pictures_[i] = me.findInChildren(kPictures[i], true);
    }
}

void UiRefsHouseAd::OnShowMe() {
    bind();
    UiRefs::OnShowMe();
    refresh();
}

void UiRefsHouseAd::refresh() {
    bind();
    // A kind outside 0 to 2 falls back to 0, which keeps the index inside the three-entry tables.
    const int kind = CardKind >= 0 && CardKind < 3 ? CardKind : 0;
    writeText(titleLbl_, text(kTitles[kind]));
    writeText(textLbl_, CardText);
    // Rounds up so that a started second still counts: 4.2 is written as 5, and 0 appears only
    // when no time is left.
    writeText(secondsLbl_,
              std::to_string(static_cast<int>(std::ceil(std::max(0.0f, SecondsLeft)))));
    for (int i = 0; i < 3; ++i) {
        showPart(pictures_[i], i == kind);
    }
}

}  // namespace Trelvex
