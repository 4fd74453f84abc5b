#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Trelvex {

// The game's own advert, over everything: a card about something of the game (a tip, the
// bikes still to win, the next event) with the seconds it still runs and a close button
// ("HouseAdCloseBtn"). Main shows it while the offline provider's advert runs.
class UiRefsHouseAd final : public UiRefs {
public:
    std::string CardText;
    // Which picture the card carries: 0 a tip, 1 the bikes, 2 the events.
    int CardKind = 0;
    float SecondsLeft = 0.0f;

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;

private:
    void bind();
    bool bound_ = false;
    engine::Handle<engine::Label> textLbl_, secondsLbl_, titleLbl_;
    engine::Handle<engine::GameObject> pictures_[3];
};

}  // namespace Trelvex
