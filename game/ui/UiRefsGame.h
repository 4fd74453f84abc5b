#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/bike/Bike.h"
#include "game/core/GameEnums.h"
#include "game/core/UiRefs.h"
#include "game/input/InputDevice.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class PortraitLayout;
class RectTransform;
}  // namespace engine

namespace Trelvex {

class PlayerData;
class UiRefsGameEventLevelFinishedCtn;
class UiRefsGameLevelFinishedCtn;
class UiRefsGamePauseCtn;
class UiRefsGameRetryCtn;
class UiRefsGameRewind;

// The screen over a ride: the running time, the best time, the three star times, the booster
// bar, the restart and pause buttons, the on-screen drive buttons, the stunt message, the start
// overlay and the panels for pause, crash and finish. The ride's flows only set the fields
// below; every frame the screen turns them into what is shown. Its parts are found by their
// object names in the layout (assets/ui/InGame.json), the panels by their types.
class UiRefsGame final : public UiRefs {
public:
    // --- fields set by the flows ---
    bool StartOverlay = false;
    bool Paused = false;
    bool Retry = false;
    bool Rewind = false;
    bool LevelFinished = false;
    bool EventLevelFinished = false;
    std::optional<bool> LevelFinishedWithNewHighscore;
    float CurrentTime = 0.0f;
    std::optional<float> BestTime;  // 999 = no time yet
    std::optional<float> OldBestTime;
    std::optional<float> BestEventTime;  // set in events only
    bool NewBestTime = false;
    float BoosterFuel = 0.0f;  // 0 to 1
    float Star0Time = 0.0f;    // one star, the slowest
    float Star1Time = 0.0f;
    float Star2Time = 0.0f;  // three stars
    Trelvex::ControlScheme ControlScheme = Trelvex::ControlScheme::Buttons2;
    bool ShowControls = true;
    bool ShowHeader = true;
    // Shown once, then cleared by the screen.
    std::optional<Bike::Stunt> Stunt;
    bool SpeedBtnPressed = false;
    bool BoostBtnPressed = false;
    bool BrakeBtnPressed = false;
    bool TiltLeftBtnPressed = false;
    bool TiltRightBtnPressed = false;
    int LastUnlockedLevel = 0;  // total number of the last unlocked career level
    int Level = -1;             // total number of the level ridden
    bool ShowRetryAds = false;
    int RewindTimeCoinCosts = 50;
    RewindTimeFor RewindTimePayment = RewindTimeFor::Coins;

    // --- what the screen needs to know of the player and the devices ---
    // For the drive buttons' layout; read only.
    const PlayerData* playerData = nullptr;
    // Restart and pause are on a controller's buttons, not on the screen.
    InputDevice LastInputDevice = InputDevice::Touch;
    // With a keyboard the player drives by keys: no drive buttons over the ride.
    bool KeyboardConnected = false;

    // The panels, found below the screen (null when the layout has none). The controller sets
    // the fields that are theirs alone (totals, prize, name field) on them.
    UiRefsGamePauseCtn* pausePanel();
    UiRefsGameRetryCtn* retryPanel();
    UiRefsGameLevelFinishedCtn* levelFinishedPanel();
    UiRefsGameRewind* rewindPanel();
    UiRefsGameEventLevelFinishedCtn* eventLevelFinishedPanel();

    // The end of an event ride: hides the other panels, shows or hides the event panel and
    // gives it the ride's time, the old best (or the event's best), the rank and the message.
    void ShowEventLevelFinished(bool show, std::string loadingMsg, int rank,
                                std::optional<float> oldBestTime);
    // What the event panel is to show.
    std::string EventLoadingMsg;
    int EventRank = -1;
    std::optional<float> EventOldBestTime;

    // The stunt message is shown until its fade has ended.
    bool isStuntShown() const { return stuntShown_; }
    static constexpr float STUNT_FADE_SECONDS = 2.0f;
    static constexpr std::string_view STUNT_TWEEN_TAG = "ingame_stunt";
    static std::string_view stuntKey(Bike::Stunt stunt);

    // Header positions (x of the time, the booster bar and the star row) with and without the
    // restart and pause buttons beside them.
    static constexpr float TIME_X_WITH_RESTART = 91.0f;
    static constexpr float TIME_X_WITHOUT_RESTART = -3.0f;
    static constexpr float BOOSTER_X_WITH_RESTART = 272.0f;
    static constexpr float BOOSTER_X_WITHOUT_RESTART = 187.0f;
    static constexpr float STARS_X_WITH_PAUSE = -86.0f;
    static constexpr float STARS_X_WITHOUT_PAUSE = 3.0f;
    // The drive buttons' area is laid out for at least this width; narrower screens (portrait)
    // shrink it, buttons and offsets alike, so the two corners never meet.
    static constexpr float CONTROLS_MIN_WIDTH = 1200.0f;

    void Update() override;

protected:
    void OnShowMe() override;
    // The panels go with the screen, at once: one left up at the end of a ride must not fade
    // out over the next ride when the screen comes back.
    void OnHideMe() override;

private:
    struct DriveButton {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::RectTransform> rect;
        engine::Handle<engine::Image> background;
        engine::Handle<engine::Image> icon;
        engine::Handle<engine::GameObject> label;
        void bind(engine::GameObject* o, std::string_view labelName);
        void paint(const engine::Color& color) const;
    };
    struct StarEntry {
        engine::Handle<engine::Image> star;
        engine::Handle<engine::Label> time;
    };

    void ensureBound();
    void refresh(float unscaledDt);
    engine::GameObject* partObject(std::string_view name) const;
    void applyTouchLayout();
    void fitControls();
    void updateHeader();
    void updateControls();
    void updatePanels(float unscaledDt);
    void updateStunt();

    bool bound_ = false;
    engine::Handle<engine::GameObject> inGame_;
    engine::Handle<engine::GameObject> header_;
    engine::Handle<engine::GameObject> restart_;
    engine::Handle<engine::GameObject> pauseButton_;
    engine::Handle<engine::RectTransform> timeCtn_;
    engine::Handle<engine::Label> time_;
    engine::Handle<engine::Label> best_;
    engine::Handle<engine::RectTransform> boosterCtn_;
    engine::Handle<engine::GameObject> boosterBar_;
    engine::Handle<engine::Image> boosterFill_;
    engine::Handle<engine::RectTransform> starsCtn_;
    // On an upright screen the star row has a line of its own, away from the pause button.
    engine::Handle<engine::PortraitLayout> starsPortrait_;
    StarEntry starEntries_[3];
    engine::Handle<engine::GameObject> controls_;
    engine::Handle<engine::RectTransform> controlsRect_;
    engine::Vec2 controlsInset_;
    DriveButton speed_, brake_, boost_, tiltLeft_, tiltRight_;
    engine::Handle<engine::GameObject> dragToTilt_;
    engine::Handle<engine::GameObject> startOverlay_;
    engine::Handle<engine::GameObject> stuntCtn_;
    engine::Handle<engine::CanvasGroup> stuntGroup_;
    engine::Handle<engine::Label> stuntText_;
    bool stuntShown_ = false;
    engine::Handle<UiRefsGamePauseCtn> pause_;
    engine::Handle<UiRefsGameRetryCtn> retry_;
    engine::Handle<UiRefsGameLevelFinishedCtn> finished_;
    engine::Handle<UiRefsGameRewind> rewindPanel_;
    engine::Handle<UiRefsGameEventLevelFinishedCtn> eventPanel_;
    // Tells a new ride by its clock going back (a restart, a retry).
    float lastCurrentTime_ = 0.0f;
};

}  // namespace Trelvex
