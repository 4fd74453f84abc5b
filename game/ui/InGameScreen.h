#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Label;
}  // namespace engine

namespace Trelvex {

// A plain screen over a ride: the start overlay, the time, the best time, the star times, the
// booster bar, the drive buttons, pause and the retry and level-finished panels, each button
// reporting by its object name. The ride's flows only set the fields below; every frame the
// screen turns them into what is shown. (The full HUD with its animations replaces it.)
class InGameScreen final : public engine::Component {
public:
    // --- fields set by the ride ---
    bool StartOverlay = false;
    bool Paused = false;
    bool Retry = false;
    bool LevelFinished = false;
    bool ShowControls = true;
    bool CanRetryFromCheckpoint = false;
    float CurrentTime = 0.0f;
    std::optional<float> BestTime;  // 999 = no time yet
    std::optional<float> OldBestTime;
    bool NewBestTime = false;
    float Star0Time = 0.0f;  // one star, the slowest
    float Star1Time = 0.0f;
    float Star2Time = 0.0f;  // three stars
    float BoosterFuel = 0.0f;
    int StarsTotal = 0;
    int CoinsTotal = 0;
    int CoinRewardForWin = 0;
    // The highscore name field: shown with a new best, editable only when allowed (a player
    // without a driver name, not on a controller); filled with the last name when shown.
    bool AllowPlayernameInput = false;
    std::optional<std::string> LastPlayerHighscoreName;
    // The name once its editing ends, cleaned by cleanHighscoreName.
    std::function<void(const std::string&)> onHighscoreNameEndEdit;
    static constexpr int HIGHSCORE_NAME_LIMIT = 10;
    // Without carriage returns, line feeds, tabs, form feeds, vertical tabs and backspaces, and
    // without surrounding blanks.
    static std::string cleanHighscoreName(std::string_view typed);

    // Texts by localisation key; a missing key shows the built-in English text.
    std::function<std::string(std::string_view key)> localize;

    // Builds the screen under `canvasObject` (an object with a Canvas).
    void Build(engine::GameObject& canvasObject);
    // The stars the finished time earned (0 to 3), as the panel shows them.
    int finishedStars() const;

    // How star `star` of the level-finished panel (0 = the one-star time) looks `shownFor`
    // seconds after the panel appeared: each comes in after its delay, an earned one fills in
    // and then pulses, its time label fades in either way.
    struct StarLook {
        bool drawn = false;
        float fill = 0.0f;        // 0 = empty, 1 = filled
        float labelAlpha = 0.0f;  // of the star's time label
        float scale = 1.0f;       // the pulse
    };
    static constexpr float STAR_DELAYS[3] = {0.2f, 0.8f, 1.4f};
    static constexpr float STAR_FILL_SECONDS = 0.5f;
    static StarLook starLook(int star, float shownFor, bool earned);
    // Whether the finished time earned star `star` (both times known, the time within it).
    bool starEarned(int star) const;

    void Update() override;

private:
    std::string text(std::string_view key, std::string_view fallback) const;
    void updateFinishedPanel(float dt);
    // The player's coins and stars on the level-finished and the retry panel.
    void updateTotals();

    engine::GameObject* startOverlay_ = nullptr;
    engine::GameObject* pausePanel_ = nullptr;
    engine::GameObject* retryPanel_ = nullptr;
    engine::GameObject* finishedPanel_ = nullptr;
    engine::GameObject* controls_ = nullptr;
    engine::GameObject* retryFromCheckpoint_ = nullptr;
    engine::Label* time_ = nullptr;
    engine::Label* best_ = nullptr;
    engine::Label* stars_ = nullptr;
    engine::Label* finishedTitle_ = nullptr;
    engine::Label* finishedTime_ = nullptr;
    engine::GameObject* finishedStarRow_ = nullptr;
    engine::Label* finishedStar_[3] = {};
    engine::Label* finishedStarTime_[3] = {};
    engine::Label* finishedDifference_ = nullptr;
    engine::Label* finishedPrize_ = nullptr;
    engine::Label* finishedCoins_ = nullptr;
    engine::Label* finishedStarsTotal_ = nullptr;
    engine::InputField* nameField_ = nullptr;
    engine::Label* nameText_ = nullptr;
    engine::Label* retryCoins_ = nullptr;
    engine::Label* retryStarsTotal_ = nullptr;
    // Seconds (real time: the panel animates whatever the game's time scale) since the
    // level-finished panel appeared; negative while it is hidden.
    float finishedShownFor_ = -1.0f;
    engine::Image* boosterBar_ = nullptr;
    engine::GameObject* boosterBack_ = nullptr;
};

}  // namespace Trelvex
