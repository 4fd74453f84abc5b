/*
 * Turns the public fields of the in-ride screen into what the scene shows. Update calls refresh
 * each frame, which looks the parts up by name on first use and then brings header, touch
 * controls, panels and stunt message in line with the fields, in that order. The fields are the
 * input: set a flag such as Paused or Retry and the next refresh shows the matching panel. Showing
 * the screen places the touch buttons and starts a new best-time line; hiding it clears the panel
 * flags.
 */
#include "game/ui/UiRefsGame.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Config.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiRefsGameDriveButtons.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsGamePauseCtn.h"
#include "game/ui/UiRefsGameRetryCtn.h"
#include "game/ui/UiRefsGameRewind.h"
#include "game/ui/UiRefsGameTimes.h"
#include "game/ui/UiRefsGameTouchLayout.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

// A null object gives a null component, so a lookup by name can be passed straight in without a
// check between the two steps.
template <class T>
T* componentOf(engine::GameObject* o) {
    return o != nullptr ? o->getComponent<T>() : nullptr;
}
template <class T>
T* componentOf(const engine::Handle<engine::GameObject>& o) {
    return componentOf<T>(o.get());
}

// The schemes that tilt with a left and a right button. DragToRotate is left out because it has
// its own drag area, and for a scheme not listed here updateControls hides both tilt buttons.
bool tiltsByButtons(ControlScheme scheme) {
    return scheme == ControlScheme::Buttons1 || scheme == ControlScheme::Buttons2 ||
           scheme == ControlScheme::ButtonsSeparate || scheme == ControlScheme::ButtonsInverted;
}

}  // namespace

std::string_view UiRefsGame::stuntKey(Bike::Stunt stunt) {
    switch (stunt) {
        case Bike::Stunt::Wheelie:
            return "gameWheelie";
        case Bike::Stunt::Backflip:
            return "gameBackFlip";
        case Bike::Stunt::DoubleBackflip:
            return "gameDoubleBlackFlip";
        case Bike::Stunt::Frontflip:
            return "gameFrontFlip";
        case Bike::Stunt::DoubleFrontflip:
            return "gameDoubleFrontFlip";
    }
    // Reached only by a value without a case above. The switch has no default, so a compiler can
    // warn when a new stunt is added without a key.
    return "gameWheelie";
}

// A null object leaves every field null, and an empty label name leaves just the label null, as
// for the boost button; paint and the layout code check for this.
void UiRefsGame::DriveButton::bind(engine::GameObject* o, std::string_view labelName) {
    object = o;
    rect = componentOf<engine::RectTransform>(o);
    background = componentOf<engine::Image>(o);
    icon = o != nullptr ? componentOf<engine::Image>(o->findInChildren("Icon", true)) : nullptr;
    label = o != nullptr && !labelName.empty() ? o->findInChildren(labelName, true) : nullptr;
}

void UiRefsGame::DriveButton::paint(const engine::Color& color) const {
    if (background != nullptr) {
        background->color = color;
    }
    // The drawing on the button goes with its background: an invisible resting button is
    // invisible altogether.
    const float strength =
        std::clamp(color.a / Config::COLOR_IN_GAME_BTN_HIGHLIGHTED.a, 0.0f, 1.0f);
    // The strength is the background's alpha relative to the highlighted alpha: a colour with half
    // of that alpha fades the icon and label to 0.5, and a more opaque one is capped at 1.
    fadePart(icon, strength);
    if (label != nullptr) {
        fadePart(label->getComponent<engine::Label>(), strength);
    }
}

engine::GameObject* UiRefsGame::partObject(std::string_view name) const {
    return screenObject().findInChildren(name, true);
}

