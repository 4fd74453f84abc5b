// The developer level ride: one catalogue level through the ride's states with a plain
// in-game screen.
#include "level.h"
#include "AssetsFolder.h"
#include "DriveKeys.h"
#include "UiPointerFeed.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/core/Config.h"
#include "game/core/Main.h"
#include "game/core/RideWorld.h"
#include "game/level/Cameraman2D.h"
#include "game/ui/InGameScreen.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

using engine::Key;

// Turns keys and buttons into the controller's controls and requests, and fills the screen.
class LevelDriver final : public engine::Component, public engine::IButtonReceiver {
public:
    // These pointers are not owned and are set by runLevel before the first frame. Update tests
    // only events and camera for null; input, main, run and screen must be set.
    engine::InputSystem* input = nullptr;
    engine::EventSystem* events = nullptr;
    Main* main = nullptr;
    LevelRun* run = nullptr;
    InGameScreen* screen = nullptr;
    Cameraman2D* camera = nullptr;
    std::string levelId;
    bool autopilot = false;
    std::string screenshot;
    engine::RenderSystem* render = nullptr;
    std::function<void()> quit;
    // Button name to down or up, written by OnButtonDown and OnButtonUp and read each frame when
    // the drive controls are built.
    std::map<std::string, bool> held;
    // -1 until the level is finished, then 0; with a screenshot asked for it counts frames from
    // there.
    int finishedFrames = -1;
    // Limits the reselection to one for each stay in Reset, however many frames that lasts.
    bool reselected = false;
    // Tells the menu of the start-up, before the first Reset, from the menu that ends the ride.
    bool rideStarted = false;
    bool quitting = false;

    // The controller acts on the panels' buttons; the drive buttons are also held here.
    void OnButtonDown(const std::string& name) override {
        held[name] = true;
        main->OnButtonDown(name);
    }

    void OnButtonUp(const std::string& name) override {
        held[name] = false;
        main->OnButtonUp(name);
    }

    // A key presses the panel button it stands for, as a click would.
    void click(const char* button) {
        // The calls go straight to the controller and bypass held, so a key press never marks an
        // on-screen button as down.
        main->OnButtonDown(button);
        main->OnButtonUp(button);
    }

    // Every ride starts with Reset, as from the menu. The goal moved the selection on to the
    // next level; this entry stays on its own, and the way back to the menu ends it.
    void followTheController(State state) {
        // The first frame seen in Reset does the work; later frames in the same Reset find
        // reselected set and fall through both branches.
        if (state == State::Reset && !reselected) {
            reselected = true;
            rideStarted = true;
            // A button pressed in the last ride whose release has not come yet must not drive the
            // new one.
            held.clear();
            // Arms the finish report and the screenshot count again for the new ride.
            finishedFrames = -1;
            main->selectLevel(levelId);
        } else if (state != State::Reset) {
            reselected = false;
        }
        if (state == State::Menu && rideStarted && !quitting) {
            quitting = true;
            quit();
        }
    }

