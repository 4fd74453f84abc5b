/*
 * Builds the ride's screen in code and repaints it from plain fields. Build creates the tree of
 * labels, buttons and panels and keeps pointers to the parts that change; Update then reads the
 * public fields each frame, writes the texts and switches groups on and off. The level-finished
 * panel has its own clock, from which starLook computes each star's fill, fade and pulse without
 * stored animation state. Build has to come first: Update does nothing until it has run.
 */
#include "game/ui/InGameScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

// Pins a rectangle to one point of its parent: with both anchors equal, sizeDelta is the full size
// and position the offset from that point. Anchor {0.5, 1} with position {0, -60} means 60 units
// below the middle of the top edge.
engine::RectTransform& place(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Label& label(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size, float fontSize) {
    engine::GameObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& l = o.addComponent<engine::Label>();
    l.fontSize = fontSize;
    l.bold = true;
    return l;
}

engine::GameObject& panel(engine::GameObject& parent, const char* name, engine::Vec2 size) {
    engine::GameObject& o = parent.createChild(name);
    place(o, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& image = o.addComponent<engine::Image>();
    image.color = engine::Color{0.05f, 0.08f, 0.12f, 0.82f};
    image.cornerRadius = 40.0f;
    return o;
}

// Presses are told apart by the object name, so renaming a button here cuts it off from whoever
// handles that name. The caption is a child stretched over the whole button, so it follows the
// button's size.
engine::GameObject& button(engine::GameObject& parent, const char* name, const char* caption,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& image = o.addComponent<engine::Image>();
    image.color = engine::Color{0.1f, 0.1f, 0.1f, 0.5f};
    image.cornerRadius = 30.0f;
    o.addComponent<engine::Button>();
    engine::GameObject& c = o.createChild("Caption");
    auto& r = c.addComponent<engine::RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    auto& l = c.addComponent<engine::Label>();
    l.fontSize = 40.0f;
    l.bold = true;
    l.setText(caption);
    return o;
}

// 999 stands for no time, and a float may miss it by rounding, so values within about 0.001 of it
// count as missing too. 998.5 is a time; 999 and an empty optional are not.
bool hasTime(const std::optional<float>& t) {
    return t.has_value() && std::fabs(*t - 999.0f) >= 999.0f * 1e-6f;
}

}  // namespace

// The fallback is used in three cases: no localize function is set, it returns an empty text, or
// it returns the key itself, which is taken as a missing translation.
std::string InGameScreen::text(std::string_view key, std::string_view fallback) const {
    if (localize) {
        std::string t = localize(key);
        if (!t.empty() && t != key) {
            return t;
        }
    }
    return std::string(fallback);
}

// Expected once per screen, since another call would create another tree and move the pointers to
// it. Set localize beforehand: the name field's placeholder is translated here and not again,
// while the texts written by Update look their keys up as they are set.
void InGameScreen::Build(engine::GameObject& canvas) {
    engine::GameObject& root = canvas.createChild("InGame");
    auto& rootRect = root.addComponent<engine::RectTransform>();
    rootRect.anchorMin = {0, 0};
    rootRect.anchorMax = {1, 1};
    rootRect.sizeDelta = {0, 0};

    time_ = &label(root, "TimeLbl", {0.5f, 1.0f}, {0, -60}, {500, 90}, 70.0f);
    best_ = &label(root, "BestTimeLbl", {0.5f, 1.0f}, {0, -130}, {700, 60}, 36.0f);
    stars_ = &label(root, "StarTimesLbl", {1.0f, 1.0f}, {-420, -60}, {560, 60}, 34.0f);
    boosterBack_ = &root.createChild("BoosterBar");
    place(*boosterBack_, {0.0f, 1.0f}, {420, -60}, {300, 34});
    auto& back = boosterBack_->addComponent<engine::Image>();
    back.color = engine::Color{0, 0, 0, 0.4f};
    engine::GameObject& fill = boosterBack_->createChild("Fill");
    auto& fillRect = fill.addComponent<engine::RectTransform>();
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.sizeDelta = {0, 0};
    boosterBar_ = &fill.addComponent<engine::Image>();
    boosterBar_->color = engine::Color::rgba8(255, 122, 26);
    button(root, "InGameRestartBtn", "R", {0.0f, 1.0f}, {100, -80}, {130, 110});
    button(root, "InGamePauseBtn", "II", {1.0f, 1.0f}, {-100, -80}, {130, 110});

    controls_ = &root.createChild("Controls");
    auto& controlsRect = controls_->addComponent<engine::RectTransform>();
    controlsRect.anchorMin = {0, 0};
    controlsRect.anchorMax = {1, 1};
    controlsRect.sizeDelta = {0, 0};
    button(*controls_, "InGameBrakeBtn", "BRAKE", {0, 0}, {130, 110}, {190, 150});
    button(*controls_, "InGameSpeedUpBtn", "GAS", {0, 0}, {340, 110}, {190, 150});
    button(*controls_, "InGameTiltLeftBtn", "<", {1, 0}, {-550, 110}, {190, 150});
    button(*controls_, "InGameTiltRightBtn", ">", {1, 0}, {-340, 110}, {190, 150});
    button(*controls_, "InGameBoostBtn", "BOOST", {1, 0}, {-130, 110}, {190, 150});

    startOverlay_ = &root.createChild("StartOverlay");
    place(*startOverlay_, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    button(*startOverlay_, "InGameStartLevelBtn", "START", {0.5f, 0.5f}, {0, 0}, {420, 200});

    pausePanel_ = &panel(root, "PausePanel", {800, 600});
    label(*pausePanel_, "Title", {0.5f, 1.0f}, {0, -80}, {700, 90}, 60.0f).setText("PAUSE");
    button(*pausePanel_, "InGamePauseResumeBtn", "RESUME", {0.5f, 0.5f}, {0, 20}, {500, 120});
    button(*pausePanel_, "InGamePauseRestartBtn", "RESTART", {0.5f, 0.5f}, {-140, -150},
           {260, 110});
    button(*pausePanel_, "InGamePauseExitBtn", "EXIT", {0.5f, 0.5f}, {140, -150}, {260, 110});

    retryPanel_ = &panel(root, "RetryPanel", {900, 520});
    label(*retryPanel_, "Title", {0.5f, 1.0f}, {0, -80}, {800, 90}, 60.0f).setText("CRASHED!");
    // Carries the same name as the small R button above, so both arrive as the same restart
    // request.
    button(*retryPanel_, "InGameRestartBtn", "RETRY", {0.5f, 0.5f}, {-200, -60}, {340, 130});
    retryFromCheckpoint_ = &button(*retryPanel_, "InGameRetryFromCheckpointBtn", "CHECKPOINT",
                                   {0.5f, 0.5f}, {200, -60}, {340, 130});
    button(*retryPanel_, "InGameRetryExitBtn", "EXIT", {0.5f, 0.0f}, {0, 80}, {260, 100});
    // The same totals as after a finish: what the player has, with the crash or without.
    retryCoins_ =
        &label(*retryPanel_, "RetryCoinsTotalLbl", {0.0f, 1.0f}, {120, -40}, {220, 50}, 32.0f);
    retryStarsTotal_ =
        &label(*retryPanel_, "RetryStarsTotalLbl", {0.0f, 1.0f}, {120, -90}, {220, 50}, 32.0f);

    finishedPanel_ = &panel(root, "LevelFinishedPanel", {1000, 700});
    finishedTitle_ = &label(*finishedPanel_, "Title", {0.5f, 1.0f}, {0, -80}, {900, 90}, 64.0f);
    finishedTime_ = &label(*finishedPanel_, "TimeLbl", {0.5f, 1.0f}, {0, -190}, {900, 80}, 52.0f);
    finishedDifference_ =
        &label(*finishedPanel_, "DifferenceLbl", {0.5f, 0.5f}, {0, 100}, {900, 60}, 36.0f);
    finishedStarRow_ = &finishedPanel_->createChild("Stars");
    place(*finishedStarRow_, {0.5f, 0.5f}, {0, -4}, {900, 200});
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Centres the three stars on the row: i = 0, 1, 2 gives x = -200, 0, 200. Index 0 is the
        // one-star time, so the slowest goal stands on the left.
        const float x = (static_cast<float>(i) - 1.0f) * 200.0f;
        finishedStar_[i] = &label(*finishedStarRow_, ("Star" + n).c_str(), {0.5f, 0.5f}, {x, 0},
                                  {180, 150}, 130.0f);
        finishedStar_[i]->setText("*");
        finishedStarTime_[i] = &label(*finishedStarRow_, ("Star" + n + "TimeLbl").c_str(),
                                      {0.5f, 0.5f}, {x, -75}, {200, 50}, 34.0f);
    }
    finishedPrize_ =
        &label(*finishedPanel_, "CoinPrizeLbl", {1.0f, 1.0f}, {-110, -80}, {200, 70}, 48.0f);
    finishedPrize_->color = engine::Color::rgba8(255, 210, 31);
    finishedCoins_ =
        &label(*finishedPanel_, "CoinsTotalLbl", {0.0f, 1.0f}, {120, -40}, {220, 50}, 32.0f);
    finishedStarsTotal_ =
        &label(*finishedPanel_, "StarsTotalLbl", {0.0f, 1.0f}, {120, -90}, {220, 50}, 32.0f);
    engine::GameObject& nameObject = finishedPanel_->createChild("HighscoreNameInput");
    place(nameObject, {0.5f, 0.5f}, {0, 40}, {520, 64});
    auto& nameBack = nameObject.addComponent<engine::Image>();
    nameBack.color = engine::Color{1.0f, 1.0f, 1.0f, 0.15f};
    nameBack.cornerRadius = 16.0f;
    nameField_ = &nameObject.addComponent<engine::InputField>();
    nameText_ = &label(nameObject, "Text", {0.5f, 0.5f}, {0, 0}, {500, 60}, 36.0f);
    engine::Label& placeholder =
        label(nameObject, "Placeholder", {0.5f, 0.5f}, {0, 0}, {500, 60}, 32.0f);
    placeholder.setText(text("highscoreNamePlaceholder", "Your name"));
    placeholder.color = engine::Color{1.0f, 1.0f, 1.0f, 0.4f};
    nameField_->textLabel = nameText_;
    nameField_->placeholderLabel = &placeholder;
    nameField_->characterLimit = HIGHSCORE_NAME_LIMIT;
    // The callback is looked up when editing ends, so it may be assigned after Build. The lambda
    // holds this, so the screen has to outlive the field. A name that cleans down to nothing is
    // still reported, as an empty string.
    nameField_->onEndEdit = [this](const std::string& typed) {
        if (onHighscoreNameEndEdit) {
            onHighscoreNameEndEdit(cleanHighscoreName(typed));
        }
    };
    button(*finishedPanel_, "InGameLevelFinishedRestartBtn", "RESTART", {0.5f, 0.0f}, {-200, 100},
           {340, 120});
    button(*finishedPanel_, "InGameLevelFinishedResumeBtn", "CONTINUE", {0.5f, 0.0f}, {200, 100},
           {340, 120});
}

std::string InGameScreen::cleanHighscoreName(std::string_view typed) {
    std::string name;
    // Control characters go first, then the blanks at the ends. The other way round, a tab before
    // a blank would shield that blank from the trim. A tab inside "Al" and "ex" closes up to
    // "Alex"; a blank inside, as in "Al Ex", stays.
    for (char c : typed) {
        if (c != '\r' && c != '\n' && c != '\t' && c != '\f' && c != '\v' && c != '\b') {
            name.push_back(c);
        }
    }
    const auto first = name.find_first_not_of(' ');
    // Nothing but blanks, or nothing at all; without this exit substr would get npos as its start
    // and throw.
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Tests the hardest time first and relies on Star2Time <= Star1Time <= Star0Time. With 30, 40 and
// 50, a ride of 35 fails the first test, passes the second and earns 2.
int InGameScreen::finishedStars() const {
    if (CurrentTime <= Star2Time)
        return 3;
    if (CurrentTime <= Star1Time)
        return 2;
    return CurrentTime <= Star0Time ? 1 : 0;
}

// A time of zero or less counts as unknown and earns nothing. With a Star1Time of 40, star 1 is
// earned at 40 and missed at 40.01.
bool InGameScreen::starEarned(int star) const {
    const float starTime = star == 0 ? Star0Time : star == 1 ? Star1Time : Star2Time;
    return CurrentTime > 0.0f && starTime > 0.0f && CurrentTime <= starTime;
}

// Works from its arguments alone, so the look at a given moment doesn't depend on the frame rate.
// star indexes STAR_DELAYS unchecked and must be 0 to 2. For an earned star 1 at 1.05 seconds,
// since is 0.25, so fill and label alpha are both 0.5.
InGameScreen::StarLook InGameScreen::starLook(int star, float shownFor, bool earned) {
    StarLook look;
    const float since = shownFor - STAR_DELAYS[star];
    if (since < 0.0f) {
        return look;
    }
    look.drawn = true;
    const float progress = std::min(since / STAR_FILL_SECONDS, 1.0f);
    look.labelAlpha = progress;
    if (earned) {
        look.fill = progress;
        if (since > STAR_FILL_SECONDS) {
            // A slow beat, so the earned stars keep drawing the eye.
            constexpr float kTwoPi = 6.2831853f;
            // Starts at sin(0), so the scale leaves 1 without a jump, then swings between 0.92 and
            // 1.08 with a period of 0.9 seconds; 0.225 seconds into the beat it peaks at 1.08.
            look.scale = 1.0f + 0.08f * std::sin(kTwoPi * (since - STAR_FILL_SECONDS) / 0.9f);
        }
    }
    return look;
}

void InGameScreen::updateFinishedPanel(float dt) {
    // Has to run on hidden frames as well: resetting the clock to -1 is what lets the next finish
    // start its stars from the beginning.
    if (!LevelFinished) {
        finishedShownFor_ = -1.0f;
        return;
    }
    if (finishedShownFor_ < 0.0f) {
        // Shown just now: the stars start again and the prize shows only when there is one.
        finishedShownFor_ = 0.0f;
        // Filled only on the frame the panel appears; doing it each frame would overwrite what the
        // player is typing.
        if (LastPlayerHighscoreName) {
            nameField_->setText(*LastPlayerHighscoreName);
        }
    } else {
        finishedShownFor_ += dt;
    }
    finishedTitle_->setText(NewBestTime ? text("gameNewHighscore", "NEW BEST TIME!")
                                        : text("gameLevelFinished", "LEVEL FINISHED"));
    finishedTime_->setText(text("gameYourTime", "Your time: ") +
                           Utils::formatRaceTime(CurrentTime));
    // A new best leaves room above the stars for the name.
    finishedStarRow_->getComponent<engine::RectTransform>()->anchoredPosition = {
        0.0f, NewBestTime ? -64.0f : -4.0f};
    const float starTimes[3] = {Star0Time, Star1Time, Star2Time};
    const engine::Color empty = engine::Color::rgba8(255, 255, 255, 64);
    const engine::Color gold = engine::Color::rgba8(255, 210, 31);
    for (int i = 0; i < 3; ++i) {
        const StarLook look = starLook(i, finishedShownFor_, starEarned(i));
        // Before its delay the star is switched off, but its time label stays active and is hidden
        // by an alpha of 0.
        finishedStar_[i]->gameObject().setActive(look.drawn);
        finishedStar_[i]->color = engine::lerp(empty, gold, look.fill);
        finishedStar_[i]->transform().setLocalScale({look.scale, look.scale, 1.0f});
        finishedStarTime_[i]->setText(Utils::formatRaceTime(starTimes[i]));
        finishedStarTime_[i]->color = engine::Color{1.0f, 1.0f, 1.0f, look.labelAlpha};
    }
    // 45.2 against an old best of 44 gives 1.2, positive for a slower ride. Gaps of 900 or more
    // blank the label, as 45 against 999 does with 954, and so does a missing old best.
    const float a = NewBestTime && BestTime ? *BestTime : CurrentTime;
    if (OldBestTime && std::fabs(a - *OldBestTime) < 900.0f) {
        finishedDifference_->setText(text("timeDifference", "Difference") + " " +
                                     Utils::formatRaceTimeDifference(a - *OldBestTime));
    } else {
        finishedDifference_->setText("");
    }
    nameField_->gameObject().setActive(NewBestTime);
    nameField_->interactable = AllowPlayernameInput;
    nameText_->color = engine::Color{1.0f, 1.0f, 1.0f, AllowPlayernameInput ? 1.0f : 0.5f};
    finishedPrize_->gameObject().setActive(CoinRewardForWin > 0);
    finishedPrize_->setText(formatText("+{0}<sprite=0>", {std::to_string(CoinRewardForWin)}));
}

void InGameScreen::updateTotals() {
    const std::string coins = formatText("<sprite=0> {0}", {std::to_string(CoinsTotal)});
    const std::string stars = "* " + std::to_string(StarsTotal);
    finishedCoins_->setText(coins);
    finishedStarsTotal_->setText(stars);
    retryCoins_->setText(coins);
    retryStarsTotal_->setText(stars);
}

void InGameScreen::Update() {
    if (time_ == nullptr) {
        return;
    }
    time_->setText(Utils::formatRaceTime(CurrentTime));
    if (hasTime(BestTime)) {
        best_->setText(text("gameBestTime", "Best: ") + Utils::formatRaceTime(*BestTime));
    } else {
        best_->setText(text("gameOneStarTime", "Goal: ") + Utils::formatRaceTime(Star0Time));
    }
    // A star time turns from yellow to faded white once the ride has passed it; a tie still counts
    // as reachable, as in starEarned. At 35 with goals of 30, 40 and 50, the three-star entry is
    // faded and the other two stay bright.
    auto starEntry = [this](float t, const char* mark) {
        const bool passed = CurrentTime > t;
        return std::string(passed ? "<color=#FFFFFF80>" : "<color=#FFE14D>") + mark + " " +
               Utils::formatRaceTime(t) + "</color>  ";
    };
    stars_->setText(starEntry(Star2Time, "***") + starEntry(Star1Time, "**") +
                    starEntry(Star0Time, "*"));
    boosterBack_->setActive(BoosterFuel > 0.01f && ShowControls);
    boosterBar_->fillAmount = BoosterFuel;
    // Retry and LevelFinished suppress the pause panel, and these two, Paused and StartOverlay
    // each take the drive buttons away. Nothing here clears a flag; the ride has to.
    controls_->setActive(ShowControls && !StartOverlay && !Paused && !Retry && !LevelFinished);
    startOverlay_->setActive(StartOverlay);
    pausePanel_->setActive(Paused && !Retry && !LevelFinished);
    retryPanel_->setActive(Retry);
    retryFromCheckpoint_->setActive(CanRetryFromCheckpoint);
    finishedPanel_->setActive(LevelFinished);
    updateFinishedPanel(time().unscaledDeltaTime());
    updateTotals();
}

}  // namespace Trelvex
