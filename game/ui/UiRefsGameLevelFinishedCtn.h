#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/ui/UiRefsGamePanel.h"

namespace engine {
class Image;
class InputField;
class Label;
class RectTransform;
}  // namespace engine

namespace Trelvex {

// The results of a finished ride: the title (a new best or not), the time, the difference to
// the old best, the three stars coming in one after another (earned ones fill and pulse), the
// coin prize of a won competition, the player's coin and star totals, the highscore name field
// and the buttons to ride again ("InGameLevelFinishedRestartBtn") or go on
// ("InGameLevelFinishedResumeBtn").
class UiRefsGameLevelFinishedCtn final : public UiRefsGamePanel {
public:
    // Given by the in-game screen.
    float Currentime = 0.0f;
    std::optional<float> BestTime;
    std::optional<float> OldBestTime;  // 999 = there was none
    bool NewBestTime = false;
    float Star0Time = 0.0f;  // one star, the slowest
    float Star1Time = 0.0f;
    float Star2Time = 0.0f;  // three stars
    // Given by the controller.
    int StarsTotal = 0;
    int CoinsTotal = 0;
    int CoinRewardForWin = 0;
    // The name field shows with a new best; it takes typing only when allowed (a player without
    // a driver name, not on a controller) and is filled with the last name typed when shown.
    bool AllowPlayernameInput = false;
    std::optional<std::string> LastPlayerHighscoreName;
    // The name once its editing ends, cleaned by cleanHighscoreName.
    std::function<void(const std::string&)> OnHighscoreNameInputEndEdit;

    static constexpr int HIGHSCORE_NAME_LIMIT = 10;
    // Without carriage returns, line feeds, tabs, form feeds, vertical tabs and backspaces, and
    // without surrounding blanks.
    static std::string cleanHighscoreName(std::string_view typed);

    // Star `star` (0 = the one-star time) `shownFor` seconds after the panel appeared: each
    // comes in after its delay, an earned one fills in and then pulses, its time label fades in
    // either way.
    struct StarLook {
        bool drawn = false;
        float fill = 0.0f;        // 0 = empty, 1 = filled
        float labelAlpha = 0.0f;  // of the star's time label
        float scale = 1.0f;       // the pulse
    };
    static constexpr float STAR_DELAYS[3] = {0.2f, 0.8f, 1.4f};
    static constexpr float STAR_FILL_SECONDS = 0.5f;
    static StarLook starLook(int star, float shownFor, bool earned);
    // Both times known and the ride within the star's time.
    bool starEarned(int star) const;
    // Where the star row sits: lower with a new best, leaving room for the name field.
    static float starRowY(bool newBestTime, bool squareScreen);

    static constexpr float PRIZE_POP_SECONDS = 0.4f;

    void UpdatePanel(float unscaledDt) override;
    float shownFor() const { return shownFor_; }

protected:
    void bindParts() override;
    void OnShowMe() override;

private:
    float starTime(int star) const;
    bool squareScreen() const;

    engine::Handle<engine::Label> title_;
    engine::Handle<engine::Label> level_;
    engine::Handle<engine::Label> time_;
    engine::Handle<engine::Label> difference_;
    engine::Handle<engine::RectTransform> starRow_;
    engine::Handle<engine::Image> star_[3];
    engine::Handle<engine::Label> starTime_[3];
    engine::Handle<engine::Label> prize_;
    engine::Handle<engine::Label> coins_;
    engine::Handle<engine::Label> stars_;
    engine::Handle<engine::InputField> name_;
    // Seconds (real time) since the panel appeared, and since the prize appeared (negative
    // while there is none).
    float shownFor_ = 0.0f;
    float prizeShownFor_ = -1.0f;
};

}  // namespace Trelvex
