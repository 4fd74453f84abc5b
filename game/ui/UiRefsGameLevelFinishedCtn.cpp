/*
 * Draws the results of a finished ride from two clocks and the fields given to the panel. OnShowMe
 * resets both clocks and fills in the name; UpdatePanel then advances them with real time and
 * rewrites the parts from the current fields, so a field changed while the panel is up takes
 * effect at the next update. The star animation holds no state of its own: starLook computes it
 * afresh from the time since the panel appeared. Parts are looked up before either method uses
 * them, and parts that may be missing are tested before being dereferenced.
 */
#include "game/ui/UiRefsGameLevelFinishedCtn.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiRefsGameTimes.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

constexpr engine::Color kStarEmpty = engine::Color::rgba8(255, 255, 255, 56);
constexpr engine::Color kStarGold = engine::Color::rgba8(255, 210, 63);

}  // namespace

std::string UiRefsGameLevelFinishedCtn::cleanHighscoreName(std::string_view typed) {
    std::string name;
    for (char c : typed) {
        if (c != '\r' && c != '\n' && c != '\t' && c != '\f' && c != '\v' && c != '\b') {
            name.push_back(c);
        }
    }
    // Nothing but blanks, or nothing at all, gives npos here. Returning early matters because
    // substr throws for a start beyond the end.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // Control characters are dropped, not turned into blanks: " Al\tBo \n" becomes " AlBo ", where
    // first is 1 and the last non-blank is 4, so four characters remain: "AlBo".
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

UiRefsGameLevelFinishedCtn::StarLook UiRefsGameLevelFinishedCtn::starLook(int star, float shownFor,
                                                                          bool earned) {
    StarLook look;
    // The index is not checked, so star must be 0 to 2.
    const float since = shownFor - STAR_DELAYS[star];
    if (since < 0.0f) {
        return look;
    }
    look.drawn = true;
    // Star 1 starts at 0.8 s, so at 1.05 s it is 0.25 s in and progress is 0.5. The cap holds it
    // at 1 once the half second is over.
    const float progress = std::min(since / STAR_FILL_SECONDS, 1.0f);
    look.labelAlpha = progress;
    if (earned) {
        look.fill = progress;
        if (since > STAR_FILL_SECONDS) {
            // A slow beat, so the earned stars keep drawing the eye.
            constexpr float kTwoPi = 6.2831853f;
            // The sine starts at 0 when the fill ends, so the scale leaves 1 without a jump. It
            // peaks at 1.08 a quarter beat (0.225 s) later, for star 0 at 0.925 s.
            look.scale = 1.0f + 0.08f * std::sin(kTwoPi * (since - STAR_FILL_SECONDS) / 0.9f);
        }
    }
    return look;
}

float UiRefsGameLevelFinishedCtn::starTime(int star) const {
    return star == 0 ? Star0Time : star == 1 ? Star1Time : Star2Time;
}

bool UiRefsGameLevelFinishedCtn::starEarned(int star) const {
    const float limit = starTime(star);
    // A time of 0 counts as unknown and earns nothing; matching the limit exactly still earns the
    // star.
    return Currentime > 0.0f && limit > 0.0f && Currentime <= limit;
}

float UiRefsGameLevelFinishedCtn::starRowY(bool newBestTime, bool squareScreen) {
    if (!newBestTime) {
        return -4.0f;
    }
    return squareScreen ? -126.0f : -116.0f;
}

bool UiRefsGameLevelFinishedCtn::squareScreen() const {
    const engine::RectTransform* rect = screenObject().getComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    return canvas != nullptr &&
           Utils::isSquareScreen(canvas->screenWidth(), canvas->screenHeight());
}

void UiRefsGameLevelFinishedCtn::bindParts() {
    title_ = part<engine::Label>("TitleLbl");
    level_ = part<engine::Label>("LevelLbl");
    time_ = part<engine::Label>("TimeLbl");
    difference_ = part<engine::Label>("DifferenceLbl");
    starRow_ = part<engine::RectTransform>("StarsCtn");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        star_[i] = part<engine::Image>("Star" + n + "Img");
        starTime_[i] = part<engine::Label>("Star" + n + "TimeLbl");
    }
    prize_ = part<engine::Label>("CoinPrizeLbl");
    coins_ = part<engine::Label>("CoinsTotalLbl");
    stars_ = part<engine::Label>("StarsTotalLbl");
    name_ = part<engine::InputField>("HighscoreNameInput");
    if (name_ != nullptr) {
        name_->characterLimit = HIGHSCORE_NAME_LIMIT;
        // The callback is read when editing ends, not when the parts are bound, so it can be set
        // or replaced later. Without one the typed name is ignored.
        name_->onEndEdit = [this](const std::string& typed) {
            if (OnHighscoreNameInputEndEdit) {
                OnHighscoreNameInputEndEdit(cleanHighscoreName(typed));
            }
        };
    }
}

