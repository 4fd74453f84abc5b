// The developer ride: one level scene, the bike and rider, the ride camera, drive buttons.
#include "ride.h"
#include "AssetsFolder.h"
#include "DriveKeys.h"
#include "UiPointerFeed.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/SceneLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/bike/GameOverDetector.h"
#include "game/bike/RideSetup.h"
#include "game/bike/SlowMotion.h"
#include "game/core/Config.h"
#include "game/input/BikeControls.h"
#include "game/level/Cameraman2D.h"

namespace Trelvex {

namespace {

using engine::Key;

// Reads the keyboard and the drive buttons once a frame and drives the bike; R restarts.
class RideDriver final : public engine::Component, public engine::IButtonReceiver {
public:
    // Borrowed pointers that runRide sets before the loop starts. Update uses input, bike and
    // camera without a check; events, hud and detector are tested for null before use.
    engine::InputSystem* input = nullptr;
    Bike* bike = nullptr;
    Character* rider = nullptr;
    Cameraman2D* camera = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Label* hud = nullptr;
    engine::Vec2 start;
    bool autoThrottle = false;
    // The speed that Update eases toward. The slow motion callbacks change this value and never
    // the clock itself, so a change of speed is gradual.
    float targetTimeScale = Config::GAME_TIMESCALE;
    // Held state by button object name. Looking up a name that was never pressed inserts it as
    // false, so no button has to be registered first.
    std::map<std::string, bool> buttons;
    std::string lastStunt;
    // Either flag stops the controls and makes later game over events count for nothing, until
    // restart clears both.
    bool crashed = false;
    bool finished = false;
    // The bike's x when it crashed, for the closing report; it has meaning only while crashed is
    // set.
    float crashedAt = 0.0f;
    GameOverDetector* detector = nullptr;

    void OnButtonDown(const std::string& name) override { buttons[name] = true; }
    void OnButtonUp(const std::string& name) override { buttons[name] = false; }

    void Update() override {
        const engine::InputState& s = input->state();
        if (events != nullptr) {
            feedTouchesToUi(s, *events);
        }
        BikeControls c = driveKeysToControls(s, buttons, autoThrottle);
        // After a crash or a finish the keys are still read but not applied, so the bike keeps the
        // state that crash or finish left it in.
        if (!crashed && !finished) {
            ApplyBikeControls(c, *bike);
        }
        // This stays outside the check above, because a restart is the way out of the crashed and
        // finished states.
        if (s.keyPressed(Key::R) || buttons["InGameRestartBtn"]) {
            restart();
        }
        engine::Time& time = world().time();
        const float next = easeTimeScale(time.timeScale(), targetTimeScale, time.deltaTime());
        time.setTimeScale(next);
        // The physics step shrinks with the time scale, so the number of steps per real second
        // stays the same. At scale 0.5 time runs at half speed in steps of half the length, and
        // slow motion stays smooth.
        time.setFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime * next);
        camera->BoostEffectEnabled = bike->isBoosting && bike->BoosterFuel() > 0.0f;
        if (hud != nullptr) {
            char text[200];
            // snprintf cuts the text at 199 characters, so a long stunt name cannot overrun the
            // buffer. Fuel is a fraction: 0.5 is shown as 50%.
            std::snprintf(text, sizeof text,
                          "speed %.1f / %.1f   booster %.0f%%   slope %.0f   %s%s",
                          bike->Velocity(), bike->maxVelocity, bike->BoosterFuel() * 100.0f,
                          bike->SlopeInDegrees(),
                          crashed    ? "CRASHED - press R   "
                          : finished ? "FINISHED - press R   "
                                     : "",
                          lastStunt.c_str());
            hud->setText(text);
        }
    }

    void crash() {
        // Several contacts can report the same crash; only the first may set crashedAt and throw
        // the rider off.
        if (crashed)
            return;
        crashed = true;
        crashedAt = bike->BikeBody->position().x;
        bike->DisconnectCharacterFromBike(true);
        // Update no longer applies controls once crashed is set, so whatever was held at that
        // moment has to be released here.
        bike->StopTilt();
        bike->SlowDown();
        bike->DontBrake();
        bike->DontBoost();
    }

    // Unlike crash, this leaves the rider on the bike and only lets go of the throttle.
    void finish() {
        finished = true;
        bike->SlowDown();
    }

