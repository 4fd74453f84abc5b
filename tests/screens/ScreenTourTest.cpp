// Every screen and dialog as the real game shows it, at the screen shapes players have, in every
// language: the controller is driven as a player would drive it (presses of the visible buttons,
// a real ride) and each screen is checked where it comes to rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"
#include "game/core/LevelRun.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsHouseAd.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "tests/game/settings/ScriptedGame.h"
#include "tests/game/ui/ScreenScene.h"

namespace Trelvex {
namespace {

struct Shape {
    int width, height;
};

constexpr Shape kShapes[] = {{1280, 720},  {1024, 768}, {768, 1024},
                             {2340, 1080}, {720, 1280}, {390, 844}};
const char* const kLanguages[] = {"en", "de"};

std::string describe(const std::vector<engine::LayoutProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p.describe();
    return out;
}

class ScreenTour : public ::testing::TestWithParam<std::tuple<Shape, const char*>> {
protected:
    void SetUp() override {
        const auto [shape, language] = GetParam();
        shape_ = shape;
        language_ = language;
        std::string error;
        renderer_ = engine::SdlRenderer::createHeadless(shape.width, shape.height, {}, &error);
        ASSERT_TRUE(renderer_) << error;
        const std::string table = std::string(language) + ".json";
        game_ = std::make_unique<testing::ScriptedGame>(
            folder_.path,
            [&table](MainSetup& main) {
                std::string why;
                auto texts = Localization::loadFile(
                    std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets" / "loc" / table, &why);
                ASSERT_TRUE(texts) << why;
                main.texts = std::move(*texts);
                // As the desktop program: a game that can end itself shows its quit button.
                main.quit = [] {};
            },
            nullptr, renderer_.get());
        game_->input.setScreenSize(shape.width, shape.height);
        // One frame drawn gives the camera and the canvases the screen's size; after it the
        // screens are laid out before every frame as drawing would, and only pictures are
        // drawn: drawing every frame at 2340 x 1080 would take minutes.
        game_->runFor(1.0 / 60.0);
        game_->game->loop.setRender(nullptr);
        game_->beforeEachFrame = [this] {
            for (engine::Canvas* c : engine::rootCanvasesInDrawOrder(game_->game->world)) {
                c->setScreenSize(shape_.width, shape_.height);
                engine::layoutCanvas(*c);
            }
        };
        options_ = testing::screenCheckOptions(renderer_.get());
        if (const char* folder = std::getenv("TRELVEX_UI_SHOTS"); folder && *folder) {
            shots_ = folder;
            std::filesystem::create_directories(shots_);
        }
    }

    Main& main() { return game_->main(); }

    // Lets the screens come to rest, then checks every canvas as it is drawn.
    void check(const std::string& step, double settle = 1.0) {
        game_->runFor(settle);
        ASSERT_EQ(game_->failure, "") << "before " << step;
        ++checked_;
        for (engine::Canvas* canvas : engine::rootCanvasesInDrawOrder(game_->game->world)) {
            const auto problems =
                engine::checkLayout(*canvas, shape_.width, shape_.height, options_);
            EXPECT_TRUE(problems.empty()) << step << " (" << language_ << ") at " << shape_.width
                                          << "x" << shape_.height << describe(problems);
        }
        if (!shots_.empty()) {
            const std::string file = shots_ + "/" + step + "-" + language_ + "-" +
                                     std::to_string(shape_.width) + "x" +
                                     std::to_string(shape_.height) + ".png";
            game_->game->loop.setRender(game_->game->render.get());
            game_->game->render->requestScreenshot(file);
            game_->runFor(1.0 / 60.0);
            game_->game->loop.setRender(nullptr);
        }
    }

    void press(const char* name, int index = 0, double settle = 1.0) {
        game_->play(testing::press(game_->at(0.05), name, index));
        game_->runFor(settle);
        ASSERT_EQ(game_->failure, "") << "pressing " << name;
    }
    // Presses the button where it is shown: what comes before it differs as the game grows.
    void pressIfShown(const char* name) {
        if (const auto* button = game_->game->world.findByName(name, true);
            button != nullptr && button->activeInHierarchy()) {
            press(name);
        }
    }
    void key(const char* name, bool down) {
        game_->play(testing::key(game_->at(0.0), name, down));
        game_->runFor(2.0 / 60.0);
    }

    // The adverts the game puts in front: a commercial break's countdown, then the house
    // card, until they are gone.
    void passAdverts() {
        auto* countdown = game_->game->world.findObjectOfType<UiRefsInterstitialAd>(true);
        auto* card = game_->game->world.findObjectOfType<UiRefsHouseAd>(true);
        ASSERT_TRUE(countdown && card);
        if (countdown->isShown()) {
            check("commercial-break", 0.5);
            for (int i = 0; i < 20 && countdown->isShown(); ++i) game_->runFor(0.5);
        }
        if (card->isShown()) {
            check("house-card", 0.5);
            for (int i = 0; i < 30 && card->isShown(); ++i) game_->runFor(0.5);
        }
        ASSERT_FALSE(countdown->isShown() || card->isShown()) << "the adverts end by themselves";
    }

    // The dialogs the menu opens by itself (a rating prompt, a feature's introduction): each
    // is checked, then answered "later".
    void answerDialogs(const std::string& step) {
        for (int i = 0; i < 5 && main().isModalShown(); ++i) {
            check(step + "-dialog-" + std::to_string(i + 1), 0.5);
            bool answered = false;
            for (const char* name : {"DialogNoBtn", "DialogOkBtn"}) {
                if (const auto* b = game_->game->world.findByName(name, true);
                    !answered && b != nullptr && b->activeInHierarchy()) {
                    press(name);
                    answered = true;
                }
            }
            ASSERT_TRUE(answered) << "a dialog without an answer";
        }
    }

    // From the level details into the ride, past what comes before the first tap.
    void startRide(bool firstRide) {
        press("SinglePlayerStartLevelBtn", 0, 1.5);
        passAdverts();
        auto* hint = game_->game->world.findObjectOfType<UiRefsHandPostureHint>(true);
        if (hint != nullptr && hint->isShown()) {
            check("hand-posture");
            press("HandpostureOkBtn");
        }
        ASSERT_EQ(main().state(), State::Game);
        if (firstRide) {
            check("ride-start");
        }
        press("InGameStartLevelBtn", 0, 0.2);
    }

    void crash() {
        engine::GameObject& rock = game_->game->world.createObject("Rock");
        main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
        game_->runFor(0.1);
        ASSERT_EQ(main().state(), State::GameOver);
    }

    Shape shape_{};
    const char* language_ = "en";
    testing::TempFolder folder_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<testing::ScriptedGame> game_;
    engine::LayoutCheckOptions options_;
    std::string shots_;
    int checked_ = 0;
};

// A new player's first minutes, then the same player further on: every menu screen, the
// stores, the dialogs, and a ride through its start, pause, crash, rewind and results.
TEST_P(ScreenTour, EveryScreenFitsTheSafeAreaWithoutOverlapOrCutText) {
    check("terms", 1.5);
    press("TermsAcceptBtn");
    check("menu-new-player");
    press("SingleplayerBtn");
    check("career-new-player");
    press("LevelBtn", 0);
    check("details");
    startRide(true);
    key("Up", true);
    check("ride");
    press("InGamePauseBtn");
    check("pause");
    press("InGamePauseResumeBtn", 0, 0.5);
    crash();
    check("crash", 2.5);
    press("InGameRestartBtn", 0, 1.5);
    passAdverts();
    press("InGameStartLevelBtn", 0, 0.2);
    key("Up", true);
    for (int i = 0; i < 40 && main().state() == State::Game; ++i) game_->runFor(0.5);
    key("Up", false);
    ASSERT_EQ(main().state(), State::LevelFinished) << "level 1 ridden to its goal";
    check("results", 2.5);
    press("InGameLevelFinishedResumeBtn", 0, 2.0);
    check("after-results");

    // A few levels in: the list opens on the fourth, its region's first levels in reach.
    PlayerData& data = *main().playerData();
    const auto finishUpTo = [&data](int next) {
        for (int level = 2; level <= next; ++level) {
            PlayerLevel* l = data.GetLevel(1, level, PlayerLevel::Type::Career);
            ASSERT_NE(l, nullptr);
            l->locked(false);
            if (level < next) {
                l->playerBestTime(l->star1Time);
            }
        }
        data.selectedLevelNr(next);
    };
    pressIfShown("LevelDetailsBackBtn");
    press("SinglePlayerBackBtn");
    finishUpTo(4);
    press("SingleplayerBtn");
    check("career-on-level-4");
    press("SinglePlayerBackBtn");

    // Further on: ten levels finished, coins to spend, the features of the menu offered.
    finishUpTo(11);
    data.coins = 12500;
    main().ChangeStateTo(State::Menu);
    game_->runFor(2.0);
    answerDialogs("menu-further-on");
    check("menu-further-on");
    press("SingleplayerBtn");
    check("career-further-on");
    press("SinglePlayerBackBtn");
    press("StoreBikesBtn", 0, 1.5);
    check("bike-store");
    press("StoreBikesBackBtn");
    press("HeaderMenuStoreDecoBtn");
    check("hat-store");
    press("StoreDecorationsBackBtn");
    press("SettingsBtn");
    check("settings");
    press("SettingsBackBtn");
    press("ControlsBtn");
    check("controls");
    press("ControlsBackBtn");
    main().openOutOfCoins(150);
    check("out-of-coins");
    press("OutOfCoinsCloseBtn");
    // A commercial break where the game offers one (the menu after ten levels).
    main().tryShowCommercialBreakDialog();
    passAdverts();

    // A crash with coins for a rewind: its offer, then the rewind itself.
    press("SingleplayerBtn");
    press("LevelBtn", 3);
    startRide(false);
    key("Up", true);
    game_->runFor(3.0);
    key("Up", false);
    crash();
    check("crash-with-rewind", 3.0);
    engine::GameObject* withCoins =
        game_->game->world.findByName("InGameStartRewindWithCoinsBtn", true);
    ASSERT_NE(withCoins, nullptr);
    press(withCoins->activeInHierarchy() ? "InGameStartRewindWithCoinsBtn"
                                         : "InGameStartRewindWithAdsBtn",
          0, 1.5);
    check("rewind");

    // Leaving the game asks first where the game asks at all. The menu comes back on the
    // level list the ride was started from.
    main().ChangeStateTo(State::Menu);
    game_->runFor(1.0);
    passAdverts();
    answerDialogs("back-from-the-ride");
    check("back-from-the-ride");
    pressIfShown("LevelDetailsBackBtn");
    pressIfShown("SinglePlayerBackBtn");
    press("QuitGameBtn", 0, 1.0);
    if (main().isModalShown()) {
        check("quit-confirmation", 0.5);
    }
    EXPECT_GE(checked_, 20);
}

// Guards the tour against passing on checks that see nothing: a control pushed to the edge of
// the screen is found on the real menu.
TEST_P(ScreenTour, TheCheckFindsAControlPushedToTheEdge) {
    check("terms", 1.5);
    press("TermsAcceptBtn");
    game_->runFor(1.0);
    engine::GameObject* quit = game_->game->world.findByName("RightBtns");
    ASSERT_NE(quit, nullptr);
    auto* rect = quit->getComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {2, 2};
    auto& canvas = *engine::rootCanvasesInDrawOrder(game_->game->world).front();
    const std::string found =
        describe(engine::checkLayout(canvas, shape_.width, shape_.height, options_));
    EXPECT_NE(found.find("QuitGameBtn is not inside the safe area"), std::string::npos) << found;
}

std::string shapeName(const ::testing::TestParamInfo<ScreenTour::ParamType>& info) {
    const auto [shape, language] = info.param;
    return "s" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_" + language;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenTour,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kLanguages)),
                         shapeName);

}  // namespace
}  // namespace Trelvex