void UiRefsGame::ensureBound() {
    if (bound_) {
        return;
    }
    // Set before the lookups, so they run a single time. A part that is absent now stays null for
    // the life of the screen, and objects added later under these names are not picked up.
    bound_ = true;
    inGame_ = partObject("InGameCtn");
    header_ = partObject("HeaderCtn");
    // The header's own restart button, not the crash panel's one of the same name.
    restart_ = header_ != nullptr ? header_->findInChildren("InGameRestartBtn", true) : nullptr;
    pauseButton_ = partObject("InGamePauseBtn");
    timeCtn_ = componentOf<engine::RectTransform>(partObject("TimeCtn"));
    time_ = componentOf<engine::Label>(partObject("TimeLbl"));
    best_ = componentOf<engine::Label>(partObject("BestTimeLbl"));
    boosterCtn_ = componentOf<engine::RectTransform>(partObject("BoosterCtn"));
    boosterBar_ = partObject("BoosterBar");
    boosterFill_ = componentOf<engine::Image>(partObject("BoosterBarFillImg"));
    starsCtn_ = componentOf<engine::RectTransform>(partObject("StarsCtn"));
    starsPortrait_ = componentOf<engine::PortraitLayout>(partObject("StarsCtn"));
    // Entry i belongs to the star time at index i in updateHeader, so "StarEntry0" shows Star2Time
    // and "StarEntry2" shows Star0Time.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* entry = partObject("StarEntry" + std::to_string(i));
        if (entry != nullptr) {
            starEntries_[i].star =
                componentOf<engine::Image>(entry->findInChildren("StarImg", true));
            starEntries_[i].time =
                componentOf<engine::Label>(entry->findInChildren("StarTimeLbl", true));
        }
    }
    controls_ = partObject("ControlsCtn");
    controlsRect_ = componentOf<engine::RectTransform>(controls_);
    // Read before fitControls first hands out the rect, so that every later fit starts from the
    // size set in the layout and not from the result of an earlier fit.
    if (controlsRect_ != nullptr) {
        controlsInset_ = controlsRect_->sizeDelta;
    }
    speed_.bind(partObject("InGameSpeedUpBtn"), "SpeedLbl");
    brake_.bind(partObject("InGameBrakeBtn"), "BrakeLbl");
    boost_.bind(partObject("InGameBoostBtn"), "");
    tiltLeft_.bind(partObject("InGameTiltLeftBtn"), "TiltLeftLbl");
    tiltRight_.bind(partObject("InGameTiltRightBtn"), "TiltRightLbl");
    dragToTilt_ = partObject("InGameDragToTiltBtn");
    startOverlay_ = partObject("StartOverlayCtn");
    stuntCtn_ = partObject("StuntCtn");
    stuntGroup_ = componentOf<engine::CanvasGroup>(stuntCtn_);
    stuntText_ = componentOf<engine::Label>(partObject("StuntLbl"));
    showPart(stuntCtn_, false);
    pause_ = screenObject().getComponentInChildren<UiRefsGamePauseCtn>(true);
    retry_ = screenObject().getComponentInChildren<UiRefsGameRetryCtn>(true);
    finished_ = screenObject().getComponentInChildren<UiRefsGameLevelFinishedCtn>(true);
    rewindPanel_ = componentOf<UiRefsGameRewind>(partObject("RewindCtn"));
    eventPanel_ = componentOf<UiRefsGameEventLevelFinishedCtn>(partObject("EventLevelFinishedCtn"));
}

// Binds first, as the other panel getters do, so a caller can reach the panel before the screen
// has ever been shown.
UiRefsGamePauseCtn* UiRefsGame::pausePanel() {
    ensureBound();
    return pause_.get();
}

UiRefsGameEventLevelFinishedCtn* UiRefsGame::eventLevelFinishedPanel() {
    ensureBound();
    return eventPanel_.get();
}

UiRefsGameRetryCtn* UiRefsGame::retryPanel() {
    ensureBound();
    return retry_.get();
}

UiRefsGameLevelFinishedCtn* UiRefsGame::levelFinishedPanel() {
    ensureBound();
    return finished_.get();
}

UiRefsGameRewind* UiRefsGame::rewindPanel() {
    ensureBound();
    return rewindPanel_.get();
}

// The emptied best-time label tells updateHeader to write it again, and taking over CurrentTime
// keeps refresh from comparing with the previous ride's clock. The closing refresh fills the parts
// at once, with a zero step so that no panel timing advances.
void UiRefsGame::OnShowMe() {
    ensureBound();
    writeText(best_, "");
    lastCurrentTime_ = CurrentTime;
    applyTouchLayout();
    UiRefs::OnShowMe();
    refresh(0.0f);
}

void UiRefsGame::OnHideMe() {
    UiRefs::OnHideMe();
    // Cleared so that the next show does not open a panel left over from this ride.
    Retry = Rewind = Paused = LevelFinished = EventLevelFinished = false;
    // The screen is inactive now, so the panels hide without their animation.
    for (UiRefs* panel : std::initializer_list<UiRefs*>{pause_.get(), retry_.get(), finished_.get(),
                                                        rewindPanel_.get(), eventPanel_.get()}) {
        if (panel != nullptr) {
            panel->setIsShown(false);
        }
    }
}