    void Update() override {
        const engine::InputState& s = input->state();
        // Touches go in before the text editing check, so the UI still gets them while a name is
        // typed and the rest of Update is skipped.
        if (events != nullptr) {
            feedTouchesToUi(s, *events);
        }
        // Read once, so all the key checks below judge the same state; fillScreen reads it afresh.
        const State state = main->state();
        followTheController(state);
        // While the highscore name is being typed, the keys belong to the text field.
        if (events != nullptr && events->isEditingText()) {
            // Text goes in before the edit keys, so letters and a Return from the same frame
            // arrive in that order.
            if (!s.text().empty()) {
                events->textInput(s.text());
            }
            if (s.keyPressed(Key::Backspace)) {
                events->editKey(engine::EditKey::Backspace);
            }
            if (s.keyPressed(Key::Return)) {
                events->editKey(engine::EditKey::Enter);
            }
            if (s.keyPressed(Key::Escape)) {
                events->editKey(engine::EditKey::Escape);
            }
            // Leaving here also skips the drive controls, the camera, the screen fill and the
            // screenshot count until editing ends.
            return;
        }
        const bool waiting =
            state == State::Game && main->gameInitialized && !main->gameFirstTapHappened;
        // Headless runs have nobody to tap, so the autopilot starts the ride as soon as it waits.
        if (waiting && (autopilot || s.keyPressed(Key::Return))) {
            main->gameFirstTapHappened = true;
        }
        if (s.keyPressed(Key::Escape) && state == State::Game) {
            // Escape works as a toggle: the paused flag decides which of the two buttons is
            // pressed.
            click(run->gamePaused ? "InGamePauseResumeBtn" : "InGamePauseBtn");
        }
        // Each panel has its own restart button; any state other than GameOver and LevelFinished
        // uses the one of the pause panel.
        if (s.keyPressed(Key::R)) {
            click(state == State::GameOver        ? "InGameRestartBtn"
                  : state == State::LevelFinished ? "InGameLevelFinishedRestartBtn"
                                                  : "InGamePauseRestartBtn");
        }
        // The autopilot goes in as the throttle, so the gas is on in every headless frame whatever
        // the keys say.
        BikeControls c = driveKeysToControls(s, held, autopilot);
        if (state == State::Game) {
            // The controller hands them to the bike in its next Game step.
            main->bikeControls() = c;
        }
        // Compares pointers, so the block runs only on a change, and also once when the bike goes
        // away, which clears the camera's pointer too.
        if (camera != nullptr && camera->bike != run->bike()) {
            // A new bike for every fresh start: the camera follows its rider.
            camera->bike = run->bike();
            camera->character = run->rider();
            camera->SetObjectToTrack(run->rider());
        }
        // The effect needs both the boost control and fuel left: boost held with 0 fuel shows
        // nothing. Without a bike the flag keeps its last value.
        if (camera != nullptr && run->bike() != nullptr) {
            camera->BoostEffectEnabled =
                run->controls.bikeBoost && run->bike()->BoosterFuel() > 0.0f;
        }
        // Filled after the key handling, so the screen already shows what the keys changed in this
        // frame.
        fillScreen();
        // Moving from -1 to 0 makes this block run once for each finish, so the time is printed a
        // single time.
        if (state == State::LevelFinished && finishedFrames < 0) {
            finishedFrames = 0;
            std::printf("level %s finished in %s\n", levelId.c_str(),
                        Utils::formatRaceTime(run->LevelTime).c_str());
        }
        // The frame that sees the finish already counts as 1, so the request comes on the 90th
        // frame, about 1.5 seconds at 60 frames a second. Without a screenshot path the test stops
        // before the increment and the count stays at 0.
        if (finishedFrames >= 0 && !screenshot.empty() && ++finishedFrames == 90) {
            // The panel has settled: keep the picture and end the developer run.
            render->requestScreenshot(screenshot);
        }
        // Two frames after the request, which leaves the renderer time to take the picture before
        // the loop ends.
        if (finishedFrames == 92 && !screenshot.empty()) {
            quit();
        }
    }

private:
    // Copies the state of the run and the controller into the screen's fields each frame. Fields
    // that a phase does not set keep their earlier values.
    void fillScreen() {
        InGameScreen& sc = *screen;
        const State phase = main->state();
        const PlayerLevel* level = run->rideLevel();
        if (level != nullptr) {
            sc.Star0Time = level->star0Time;
            sc.Star1Time = level->star1Time;
            sc.Star2Time = level->star2Time;
        }
        // The same condition as in Update, but tested after a tap may have been accepted, so the
        // overlay goes in that very frame.
        sc.StartOverlay =
            phase == State::Game && main->gameInitialized && !main->gameFirstTapHappened;
        sc.Paused = run->gamePaused && phase == State::Game;
        sc.Retry = phase == State::GameOver;
        sc.CanRetryFromCheckpoint = run->lastCheckpointPos.has_value();
        sc.LevelFinished = phase == State::LevelFinished;
        sc.CurrentTime = run->LevelTime;
        if (phase == State::Game || phase == State::GameOver) {
            // A recording with steps gives the time to beat, ahead of the level's stored one. With
            // neither, the field is left alone.
            if (run->oldRecording != nullptr && run->oldRecording->HasSteps()) {
                sc.BestTime = run->oldRecording->time;
            } else if (level != nullptr) {
                sc.BestTime = level->pbt;
            }
            // Clears what the panel of an earlier finish left behind.
            sc.NewBestTime = false;
            sc.OldBestTime.reset();
        } else if (phase == State::LevelFinished) {
            const LevelFinishResult& r = run->result();
            // Only a time that is set replaces the one shown during the ride.
            if (r.bestTimeShown) {
                sc.BestTime = r.bestTimeShown;
            }
            sc.NewBestTime = r.newBestTime;
            sc.OldBestTime = r.oldBestTime;
            sc.CoinRewardForWin = r.coinRewardForWin;
            sc.AllowPlayernameInput = r.allowPlayernameInput;
            if (main->playerData() != nullptr) {
                sc.LastPlayerHighscoreName = main->playerData()->lastHighscorePlayerName;
            }
        }
        // The totals are refreshed only for the two end panels, and only once player data is
        // there.
        if ((phase == State::LevelFinished || phase == State::GameOver) &&
            main->playerData() != nullptr) {
            sc.StarsTotal = main->playerData()->collectedStars();
            sc.CoinsTotal = main->playerData()->coins;
        }
        sc.BoosterFuel = run->bike() != nullptr ? run->bike()->BoosterFuel() : 0.0f;
        sc.ShowControls = phase == State::Game;
    }
};

}  // namespace