    // Puts the ride back to its start without reloading the scene. Both flags and the detector's
    // trigger must be cleared, or the next crash or goal would go unnoticed.
    void restart() {
        crashed = false;
        finished = false;
        if (detector != nullptr)
            detector->ResetGameOverTrigger();
        lastStunt.clear();
        // The body is turned upright and moved to the start before Reset, so Reset works on the
        // bike in its starting pose.
        bike->BikeBody->setRotation(0.0f);
        bike->BikeBody->setPosition(start);
        bike->Reset();
        // Takes away a full tank, since 1.0 is the fraction shown as 100%.
        bike->RemoveBoosterFuel(1.0f);
        rider->GameOverTriggered = false;
        // Only the target is set; if slow motion was running, Update eases back to normal speed.
        targetTimeScale = Config::GAME_TIMESCALE;
    }

private:
};

// The object's name is the contract with the driver: it is the key under which presses are stored,
// as with "InGameRestartBtn" in Update. The caption is only what the player sees.
void addButton(engine::GameObject& canvas, const char* name, const char* caption,
               engine::Vec2 anchor, engine::Vec2 position) {
    engine::GameObject& o = canvas.createChild(name);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = {190.0f, 150.0f};
    auto& image = o.addComponent<engine::Image>();
    image.color = engine::Color{0.1f, 0.1f, 0.1f, 0.45f};
    image.cornerRadius = 30.0f;
    o.addComponent<engine::Button>();
    engine::GameObject& label = o.createChild("Caption");
    auto& lr = label.addComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the caption over the whole button.
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 1};
    lr.sizeDelta = {0, 0};
    auto& text = label.addComponent<engine::Label>();
    text.fontSize = 40.0f;
    text.bold = true;
    text.setText(caption);
}

}  // namespace