// Places the buttons from the layout for the current player data and scheme. refresh does not call
// this, so a change to either while the screen is up moves nothing until the layout is applied
// again.
void UiRefsGame::applyTouchLayout() {
    const TouchLayout layout = touchLayoutOf(playerData, ControlScheme);
    auto place = [&layout](const DriveButton& button, const TouchButtonPlace& where) {
        if (button.rect != nullptr) {
            placeTouchButton(*button.rect, where, layout.scale);
        }
    };
    place(speed_, layout.speed);
    place(brake_, layout.brake);
    place(boost_, layout.boost);
    place(tiltLeft_, layout.tiltLeft);
    place(tiltRight_, layout.tiltRight);
    // The drag area takes the tilt buttons' corner.
    if (auto* drag = componentOf<engine::RectTransform>(dragToTilt_)) {
        // Only the anchor comes from the left tilt button; zero stands in for that button's own
        // offset, while the scale is shared with the other buttons.
        placeTouchButton(*drag, {layout.tiltLeft.anchor, {0.0f, 0.0f}}, layout.scale);
    }
}

void UiRefsGame::fitControls() {
    if (controlsRect_ != nullptr) {
        fitDriveButtonsArea(*controlsRect_, controlsInset_, CONTROLS_MIN_WIDTH);
    }
}

void UiRefsGame::updateHeader() {
    showPart(header_, ShowHeader);
    // With a controller the restart and pause buttons go away, and the time, booster and stars
    // below shift to the positions for a header without them.
    const bool buttonsShown = ShowHeader && LastInputDevice != InputDevice::Controller;
    showPart(restart_, buttonsShown);
    showPart(pauseButton_, buttonsShown);
    if (timeCtn_ != nullptr) {
        timeCtn_->anchoredPosition.x = buttonsShown ? TIME_X_WITH_RESTART : TIME_X_WITHOUT_RESTART;
    }
    if (boosterCtn_ != nullptr) {
        boosterCtn_->anchoredPosition.x =
            buttonsShown ? BOOSTER_X_WITH_RESTART : BOOSTER_X_WITHOUT_RESTART;
    }
    if (starsCtn_ != nullptr) {
        const engine::Canvas* canvas = starsCtn_->canvas();
        // On a canvas taller than wide, say 1080 by 1920, stars that have a portrait layout need
        // not leave room for the pause button, so they take the x used without it.
        const bool ownLine = starsPortrait_ != nullptr && canvas != nullptr &&
                             canvas->screenHeight() > canvas->screenWidth();
        starsCtn_->anchoredPosition.x =
            buttonsShown && !ownLine ? STARS_X_WITH_PAUSE : STARS_X_WITHOUT_PAUSE;
    }

    // True only strictly between one and ten minutes: a best time of 75 seconds sets the flag for
    // the running clock, while 45, exactly 60, exactly 600 or no best time leaves it off.
    const bool minutes = BestTime && *BestTime > 60.0f && *BestTime < 600.0f;
    writeText(time_, Utils::formatRaceTime(CurrentTime, minutes));

    // Once per ride: the results change the best time, but the ride was against the old one.
    if (best_ != nullptr && best_->text().empty() && BestTime) {
        // A real best time wins over everything. If BestTime is only the marker for no time, the
        // label shows the one-star target outside an event, "-" for an event time above 999, and
        // otherwise the event time. While BestTime is unset the label stays empty, so the next
        // frame tries again.
        if (isNoRaceTime(*BestTime)) {
            if (!BestEventTime) {
                best_->setText(
                    formatText(text("gameOneStarTime"), {Utils::formatRaceTime(Star0Time)}));
            } else if (*BestEventTime > 999.0f) {
                best_->setText("-");
            } else {
                best_->setText(Utils::formatRaceTime(*BestEventTime));
            }
        } else {
            best_->setText(formatText(text("gameBestTime"), {Utils::formatRaceTime(*BestTime)}));
        }
    }

    // The hardest star comes first, matching the entry order. A star counts as missed only once
    // the clock is past its time: with Star2Time at 20, the row is at full strength at 20.0 and
    // faded at 20.1.
    const float starTimes[3] = {Star2Time, Star1Time, Star0Time};
    for (int i = 0; i < 3; ++i) {
        const bool passed = CurrentTime > starTimes[i];
        writeText(starEntries_[i].time, Utils::formatRaceTime(starTimes[i]));
        fadePart(starEntries_[i].time, passed ? 0.5f : 1.0f);
        fadeStarRow(starEntries_[i].star.get(), passed ? 0.2f : 1.0f);
    }

    showPart(boosterBar_, BoosterFuel > BOOSTER_FUEL_SHOWN && ShowControls);
    if (boosterFill_ != nullptr) {
        // Fuel above 1 still draws a full bar: 1.5 is shown as 1.
        boosterFill_->fillAmount = std::clamp(BoosterFuel, 0.0f, 1.0f);
    }
}