void UiRefsGameLevelFinishedCtn::OnShowMe() {
    ensureBound();
    // Shown just now: the stars start again and the prize shows only when there is one.
    shownFor_ = 0.0f;
    prizeShownFor_ = -1.0f;
    showPartOf(prize_, false);
    // Filled in here and not in UpdatePanel, which would overwrite the player's typing on every
    // frame.
    if (name_ != nullptr && LastPlayerHighscoreName) {
        name_->setText(*LastPlayerHighscoreName);
    }
    writeText(title_, text("gameLevelFinished"));
    UiRefsGamePanel::OnShowMe();
    UpdatePanel(0.0f);
}

void UiRefsGameLevelFinishedCtn::UpdatePanel(float unscaledDt) {
    ensureBound();
    // While the panel is not shown its clocks stand still and its parts keep what they last
    // showed.
    if (!isShown()) {
        return;
    }
    shownFor_ += unscaledDt;
    writeText(title_, text(NewBestTime ? "gameNewHighscore" : "gameLevelFinished"));
    showPartOf(level_, Level > 0);
    if (Level > 0) {
        writeText(level_, formatText(text("gameLevelNr"), {std::to_string(Level)}));
    }
    writeText(time_, formatText(text("gameYourTime"), {Utils::formatRaceTime(Currentime)}));
    if (starRow_ != nullptr) {
        starRow_->anchoredPosition.y = starRowY(NewBestTime, squareScreen());
    }
    for (int i = 0; i < 3; ++i) {
        const StarLook look = starLook(i, shownFor_, starEarned(i));
        if (star_[i] != nullptr) {
            engine::Color color = engine::lerp(kStarEmpty, kStarGold, look.fill);
            // An empty star is faintly visible by its own colour, so one still waiting for its
            // delay needs its alpha forced to 0.
            if (!look.drawn) {
                color.a = 0.0f;
            }
            paintStarRow(star_[i].get(), color);
            star_[i]->transform().setLocalScale({look.scale, look.scale, 1.0f});
        }
        writeText(starTime_[i], Utils::formatRaceTime(starTime(i)));
        fadePart(starTime_[i], look.labelAlpha);
    }

    // The result is negative when the player was faster: 42.5 against an old best of 45.0 gives
    // -2.5.
    const float a = NewBestTime && BestTime ? *BestTime : Currentime;
    // Being true implies that OldBestTime holds a value, which the dereference below relies on.
    const bool compared = OldBestTime && std::fabs(a - *OldBestTime) < 900.0f;
    showPartOf(difference_, compared);
    if (compared) {
        writeText(difference_,
                  text("timeDifference") + " " + Utils::formatRaceTimeDifference(a - *OldBestTime));
    }

    if (name_ != nullptr) {
        showPart(&name_->gameObject(), NewBestTime);
        name_->interactable = AllowPlayernameInput;
        if (engine::Label* typed = name_->textLabel.get()) {
            typed->setAlpha(AllowPlayernameInput ? 1.0f : 0.5f);
        }
    }

    if (CoinRewardForWin > 0) {
        // The reward may be set after the panel has appeared, so the pop has its own clock. The
        // first frame with a reward starts at 0 without adding the frame time, and so draws the
        // prize at its largest.
        if (prizeShownFor_ < 0.0f) {
            prizeShownFor_ = 0.0f;
        } else {
            prizeShownFor_ += unscaledDt;
        }
        showPartOf(prize_, true);
        writeText(prize_,
                  formatText("+{0}<sprite name=\"coin\">", {std::to_string(CoinRewardForWin)}));
        if (prize_ != nullptr) {
            // The prize pops in once: big, then settling to its size.
            const float left = std::max(0.0f, 1.0f - prizeShownFor_ / PRIZE_POP_SECONDS);
            // The scale starts at 1.6 and eases out: after 0.2 s left is 0.5, giving 1.15. Because
            // left stops at 0, the square cannot grow again after the pop.
            const float s = 1.0f + 0.6f * left * left;
            prize_->transform().setLocalScale({s, s, 1.0f});
        }
    } else {
        // Back to negative, so that a later reward pops in from the start.
        prizeShownFor_ = -1.0f;
        showPartOf(prize_, false);
    }
    writeText(coins_, formatText("<sprite name=\"coin\"> {0}", {Utils::formatNumber(CoinsTotal)}));
    writeText(stars_, formatText("{0}", {Utils::formatNumber(StarsTotal)}));
}

}  // namespace Trelvex