int runRide(const AppOptions& options) {
    // A scene is named as in the content folder; a path to a scene file works too.
    std::filesystem::path root = Trelvex::assetsFolder();
    std::string scene = options.ride;
    // The scene file must lie one folder below the content root: "content/scenes/hill.json" gives
    // the root "content" and the scene "hill".
    if (scene.find('/') != std::string::npos || scene.ends_with(".json")) {
        const std::filesystem::path file(scene);
        root = file.parent_path().parent_path();
        scene = file.stem().string();
    }

    engine::World world;
    engine::PhysicsSystem physics(world);
    engine::InputSystem input;
    input.openDevices();
    std::string error;
    auto renderer = options.headless ? engine::SdlRenderer::createHeadless(
                                           options.windowWidth, options.windowHeight, {}, &error)
                                     : engine::SdlRenderer::createWindow(
                                           {.title = "Trelvex Moto - ride " + scene,
                                            .width = options.windowWidth,
                                            .height = options.windowHeight,
                                            .fullscreen = options.fullscreen},
                                           &error);
    if (!renderer) {
        std::fprintf(stderr, "trelvex: no renderer: %s\n", error.c_str());
        return 1;
    }
    engine::RenderSystem render(world, *renderer);
    render.clearColor = engine::Color::rgba8(159, 211, 242);
    engine::FrameLoop loop(world, {&input, &physics, &render});
    if (options.headless) {
        // Each headless frame counts as a sixtieth of a second however long it really takes, so
        // the result does not depend on the machine's speed. 600 frames stand for 10 seconds
        // before time scaling.
        world.time().setFixedFrameLength(1.0 / 60.0);
    } else {
        loop.setTargetFrameRate(Config::TARGET_FPS);
    }

    // Layers and component types have to be known before the library loads a scene that uses them.
    defineRideLayers(world, physics);
    engine::ComponentRegistry registry;
    registerRideComponents(registry);
    engine::SceneLibrary library(world, registry, root);
    if (library.load(scene) == nullptr) {
        std::fprintf(stderr, "trelvex: %s\n", library.lastError().c_str());
        return 1;
    }
    // Used when the level has no start marker.
    engine::Vec2 start{0.0f, 2.15f};
    if (engine::GameObject* marker = world.find("/Level/Start")) {
        start = marker->transform().position().xy();
    }
    SpawnedBike spawned = spawnBike(library, start, 1, 0, 0, 0, 0);
    if (spawned.bike == nullptr || spawned.rider == nullptr) {
        std::fprintf(stderr, "trelvex: bike template: %s\n", library.lastError().c_str());
        return 1;
    }

    engine::GameObject& cameraObject = world.createObject("GameCamera");
    // A little ahead of the bike and above it: the default start puts the camera at (6, 6.15).
    cameraObject.transform().setPosition({start.x + 6.0f, start.y + 4.0f, -10.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = 16.0f;
    camera.backgroundColor = engine::Color::rgba8(159, 211, 242);
    auto& cameraman = cameraObject.addComponent<Cameraman2D>();
    cameraman.GameCamera = &camera;
    cameraman.character = spawned.rider;
    cameraman.bike = spawned.bike;

    engine::GameObject& canvasObject = world.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    auto& events = world.createObject("EventSystem").addComponent<engine::EventSystem>();
    // Buttons in a row are 210 apart and 190 wide, which leaves a gap of 20. Offsets count from
    // the anchored corner, so those on the right are negative.
    addButton(canvasObject, "InGameBrakeBtn", "BRAKE", {0, 0}, {130, 110});
    addButton(canvasObject, "InGameSpeedUpBtn", "GAS", {0, 0}, {340, 110});
    addButton(canvasObject, "InGameTiltLeftBtn", "<", {1, 0}, {-550, 110});
    addButton(canvasObject, "InGameTiltRightBtn", ">", {1, 0}, {-340, 110});
    addButton(canvasObject, "InGameBoostBtn", "BOOST", {1, 0}, {-130, 110});
    addButton(canvasObject, "InGameRestartBtn", "R", {1, 1}, {-110, -90});
    engine::GameObject& hudObject = canvasObject.createChild("Hud");
    auto& hudRect = hudObject.addComponent<engine::RectTransform>();
    hudRect.anchorMin = {0, 1};
    hudRect.anchorMax = {0, 1};
    // With pivot and anchor both in the top left corner, the position is the distance between the
    // two corners: 30 to the right and 20 down.
    hudRect.pivot = {0, 1};
    hudRect.anchoredPosition = {30, -20};
    hudRect.sizeDelta = {1500, 60};
    auto& hud = hudObject.addComponent<engine::Label>();
    hud.fontSize = 34.0f;
    hud.horizontalAlign = engine::HorizontalAlign::Left;

    auto& driver = world.createObject("RideDriver").addComponent<RideDriver>();
    driver.input = &input;
    driver.bike = spawned.bike;
    driver.rider = spawned.rider;
    driver.camera = &cameraman;
    driver.events = &events;
    driver.hud = &hud;
    driver.start = start;
    driver.autoThrottle = options.headless;
    canvas.setButtonReceiver(&driver);
    // Sets the game's speed at once, so the first frames do not ease into it. The fixed step
    // follows the same rule as in RideDriver::Update.
    world.time().setTimeScale(Config::GAME_TIMESCALE);
    world.time().setFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime * Config::GAME_TIMESCALE);
    // The level's end: a tall sensor that follows the bike meets the "Goal".
    engine::GameObject& detectorObject = world.createObject("GameOverDetector");
    detectorObject.setLayer("GameOverDetector");
    detectorObject.transform().setPosition({start.x, start.y, 0.0f});
    detectorObject.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
    auto& detectorBox = detectorObject.addComponent<engine::BoxCollider2D>();
    // Very tall and thin, so the goal is met at the right x even when the bike is high in the air.
    detectorBox.setSize({0.5f, 1000.0f});
    detectorBox.setTrigger(true);
    auto& detector = detectorObject.addComponent<GameOverDetector>();
    detector.SetBike(spawned.bike);
    driver.detector = &detector;
    // Shared by the detector and the rider. Touching "Goal" finishes the ride; anything else, a
    // null collider included, is a crash. Whichever comes first decides.
    auto onGameOver = [&driver](engine::Collider2D* other) {
        if (driver.crashed || driver.finished)
            return;
        if (other != nullptr && other->gameObject().name() == "Goal") {
            driver.finish();
        } else {
            driver.crash();
        }
    };
    detector.onGameOverDetected = onGameOver;
    spawned.rider->onGameOverDetected = onGameOver;
    // The empty slots are bike events this ride does not use. The lambdas hold the driver by
    // reference, which works because the world owns it and outlives the loop.
    spawned.bike->InitDelegates(
        {}, [&driver](float scale) { driver.targetTimeScale = scale; },
        [&driver] { driver.targetTimeScale = Config::GAME_TIMESCALE; }, {},
        [&driver](Bike::Stunt s) {
            // Indexed by the value of Bike::Stunt, so the order must match the enum, and a new
            // stunt needs a name here.
            static const char* names[] = {"WHEELIE!", "BACKFLIP!", "DOUBLE BACKFLIP!", "FRONTFLIP!",
                                          "DOUBLE FRONTFLIP!"};
            driver.lastStunt = names[static_cast<int>(s)];
        },
        {}, {});

    // The screenshot has to show the last frame, so it is requested just before that frame: for 60
    // frames, 59 run first and then one more.
    if (options.frames > 0 && !options.screenshot.empty()) {
        loop.run(options.frames - 1);
        render.requestScreenshot(options.screenshot);
        loop.runFrame();
    } else {
        if (!options.screenshot.empty())
            render.requestScreenshot(options.screenshot);
        loop.run(options.frames);
    }
    if (!options.screenshot.empty()) {
        const auto& result = render.screenshotResult();
        // No value means no frame was captured, an empty string means success, and other text is
        // the reason for the failure.
        if (!result || !result->empty()) {
            std::fprintf(stderr, "trelvex: screenshot %s not written: %s\n",
                         options.screenshot.c_str(), result ? result->c_str() : "no frame");
            return 1;
        }
    }
    // A crash is a valid outcome of a ride, so it is reported here and the exit code is still 0.
    std::printf("ride %s: bike at x %.1f, speed %.1f, finished %d", scene.c_str(),
                spawned.bike->BikeBody->position().x, spawned.bike->Velocity(), driver.finished);
    if (driver.crashed) {
        std::printf(", crashed at x %.1f", driver.crashedAt);
    }
    std::printf("\n");
    return 0;
}

}  // namespace Trelvex