void UiRefsGame::updateControls() {
    // The drive buttons come back for the countdown after a rewind, for the fingers to be in
    // place when the ride goes on.
    const bool rewinding = Rewind && !(rewindPanel_ && rewindPanel_->countingDown());
    const bool blocked =
        rewinding || StartOverlay || Paused || Retry || LevelFinished || EventLevelFinished;
    showPart(controls_, ShowControls && !KeyboardConnected && !blocked);
    // While the controls are hidden their buttons keep their last state. That does no harm to the
    // display, because the call that shows the controls again also runs everything below.
    if (controls_ == nullptr || !controls_->activeSelf()) {
        return;
    }
    fitControls();
    // Tilt, brake and the labels appear according to the last unlocked level, so a scheme with
    // tilt buttons still shows none until tilting has been introduced.
    const DriveButtonsIntroduction shown = driveButtonsIntroducedAt(LastUnlockedLevel);
    const bool tiltButtons = shown.tilt && tiltsByButtons(ControlScheme);
    showPart(brake_.object, shown.brake);
    showPart(tiltLeft_.object, tiltButtons);
    showPart(tiltRight_.object, tiltButtons);
    showPart(dragToTilt_, shown.tilt && ControlScheme == ControlScheme::DragToRotate);
    showPart(boost_.object, BoosterFuel > BOOSTER_FUEL_SHOWN && ShowControls && !Retry);
    showPart(speed_.label, shown.speedLabel);
    showPart(brake_.label, shown.brakeLabel);
    showPart(tiltLeft_.label, shown.tiltLabels);
    showPart(tiltRight_.label, shown.tiltLabels);

    speed_.paint(speedButtonColor(SpeedBtnPressed, BoostBtnPressed, BoosterFuel, Level));
    brake_.paint(driveButtonColor(BrakeBtnPressed, Level));
    tiltLeft_.paint(driveButtonColor(TiltLeftBtnPressed, Level));
    tiltRight_.paint(driveButtonColor(TiltRightBtnPressed, Level));
    // The boost button is drawn in the boost colour of the speed button while it fires.
    boost_.paint(BoostBtnPressed && BoosterFuel > BOOSTER_FUEL_SHOWN
                     ? Config::COLOR_IN_GAME_BTN_BOOST_HIGHLIGHTED
                     : driveButtonColor(false, Level));
}

// Each panel gets its values before setIsShown, so whatever runs on showing already sees this
// frame's data. UpdatePanel is called afterwards whether or not the flag is set.
void UiRefsGame::updatePanels(float unscaledDt) {
    auto handOver = [this](UiRefsGamePanel& panel) {
        // A panel that already has a localizer keeps it; the screen's own is handed over only to
        // fill a gap.
        if (!panel.localize && localize) {
            panel.localize = localize;
        }
        panel.delayedExecutions = delayedExecutions;
        panel.Level = Level;
    };
    if (retry_ != nullptr) {
        handOver(*retry_);
        retry_->RewindTimeCoinCosts = RewindTimeCoinCosts;
        retry_->RewindTimePayment = RewindTimePayment;
        retry_->setIsShown(Retry);
        retry_->UpdatePanel(unscaledDt);
    }
    if (rewindPanel_ != nullptr) {
        handOver(*rewindPanel_);
        rewindPanel_->setIsShown(Rewind);
        rewindPanel_->UpdatePanel(unscaledDt);
    }
    if (pause_ != nullptr) {
        handOver(*pause_);
        if (Paused) {
            pause_->Star0Time = Star0Time;
            pause_->Star1Time = Star1Time;
            pause_->Star2Time = Star2Time;
            pause_->BestTime = BestTime;
        }
        pause_->ShowRetryAds = ShowRetryAds;
        pause_->setIsShown(Paused);
        pause_->UpdatePanel(unscaledDt);
    }
    if (finished_ != nullptr) {
        handOver(*finished_);
        finished_->BestTime = BestTime;
        finished_->OldBestTime = OldBestTime;
        finished_->NewBestTime = NewBestTime;
        // Copied only while the results are up. Once the flag falls, the panel keeps the finished
        // ride's times instead of following the clock of the next ride.
        if (LevelFinished) {
            finished_->Star0Time = Star0Time;
            finished_->Star1Time = Star1Time;
            finished_->Star2Time = Star2Time;
            finished_->Currentime = CurrentTime;
        }
        finished_->setIsShown(LevelFinished);
        finished_->UpdatePanel(unscaledDt);
    }
    if (eventPanel_ != nullptr) {
        handOver(*eventPanel_);
        // The event values are likewise held back while the flag is off, so a hidden or closing
        // panel keeps its last result.
        if (EventLevelFinished) {
            eventPanel_->CurrentTime = CurrentTime;
            eventPanel_->OldBestTime = EventOldBestTime;
            eventPanel_->Rank = EventRank;
        }
        eventPanel_->setIsShown(EventLevelFinished);
        eventPanel_->UpdatePanel(unscaledDt);
    }
}

