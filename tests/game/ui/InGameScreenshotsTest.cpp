/*
 * Renders the in-game screen over a loaded level and saves one picture for each pairing of state
 * and shape. For each picture writeShot() builds a renderer, a world, the level, a bike, a camera
 * and the screen, gives the screen common values, runs a frame, applies the state and runs frames
 * until the panels have moved in. It then requests the screenshot, and one more frame produces it.
 * Nothing compares the pictures; the test fails only when setting up or writing one fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/assets/UiTheme.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/bike/RideSetup.h"
#include "game/core/GameWorld.h"
#include "game/core/MainScene.h"
#include "game/data/PlayerData.h"
#include "game/ui/ScreenComponentTypes.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsGameRetryCtn.h"
#include "game/ui/UiRefsGameRewind.h"
#include "game/util/Localize.h"

namespace Trelvex {
namespace {

// Pictures of the in-game screen over the first level, at the four screen shapes the game
// must fit, for looking at: set TRELVEX_UI_SHOTS to a folder to have them written there
// (InGame-<state>-<width>x<height>.png). Without it the test is skipped.
struct Shape {
    int width, height;
};
// The name becomes part of the file name, so it must be unique in the list and valid in a path.
struct State {
    const char* name;
    std::function<void(UiRefsGame&)> fill;
    double seconds;  // of frames before the picture: the panels animate in
};

// Returns nothing because ASSERT needs a void function. A failed ASSERT leaves only this call, so
// the test goes on with the next picture.
void writeShot(const std::filesystem::path& folder, const Shape& shape, const State& state) {
    const std::filesystem::path assets = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
    std::string error;
    auto renderer = engine::SdlRenderer::createHeadless(shape.width, shape.height, {}, &error);
    ASSERT_TRUE(renderer) << error;
    // The level, a bike and the screen: the world of a ride without the controller, so the
    // screen shows exactly the fields given here.
    struct Ride {
        // The world comes first because the physics and the loop are built on it, and members are
        // destroyed in reverse order. The library waits in a pointer until the registry has been
        // filled.
        engine::World world;
        engine::PhysicsSystem physics{world};
        engine::ComponentRegistry registry;
        std::unique_ptr<engine::SceneLibrary> library;
        engine::FrameLoop loop{world, {nullptr, &physics, nullptr}};
    } ride;
    // With a fixed frame length the number of frames alone decides how far an animation gets,
    // however long the rendering takes.
    ride.world.time().setFixedFrameLength(1.0 / 60.0);
    ride.world.time().setFixedDeltaTime(GameWorld::kPhysicsStep);
    defineLevelLayers(ride.world, ride.physics);
    // The components have to be registered before the library loads anything that is made of them.
    ASSERT_TRUE(registerMainSceneComponents(ride.registry, assets, &error)) << error;
    auto theme = loadScreenTheme(assets, &error);
    ASSERT_TRUE(theme) << error;
    auto sharedTheme = std::make_shared<const engine::UiTheme>(std::move(*theme));
    ride.library = std::make_unique<engine::SceneLibrary>(ride.world, ride.registry, assets);
    auto texts = Localization::loadFile(assets / "loc" / "en.json", &error);
    ASSERT_TRUE(texts) << error;

    engine::RenderSystem render(ride.world, *renderer);
    ride.loop.setRender(&render);
    ride.loop.setPollSdlEvents(false);
    // A null result means the load failed, and the library keeps the reason in lastError().
    ASSERT_NE(ride.library->load("Level-1-1"), nullptr) << ride.library->lastError();
    ASSERT_NE(ride.library->instantiate("BikeAndRider", engine::Vec3{4.0f, 1.6f, 0.0f}), nullptr)
        << ride.library->lastError();
    engine::GameObject& cameraObject = ride.world.createObject("GameCamera");
    // Five units to the right of the bike at x = 4, and set back on z from the plane at 0 where
    // the bike stands.
    cameraObject.transform().setPosition({9.0f, 5.0f, -10.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = 14.0f;
    camera.backgroundColor = engine::Color::rgba8(159, 211, 242);

    engine::GameObject& canvasObject = ride.world.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    // The icons are handed over before the screen is created under this canvas.
    canvas.iconSheet = sharedTheme->icons;
    engine::GameObject* root = ride.library->instantiate("InGame", canvasObject);
    ASSERT_NE(root, nullptr) << ride.library->lastError();
    auto* screen = root->getComponent<UiRefsGame>();
    // Refers to the local texts, so the screen may ask for words only while this function runs.
    screen->localize = [&texts](std::string_view key) { return texts->Localize(key); };
    // Common values that a state may replace. The current time of 17.21 lies between the two-star
    // time of 18.5 and the three-star time of 16.0, and is better than the best of 19.37.
    screen->Star0Time = 21.0f;
    screen->Star1Time = 18.5f;
    screen->Star2Time = 16.0f;
    screen->BestTime = 19.37f;
    screen->CurrentTime = 17.21f;
    screen->BoosterFuel = 0.62f;
    screen->LastUnlockedLevel = 5;
    screen->Level = 5;
    // A frame of the ride first, as the flows would have it, then the state.
    screen->setIsShown(true);
    ride.loop.runFrame();
    state.fill(*screen);
    // At 60 frames a second, 0.5 seconds make 30 frames and 2.5 seconds make 150; a fraction of a
    // frame is dropped.
    for (int i = 0; i < static_cast<int>(state.seconds * 60.0); ++i) {
        ride.loop.runFrame();
    }
    const std::string file =
        (folder / (std::string("InGame-") + state.name + "-" + std::to_string(shape.width) + "x" +
                   std::to_string(shape.height) + ".png"))
            .string();
    // The request only marks the next frame for saving, so a frame has to run before the result
    // can be read.
    render.requestScreenshot(file);
    ride.loop.runFrame();
    // Makes sure there is a result before the next line looks into it.
    ASSERT_TRUE(render.screenshotResult());
    EXPECT_EQ(*render.screenshotResult(), "") << file;
}

TEST(InGameScreenshots, WritesEveryStateAtEveryShape) {
    const char* folder = std::getenv("TRELVEX_UI_SHOTS");
    // The null test must come first, since the second half reads the first character. An unset and
    // an empty variable both skip the test.
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "set TRELVEX_UI_SHOTS to a folder to write the pictures";
    }
    // Creates missing parent folders as well and accepts a folder that is already there.
    std::filesystem::create_directories(folder);
    const Shape shapes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {720, 1280}};
    // Twelve states at four shapes give 48 pictures. Each function runs after the first frame and
    // changes only what differs from the common values.
    const State states[] = {
        {"ride",
         [](UiRefsGame& s) {
             s.SpeedBtnPressed = true;
             s.Stunt = Bike::Stunt::Backflip;
         },
         0.5},
        {"beginner",
         [](UiRefsGame& s) {
             s.LastUnlockedLevel = 2;
             s.Level = 2;
             // 999 is the value for no best time yet.
             s.BestTime = 999.0f;
             s.CurrentTime = 3.4f;
             s.BoosterFuel = 0.0f;
         },
         0.2},
        {"start", [](UiRefsGame& s) { s.StartOverlay = true; }, 0.5},
        {"paused",
         [](UiRefsGame& s) {
             s.Paused = true;
             s.ShowRetryAds = true;
         },
         0.6},
        {"crashed",
         [](UiRefsGame& s) {
             s.Retry = true;
             s.ShowControls = false;
             // If the panel is missing, the picture is still taken, just without these values.
             if (auto* p = s.retryPanel()) {
                 p->CoinsTotal = 1250;
                 p->StarsTotal = 14;
             }
         },
         1.2},
        {"crashed-rewind-coins",
         [](UiRefsGame& s) {
             s.Retry = true;
             s.ShowControls = false;
             if (auto* p = s.retryPanel()) {
                 p->CoinsTotal = 1250;
                 p->StarsTotal = 14;
                 // Same crash and totals as above plus the offers, which get 2.0 seconds to come
                 // in instead of 1.2.
                 p->ShowRewindOffers = true;
             }
         },
         2.0},
        {"crashed-rewind-advert",
         [](UiRefsGame& s) {
             s.Retry = true;
             s.ShowControls = false;
             // Switches the payment from coins to adverts; the totals are left as the panel has
             // them.
             s.RewindTimePayment = RewindTimeFor::Ads;
             if (auto* p = s.retryPanel()) {
                 p->ShowRewindOffers = true;
             }
         },
         2.0},
        {"rewind",
         [](UiRefsGame& s) {
             s.Rewind = true;
             s.ShowControls = false;
             s.ShowHeader = false;
             if (auto* p = s.rewindPanel()) {
                 // The buttons go with the stopped mode here, while the countdown state below
                 // hides them and shows a 3.
                 p->SetMode(GameRewindMode::Stop);
                 p->ShowBtns(true);
             }
         },
         0.8},
        {"rewind-countdown",
         [](UiRefsGame& s) {
             s.Rewind = true;
             s.ShowHeader = false;
             if (auto* p = s.rewindPanel()) {
                 p->ShowBtns(false);
                 p->SetCountDown(3);
             }
         },
         0.4},
        {"finished",
         [](UiRefsGame& s) {
             s.LevelFinished = true;
             s.ShowControls = false;
             s.NewBestTime = true;
             // Equal to the current time, as after a ride that set the best; it is 2.16 seconds
             // better than the old one.
             s.BestTime = 17.21f;
             s.OldBestTime = 19.37f;
             if (auto* p = s.levelFinishedPanel()) {
                 p->CoinsTotal = 1290;
                 p->StarsTotal = 16;
                 p->CoinRewardForWin = 40;
                 p->AllowPlayernameInput = true;
                 p->LastPlayerHighscoreName = "Rider";
             }
         },
         2.5},
        {"event-finished",
         [](UiRefsGame& s) {
             s.ShowControls = false;
             s.CurrentTime = 17.21f;
             s.ShowEventLevelFinished(true, {}, 3, 19.37f);
         },
         0.5},
        {"event-too-late",
         [](UiRefsGame& s) {
             s.ShowControls = false;
             s.CurrentTime = 17.21f;
             // The rank of -1 and the absent time go with the error text; ShowError() then gives
             // the panel its code and message.
             s.ShowEventLevelFinished(true, "ERROR: event over", -1, std::nullopt);
             if (auto* p = s.eventLevelFinishedPanel()) {
                 p->ShowError("eventNotActive", "event over");
             }
         },
         0.5},
    };
    for (const Shape& shape : shapes) {
        for (const State& state : states) {
            writeShot(folder, shape, state);
        }
    }
}

}  // namespace
}  // namespace Trelvex