// Builds the whole ride on the stack, runs start-up frames until the controller rests in the menu,
// then asks for Reset and lets the loop run. Every failure on the way prints a message and returns
// 1.
int runLevel(const AppOptions& options) {
    std::string error;
    auto renderer = options.headless ? engine::SdlRenderer::createHeadless(
                                           options.windowWidth, options.windowHeight, {}, &error)
                                     : engine::SdlRenderer::createWindow(
                                           {.title = "Trelvex Moto - " + options.level,
                                            .width = options.windowWidth,
                                            .height = options.windowHeight,
                                            .fullscreen = options.fullscreen},
                                           &error);
    if (!renderer) {
        std::fprintf(stderr, "trelvex: no renderer: %s\n", error.c_str());
        return 1;
    }
    engine::InputSystem input;
    if (!options.headless) {
        input.openDevices();
    }
    // The size comes from the renderer, so this has to follow its creation.
    input.setScreenSize(renderer->width(), renderer->height());
    // Declared before the ride and so destroyed after it, because the controller in that world is
    // given pointers to both.
    engine::FileStorage files(engine::resolveDataFolder(options.dataDir));
    engine::Preferences preferences(files);

    RideWorld ride(Trelvex::assetsFolder(), options.headless ? 1.0 / 60.0 : 0.0);
    engine::RenderSystem render(ride.world, *renderer);
    render.clearColor = engine::Color::rgba8(159, 211, 242);
    ride.loop.setInput(&input);
    ride.loop.setRender(&render);
    ride.loop.setPollSdlEvents(true);
    if (!options.headless) {
        ride.loop.setTargetFrameRate(Config::TARGET_FPS);
    }

    engine::GameObject& cameraObject = ride.world.createObject("GameCamera");
    cameraObject.transform().setPosition({6.0f, 5.0f, -10.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = 16.0f;
    camera.backgroundColor = engine::Color::rgba8(159, 211, 242);
    auto& cameraman = cameraObject.addComponent<Cameraman2D>();
    cameraman.GameCamera = &camera;

    engine::GameObject& canvasObject = ride.world.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    auto& events = ride.world.createObject("EventSystem").addComponent<engine::EventSystem>();
    auto& screen = canvasObject.addComponent<InGameScreen>();
    screen.Build(canvasObject);

    // The controller on the ride world's "Main" object: it loads the save files in Init, and
    // the ride runs through its states as when the menu starts it.
    MainSetup mainSetup;
    mainSetup.storage = &files;
    mainSetup.preferences = &preferences;
    mainSetup.sceneLibrary = ride.library.get();
    mainSetup.quit = [&ride] { ride.loop.requestQuit(); };
    // The setup is moved into the controller and must not be used after this line.
    Main& main = ride.run->gameObject().addComponent<Main>(std::move(mainSetup));
    screen.onHighscoreNameEndEdit = [&main](const std::string& name) {
        main.OnHighscoreNameInputEndEdit(name);
    };
    main.setLevelRun(ride.run);
    // A load error outside the menus has no dialog screen: it is printed instead.
    ride.run->configure([&] {
        LevelRun::Setup setup = ride.run->setup();
        setup.errorDialog = [](const std::string& key) {
            std::fprintf(stderr, "trelvex: %s\n", key.c_str());
        };
        return setup;
    }());

    auto& driver = ride.world.createObject("LevelDriver").addComponent<LevelDriver>();
    driver.input = &input;
    driver.events = &events;
    driver.main = &main;
    driver.run = ride.run;
    driver.screen = &screen;
    driver.camera = &cameraman;
    driver.levelId = options.level;
    driver.autopilot = options.headless;
    driver.screenshot = options.screenshot;
    driver.render = &render;
    driver.quit = [&ride] { ride.loop.requestQuit(); };
    // Buttons go to the driver, not straight to the controller: it notes which are held and then
    // passes them on.
    canvas.setButtonReceiver(&driver);

    // The start-up: the save files are read, then the controller waits in the menu (entered,
    // not only asked for, so the level starts from there).
    int startFrames = 0;
    // Gives up after 10 frames, so a start that never reaches the menu cannot hang the program.
    for (; startFrames < 10 && (main.state() != State::Menu || main.stateChanged());
         ++startFrames) {
        ride.loop.runFrame();
    }
    if (main.state() != State::Menu) {
        const DialogData* dialog = main.dialogs().front();
        std::fprintf(stderr, "trelvex: the start failed: %s\n",
                     dialog != nullptr ? dialog->Text.c_str() : "no message");
        return 1;
    }
    // Refuses an unknown id before the ride starts; the driver selects the same level again at
    // every Reset.
    if (!main.selectLevel(options.level)) {
        std::fprintf(stderr, "trelvex: no such level: %s\n", options.level.c_str());
        return 1;
    }
    main.ChangeStateTo(State::Reset);

    // The start-up frames count towards --frames.
    const int64_t frames =
        options.frames < 0 ? -1 : std::max<int64_t>(1, options.frames - startFrames);
    // Holds back the last frame for the picture: of 597 frames 596 run first, then the request is
    // made and one more frame draws it.
    if (frames > 0 && !options.screenshot.empty()) {
        ride.loop.run(frames - 1);
        // A result already there comes from the driver's picture of the finish panel, which a
        // later frame must not replace.
        if (!render.screenshotResult()) {
            render.requestScreenshot(options.screenshot);
        }
        ride.loop.runFrame();
    } else {
        ride.loop.run(frames);
    }
    if (!options.screenshot.empty()) {
        const auto& result = render.screenshotResult();
        // No result means no picture was taken, an empty string means success, and other text is
        // the error. A run closed before its picture therefore returns 1.
        if (!result || !result->empty()) {
            std::fprintf(stderr, "trelvex: screenshot %s not written: %s\n",
                         options.screenshot.c_str(), result ? result->c_str() : "no frame");
            return 1;
        }
    }
    return 0;
}

}  // namespace Trelvex