// Stunt is a one-shot request: it is taken and reset here, so one stunt starts one message. The
// reset comes before the check for the panel, so a request that cannot be shown is dropped and not
// kept for later.
void UiRefsGame::updateStunt() {
    if (!Stunt) {
        return;
    }
    const Bike::Stunt stunt = *Stunt;
    Stunt.reset();
    if (stuntCtn_ == nullptr) {
        return;
    }
    writeText(stuntText_, text(stuntKey(stunt)));
    engine::Tweens& tweens = world().tweens();
    // Ends the fade of an earlier stunt, which would otherwise go on lowering the alpha and then
    // hide the panel under the new text.
    tweens.killTag(STUNT_TWEEN_TAG);
    stuntShown_ = true;
    stuntCtn_->setActive(true);
    if (stuntGroup_ == nullptr) {
        return;
    }
    stuntGroup_->alpha = 1.0f;
    // The callback may run after the panel is gone, so it holds a handle and touches the panel and
    // this screen only if the handle is still valid.
    engine::Handle<engine::GameObject> panel(stuntCtn_);
    engine::tweenAlpha(tweens, *stuntGroup_, 0.0f, STUNT_FADE_SECONDS)
        .tag(std::string(STUNT_TWEEN_TAG))
        .onComplete([this, panel] {
            if (panel) {
                stuntShown_ = false;
                panel->setActive(false);
            }
        });
}

// Switches to the event result by clearing the other four panel flags, so that no two panels are
// asked for together. Passing false closes the event panel and leaves the others closed too.
void UiRefsGame::ShowEventLevelFinished(bool show, std::string loadingMsg, int rank,
                                        std::optional<float> oldBestTime) {
    Paused = false;
    Retry = false;
    LevelFinished = false;
    Rewind = false;
    EventLevelFinished = show;
    EventLoadingMsg = std::move(loadingMsg);
    EventRank = rank;
    // Without a given old time the known event best is used: an empty oldBestTime with
    // BestEventTime at 42.5 gives 42.5, and if both are empty it stays empty.
    EventOldBestTime = oldBestTime ? oldBestTime : BestEventTime;
    ensureBound();
    if (eventPanel_ != nullptr) {
        // The message has to be set here, because updatePanels hands over time, old best and rank
        // but not the loading text. The error of an earlier attempt is removed along with it.
        eventPanel_->LoadingMsg = EventLoadingMsg;
        eventPanel_->ErrorText.clear();
    }
    // On a visible screen the panels switch at once, without waiting for the next Update; the zero
    // step keeps their timing where it is.
    if (isShown()) {
        updatePanels(0.0f);
    }
}

void UiRefsGame::Update() {
    // Unscaled time keeps the panels' timing independent of the game's time scale.
    refresh(time().unscaledDeltaTime());
}

void UiRefsGame::refresh(float unscaledDt) {
    ensureBound();
    // A ride starting again (restart, retry, next level) writes its best time anew.
    if (CurrentTime < lastCurrentTime_) {
        writeText(best_, "");
    }
    lastCurrentTime_ = CurrentTime;
    showPart(inGame_, ShowHeader || ShowControls);
    updateHeader();
    showPart(startOverlay_, StartOverlay);
    // Runs before the panels are updated, so it sees the rewind countdown as the previous panel
    // update left it; the drive buttons follow a change of that state one refresh later.
    updateControls();
    updatePanels(unscaledDt);
    updateStunt();
}

}  // namespace Trelvex
