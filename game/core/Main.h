#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/input/InputState.h"
#include "engine/platform/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Canvas.h"
#include "game/core/BackButtonStack.h"
#include "game/core/ConfigSettings.h"
#include "game/core/DialogQueue.h"
#include "game/core/GameEnums.h"
#include "game/input/BikeControls.h"
#include "game/input/IUiInputReceiver.h"
#include "game/rewind/IRewindable.h"
#include "game/sound/Sounds.h"
#include "game/util/DelayedExecutions.h"
#include "game/util/GameVariable.h"
#include "game/util/Localize.h"

namespace engine {
class Clock;
class Collider2D;
class EventSystem;
class FileStorage;
class InputField;
class Label;
class Preferences;
class SceneLibrary;
}  // namespace engine

namespace Trelvex {

class Bike;
class Cameraman2D;
class Character;
class UiRefsGame;
class UiRefsControls;
class UiRefsSettings;
class UiRefsStoreDecorations;
class UiRefsCrazyLevels;
class UiRefsLevelList;
class UiRefsDialogTerms;
class UiRefsHandPostureHint;
class UiRefsLoading;
class UiRefsMainMenu;
class UiRefsMenuHeader;
class UiRefsShortMessageOverlay;
class UiRefsSingleplayer;
class ControlInput;
class MainControls;
class MainDataDialogs;
class PlayerData;
class PlayerDecorationInfos;
class PlayerDataInitialDataCache;
class PlayerDataRecordings;
namespace Server {
class Request;
class Response;
class Server;
}  // namespace Server
class Recording;
class ServerHighscoreCache;
struct MainOnlineState;
struct EventUploadPanel;
class UiRefsSingleplayerLevelDetails;
class UiRefsEvents;
class UiRefsEventDetails;
class UiRefsManageAccountOverlay;
class UiRefsNewsletterOverlay;
class UiRefsBugReportCtn;
namespace Server::Data {
struct EventData;
struct HighscoreData;
}  // namespace Server::Data
class SaveFiles;
struct MenuCommand;
struct MenuView;
class LevelRun;
class AdProvider;
class WatchReplay;
class UiRefsWatch;
class UiRefsInterstitialAd;
class UiRefsHouseAd;
class UiRefs;
class UiRefsDialog;
class UiRefsDialogOutOfCoins;
class UiRefsStoreBikes;
class UiRefsStoreBikesScrollItem;
class PlayerBike;
enum class BikePart : int32_t;

// What the controller is given by whoever builds the main scene.
struct MainSetup {
    ConfigSettings settings;
    Localization texts;
    // Shared with the scene objects; the controller publishes itself here.
    std::shared_ptr<GameVariables> variables = std::make_shared<GameVariables>();
    // Ends the application (the frame loop's quit request).
    std::function<void()> quit;
    // Opens a web page in the platform's browser.
    // Opens a web address in the browser; false when there is none to open it.
    std::function<bool(const std::string&)> openUrl;
    // Switches the desktop window between full screen and a window; none: there is no window
    // to switch (phones, headless runs).
    std::function<void(bool fullscreen)> setFullscreen;
    // The texts of another table of assets/loc ("de"); none: the texts above stay.
    std::function<std::optional<Localization>(std::string_view language)> loadTexts;
    // The sound mixer; none = a silent game (tests, --no-sound without a mixer).
    engine::Mixer* mixer = nullptr;
    // The player's keys, touches and controllers; none = no input (tests drive the buttons).
    const engine::InputState* input = nullptr;
    // Where the key bindings are kept; none = the defaults, in memory only.
    engine::Preferences* preferences = nullptr;
    // The data folder's files, where the save files live; none = no player data is loaded
    // (the ride then keeps whatever data it was configured with).
    engine::FileStorage* storage = nullptr;
    // Today's date for the day count of the start; none = the system clock.
    const engine::Clock* clock = nullptr;
    // How long a call to the service may take in all; none = the client's default (30 s).
    // Tests of a service that never answers shorten it.
    std::optional<std::chrono::milliseconds> serverOverallTimeout;
    // The level scenes; none = no level can be loaded.
    engine::SceneLibrary* sceneLibrary = nullptr;
    uint64_t seed = 1;
    // The advertising network; none = the game's own offline house adverts.
    AdProvider* ads = nullptr;
    // The hats the store sells and the rider wears; none: no hat store.
    std::shared_ptr<const PlayerDecorationInfos> hats;
    // Whether the game offers commercial breaks at all (the program does; most tests do not,
    // so that a long test is not interrupted).
    bool commercialBreaks = false;
};

// The single controller of the game. It lives in the main scene for the whole run, owns
// everything that outlives a ride and runs one state machine over State. Each state has one
// update function taking `enter` and `exit`; the enter step sets up and returns, the exit step
// tears down. A change of state requested during a frame takes effect in the next frame's
// state step, so each frame performs at most one exit/enter pair.
class Main final : public engine::Component,
                   public engine::IButtonReceiver,
                   public IUiInputReceiver,
                   public IRewindable {
public:
    // The name of the shared reference through which scene objects find the controller.
    static constexpr std::string_view MAIN_OBJECT_REF = "mainObjectRef";

    explicit Main(MainSetup setup);
    ~Main() override;

    // --- state machine ---
    State state() const { return State_; }
    State previousState() const { return previousState_; }
    bool stateChanged() const { return stateChanged_; }
    // The only way to change state: the next frame runs the old state's exit step and the new
    // state's enter step.
    void ChangeStateTo(State state);

    // --- time ---
    // Sets the engine's time scale and keeps the physics step proportional to it, so the
    // number of physics steps per real second stays the same; a paused game (scale 0) keeps
    // the last step length.
    void updateTimeScale(float newTimeScale);
    float defaultFixedDeltaTime() const { return defaultFixedDeltaTime_; }

    // Runs the callback once after `delayInSeconds` of game time; at time scale 0 the wait
    // does not advance. Returns the routine's id.
    engine::TaskId ExecuteDelayed(std::function<void()> delegateFunc, float delayInSeconds);
    // Named delayed work of the whole game (the helpers' dictionary of ids).
    DelayedExecutions& delayed() { return *delayed_; }

    // --- platform ---
    void QuitGame();
    // The quit question ("QuitDialog"); a yes quits.
    void askToQuit();
    // Debug builds only: the text goes to the debug overlay (and the log).
    void DebugConsoleLog(std::string_view text);
    const std::deque<std::string>& debugConsoleLines() const { return debugConsoleLines_; }
    // Where the debug overlay shows its lines (debug builds).
    void setDebugConsoleLabel(engine::Label* label);
    // The platform's pause notification; false = the application came back from the
    // background.
    void OnApplicationPause(bool pauseStatus);

    // --- dialogs ---
    void ScheduleNewDialog(std::string id, bool showNoBtn, std::string text, std::string yesText,
                           std::string noText, std::string okText, bool showButtons,
                           float showButtonsAfter);
    void ScheduleErrorDialog(std::string_view errorMsg, std::string id = {});
    void ScheduleFatalErrorDialog(std::string_view errorMsg);
    void ScheduleAlertDialog(std::string text, std::string btnText = {}, std::string id = {});
    void ScheduleNoButtonAlertDialog(std::string text, std::string btnText, float showButtonsAfter,
                                     std::string id = {});
    // The dialog on screen, or null when none is shown.
    const DialogData* getCurrentlyShownDialogData() const;
    bool isModalShown() const;
    // Takes the front dialog off the queue and hides the dialog screen, giving the menu back;
    // the next dialog appears in the following frame.
    std::optional<DialogData> closeFrontDialog();
    // The answer handler of yes/no dialogs, by dialog id.
    void OnButtonActionConfirmed(std::string_view action, bool confirmed);
    const DialogQueue& dialogs() const { return dialogs_; }

    // --- buttons ---
    // Every button reports here by the name of its object; `target` is null when simulated.
    void OnPointerDownExtended(std::string_view targetName, engine::GameObject* target,
                               engine::Vec2 position);
    void OnPointerUpExtended(std::string_view targetName, engine::GameObject* target,
                             engine::Vec2 position);
    // The UI's buttons, by object name.
    void OnButtonDown(const std::string& name) override;
    void OnButtonUp(const std::string& name) override;
    // The same from a real button, which may be one of several of its name (a level button).
    void OnButtonDownFrom(engine::GameObject& button) override;
    void OnButtonUpFrom(engine::GameObject& button) override;
    // The Cancel key: answers the dialog on screen, else presses and releases the top of the
    // back-button stack, else asks whether to quit.
    void OnCancelPressed();
    BackButtonStack& backButtons() { return backButtons_; }
    void onPushToBackButtonStack(std::string_view buttonName) { backButtons_.push(buttonName); }
    void onPopFromBackButtonStack() { backButtons_.pop(); }

    // --- controls (game/core/MainInput.cpp) ---
    // The five control flags and the tilt factor the ride applies to the bike.
    BikeControls& bikeControls();
    // The control logic: schemes, drive buttons, key bindings and their queries.
    ControlInput& controlInput();
    MainControls& controls();
    // Presses and releases reported by the canvases' input managers, by the target's name.
    void OnPointerDown(engine::GameObject* target, engine::Vec2 position) override;
    void OnPointerUp(engine::GameObject* target, engine::Vec2 position) override;

    // --- shared services ---
    const ConfigSettings& settings() const { return setup_.settings; }
    const Localization& texts() const { return setup_.texts; }
    std::string Localize(std::string_view key) const { return setup_.texts.Localize(key); }
    GameVariables& variables() { return *setup_.variables; }
    engine::Random& random() { return random_; }
    // Null in a silent game.
    Sounds* sounds() { return sounds_.get(); }

    // --- fields other parts of the game read and write ---
    engine::Vec3 initialCameraPosition{};
    bool resetCalledFromMenu = false;
    bool resetProceedToMenu = false;
    bool ignoreInput = true;
    bool ignoreNextButtonSelectedOrButtonUpEvent = false;
    // The last ping of the online service succeeded.
    bool IsOnline = false;
    // The in-game screen may offer a retry advert (refreshed every frame while it is shown).
    bool ShowRetryAds = false;
    bool watchFirstTapHappened = false;
    bool playerDataSanityCheckPassed = false;
    bool mainMenuShownJustNow = false;
    float recordingThreshold = 0.2f;
    float rewindSpeed = 0.3f;
    Trelvex::ControlScheme ControlScheme = ControlScheme::ButtonsInverted;
    HighscoreType _selectedHighscoreType = HighscoreType::TimeCompetition;
    std::string environment = "production";
    int _currentlyUploadingHighscoreIndex = -1;

    // Screens found in the main scene when the controller starts.
    UiRefsDialog* dialogScreen() const;
    UiRefs* mainMenuScreen() const;
    void setMainMenuScreen(UiRefs* screen);

    int applicationResumes() const { return _applicationResumes; }
    // Whether the service's version is a newer major or minor release than this build's.
    static bool isNewerVersion(std::string_view service, std::string_view build);
    // No save file existed at this start.
    bool FirstStart = false;
    // The global best times downloaded in this run, and those of the previous run.
    std::unique_ptr<PlayerDataInitialDataCache> _initialDataCache;
    std::unique_ptr<PlayerDataInitialDataCache> _oldInitialDataCache;
    // The start-up's progress: each stage is done when its loader reported.
    struct InitProgress {
        std::optional<bool> recordingStepsLoadedSuccessfully;
        // The steps file could not be read; the player is asked whether to go on without it.
        bool recordingStepsDamaged = false;
        bool recordingStepsQuestionAsked = false;
        bool recordingStepsFinished = false;
        bool playerDataLoading = false;
        std::optional<bool> playerDataLoadedSuccessfully;
        bool playerDataFinished = false;
        bool levelDataLoading = false;
        std::optional<bool> levelDataLoadedSuccessfully;
        bool levelDataFinished = false;
        bool bikeDataLoading = false;
        std::optional<bool> bikeDataLoadedSuccessfully;
        bool bikeDataFinished = false;
        bool initialDataCacheLoading = false;
        std::optional<bool> initialDataCacheLoadedSuccessfully;
        bool initialDataCacheFinished = false;
        bool initialUIShowDone = false;
        int initialUIShowFramesDone = 0;
        bool failed = false;
    };
    const InitProgress& initProgress() const { return init_; }
    // The answer to the question about a damaged steps file: go on without the ghosts (the
    // file kept aside) or quit.
    static constexpr std::string_view DAMAGED_GHOSTS_DIALOG = "damaged-ghosts";
    // Tells the player that a screen cannot be opened because its layout file is missing.
    void reportMissingScreen(std::string_view layout);
    void answerDamagedGhosts(bool keepProgress);
    // The online client; null when no service is configured.
    Server::Server* server() const { return server_.get(); }
    // The rides downloaded in this run (ghosts and watch mode take them from here).
    ServerHighscoreCache& highscoreCache() { return *highscoreCache_; }
    // The id of the ride of the last new best time, and of the ride the background upload
    // walk sent last (none when idle).
    std::string lastHighscoreRecordingId;
    std::optional<std::string> _currentlyUploadingHighscore;
    // Pings sent because the application came back (until the online client exists).
    int pingRequestsSent() const { return pingRequestsSent_; }

    // Tests watch the state steps through this: called with the state and the two flags
    // right before the state's update function runs.
    using StateStepListener = std::function<void(State, bool enter, bool exit)>;
    void setStateStepListenerForTesting(StateStepListener listener) {
        stateStepListener_ = std::move(listener);
    }

    // --- the player's data (game/core/MainPlayerData.cpp) ---
    // Null until the start-up has loaded it (and always without `MainSetup::storage`).
    PlayerData* playerData() const { return playerData_.get(); }
    PlayerDataRecordings* recordingSteps() const { return recordingSteps_.get(); }
    // Writes the player data, and the recording steps when a recording was stored or removed
    // since they were last written; false when nothing was written.
    bool savePlayerData();
    // The same, with the downloaded best times too when `cache` is given.
    bool writeSaveFiles(const PlayerDataInitialDataCache* cache);
    int playerDataSavesForTesting() const { return playerDataSaves_; }
    // Opens and selects the career or crazy level of the id (the developer entry rides what it
    // is asked for); false without player data or for an id that names no level of it.
    bool selectLevel(const std::string& levelId);
    // The name typed into the level-finished panel by a player without a driver name: it
    // names the ride just stored and the rides recorded after it, and is saved at once.
    void OnHighscoreNameInputEndEdit(const std::string& name);
    engine::SceneLibrary* sceneLibrary() const { return setup_.sceneLibrary; }
    // The coin displays of the menu header and the stores register their `Coins` field here
    // (they live as long as the main scene); updateCoins pushes the player's coins into them.
    void addCoinDisplay(std::optional<int>* coins) { coinDisplays_.push_back(coins); }
    void updateCoins();

    // --- the ride (states/MainRide.cpp) ---
    // The ride's fields and steps, which the states Reset, LoadLevel, Game, LevelFinished and
    // GameOver call.
    LevelRun& ride() { return *ride_; }
    const LevelRun& ride() const { return *ride_; }
    // The game-over detector's and the rider's report: the goal finishes the ride, anything
    // else ends it in GameOver; ignored outside Game.
    void OnGameOverDetected(engine::Collider2D* other);
    // The ride is set up and its clock started by the first tap.
    bool gameInitialized() const;
    bool gameFirstTapHappened() const;
    void setGameFirstTapHappened(bool tapped);
    // A developer ride of a scene that is not a catalogue level (no scoring, no saving): the
    // first menu entry starts it, and every restart rides it again.
    void setDeveloperScene(std::string sceneName) {
        developerScene_ = std::move(sceneName);
        startRideOnMenu_ = !developerScene_.empty();
        skipTermsForDeveloperEntry();
    }
    // The developer entry of one level: the first menu entry selects it and starts the ride.
    void setStartLevel(std::string levelId) {
        startLevel_ = std::move(levelId);
        startRideOnMenu_ = !startLevel_.empty();
        skipTermsForDeveloperEntry();
    }
    const std::string& developerScene() const { return developerScene_; }
    // The camera man that follows the rider; null when the main scene has no game camera.
    Cameraman2D* cameraman() const;
    // The in-game screen; null when the main scene has none.
    UiRefsGame* inGameScreen() const { return inGameScreen_.get(); }
    // A text in the short-message overlay for a few seconds (an error in red).
    void ShowShortMessage(const std::string& text, float seconds, bool isError);
    const std::string& shortMessageText() const { return shortMessage_; }
    bool lastLevelFinishedWithNewHighscore = false;
    // Which screen the menu opens on, and whether the bike store opens on top of it.
    MenuScreen screenToShowOnMenuEnter = MenuScreen::Main;
    bool showBikeShopOnMenuEnter = false;
    // The running number of the last unlocked career level over all regions.
    int unlockedLevelsTotal() const;

    // --- rewinding after a crash (game/core/MainRewind*.cpp) ---
    // How far before the crash the rewind panel may open on its own (ms).
    static constexpr int RESUME_SEARCH_MS = 1500;
    GameRewindMode gameRewindMode = GameRewindMode::None;
    bool gameRewindModeChanged = false;
    // The scrub offset from the ride's clock (ms, at most 0 in practice) and the moment shown.
    int rewindTimeDelta = 0;
    int rewindTargetTime = 0;
    // Real seconds since start-up at which the countdown ends.
    double rewindCountDownEndTime = 0.0;
    // Game is re-entered from GameRewind and must not restart the level.
    bool gameWasRewinding = false;
    // The same mode again does nothing.
    void setGameRewindMode(GameRewindMode mode);
    // Advances the scrub offset by one frame of real time and keeps it within the recorded
    // window; returns it.
    int calcRewindTimeDelta(int rewindTime, bool backwards);
    // The controller's own ride variables, recorded with every other rewinder of the ride.
    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

    // --- watching best rides (states/MainWatch.cpp) ---
    bool watchInitialized = false;
    bool watchPaused = false;
    bool watchEnded = false;
    const WatchReplay& watchReplay() const;
    // The replay's screen; null when the main scene has none.
    UiRefsWatch* watchScreen() const;

    // --- the bike store (game/core/states/MainStore*.cpp) ---
    // The bike the store shows and acts on (buy, upgrade); null before the store has shown one.
    PlayerBike* shownBike() const;
    // The list snapped to an item: that bike is shown, and ridden from now on when it is owned.
    void OnBikeSelected(UiRefsStoreBikesScrollItem& snappedBike);
    void OnStoreShown();
    // A purchase happens whole or not at all: the coins go and `grant` gives the item, then
    // one save writes both. When the save fails, `revoke` takes the item back, the coins
    // return, that is saved, and an error dialog says failKey + the reason. False then, and
    // when the coins do not suffice (nothing changes).
    bool purchaseWithCoins(int price, const std::function<void()>& grant,
                           const std::function<void()>& revoke, std::string_view failKey);
    // After a purchase was taken back because its save failed: the restored data is saved,
    // and the player is told failKey + the reason.
    void reportPurchaseNotSaved(std::string_view failKey);
    bool storeBikesShown() const;

    // --- the out-of-coins dialog (game/core/states/MainOutOfCoins.cpp) ---
    // Every coin purchase that falls short opens it with what is missing; a small gap offers a
    // rewarded advert for coins. Nothing is bought or retried: the player repeats the purchase.
    void openOutOfCoins(int missingCoins);
    // The same; `onFlowEnded` runs once the player closed the dialog or the advert it led to
    // ended (a purchase waiting on the dialog looks at the coins again then).
    void openOutOfCoins(int missingCoins, std::function<void()> onFlowEnded);
    // For a price: the dialog with what the player's coins lack.
    void ShowOutOfCoinsDialog(int costInCoins);
    bool outOfCoinsShown() const;

    // --- adverts and their rewards (game/core/MainAds.cpp) ---
    static constexpr int REWARDED_VIDEO_COINS = 100;
    static constexpr int COMMERCIAL_BREAK_SKIP_COINS = 150;
    static constexpr double COMMERCIAL_BREAK_MENU_GAP = 240.0;
    static constexpr double COMMERCIAL_BREAK_CRASH_GAP = 10.0;
    // A player new to the game is not interrupted: no break before this many career levels
    // have been finished.
    static constexpr int COMMERCIAL_BREAK_MIN_FINISHED_LEVELS = 10;
    static constexpr int COMMERCIAL_BREAK_EVERY_CRASHES = 3;
    static constexpr float AD_FAIL_DELAY = 0.5f;
    RunningAd _runningAd = RunningAd::None;
    bool _adsInitialized = false;
    double _lastInterstitialDialogTime = 0.0;
    AdProvider& ads();
    void InitAds();
    void showRewardedVideoMainMenu();
    void showVideoRewindTime();
    // The 100-coin advert ("RewardedVideoBtn", "RewardedVideoInStoreBtn") is offered once more
    // than COIN_ADVERT_MIN_UNLOCKED levels are open, while fewer than COIN_ADVERTS_PER_DAY
    // were watched today and an advert can be shown.
    static constexpr int COIN_ADVERT_MIN_UNLOCKED = 3;
    static constexpr int COIN_ADVERTS_PER_DAY = 100;
    bool coinAdvertOffered();
    // Fewer than COIN_ADVERTS_PER_DAY coin adverts today and one can be shown (every advert
    // that pays coins counts).
    bool coinAdvertsLeftToday();
    // A new day (by the game's clock) starts the day's count of coin adverts again; true when
    // it did.
    bool countNewDay();
    // Commercial breaks; true when one was offered (its dialog opened). On entering the menu,
    // and at a crash that makes the crash count a multiple of three; never during a level
    // load, so a retry or restart starts at once.
    bool tryShowVideoAdOnMenuEnter();
    bool tryShowCommercialBreakDialog();
    // The break's dialog or its advert is in front of everything.
    bool commercialBreakInterrupts() const;
    // The break's dialog: skipping costs coins; short of them the countdown goes on.
    bool commercialBreakShown() const { return commercialBreakShown_; }
    bool skipCommercialBreak();
    void showCommercialBreakNow();
    // Real seconds left before the break's advert starts by itself.
    float commercialBreakCountDown() const { return commercialBreakLeft_; }
    static constexpr float COMMERCIAL_BREAK_COUNT_DOWN = 5.0f;
    // The adverts' own time, once per frame.
    void updateAds(float realDeltaTime);
    // The menu's coin offer, the break dialog's buttons; true when the name is one of them.
    bool handleAdButtonPress(std::string_view name);
    bool handleAdButtonRelease(std::string_view name);

    // --- the hat store and the paid regions (game/core/states/MainHats.cpp, MainRegion.cpp) ---
    // Null when the main scene has no hat store.
    UiRefsStoreDecorations* hatStore() const;
    // Shows or hides the hat store over the menu.
    void openHatStore(bool shown);

    // --- engine callbacks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // The frame, in order.
    void updateLogic();
    void updateDialogs();
    void updateInputHighlights();
    void updateStateMachine();
    void InputUpdate();
    void callStateFunction(State state, bool enter, bool exit);

    // One update function per state (each in its own file under states/).
    void updateInit(bool enter, bool exit);
    void updateMenu(bool enter, bool exit);
    void updateReset(bool enter, bool exit);
    void updateLoadLevel(bool enter, bool exit);
    void updateGame(bool enter, bool exit);
    void updateLevelFinished(bool enter, bool exit);
    void updateGameOver(bool enter, bool exit);
    void updateWatch(bool enter, bool exit);
    void updateGameRewind(bool enter, bool exit);

    // The rewind offers and the scrub buttons (game/core/MainRewindButtons.cpp); true when
    // the name is one of them.
    bool handleRewindButtonRelease(std::string_view name);
    void startRewindWithCoins();
    void startRewindWithAdvert();
    // An advert when one can be shown, else coins.
    void chooseRewindPayment();
    void updateRewindFrame();
    void restoreRewindTarget();
    // The ride clock of the moment shown and where it lies in the recorded window.
    void showRewindTimeline();
    // The moment the rewind panel opens on (ride ms): the newest record within
    // RESUME_SEARCH_MS of the crash at which the rider sat upright and clear of the crash's
    // contact, else the oldest record of the window.
    int resumeMomentAfterCrash();
    // Game entered again after a rewind: the ride is kept, only the screen comes back.
    void resumeAfterRewind();

    // Physics-step work of the ride and the replay.
    void updateGhostInGame(bool inPhysicsStep);
    void updateWatchPhysicsStep();
    void enterWatch();
    void exitWatch();
    // The replay's buttons; true when the name is one of them (only while watching).
    bool handleWatchButton(std::string_view name);
    // The ghosts' names keep their size on screen as the game camera zooms.
    void showNamesInGameCamera();

    // Start-up (states/MainInit.cpp): one stage per frame, each loader reporting through its
    // callback, possibly within the call that started it.
    void findScreens();
    void startSaveFiles();
    void onPlayerDataRecordingStepsLoaded(std::unique_ptr<PlayerDataRecordings> steps,
                                          bool saveGameExists, bool success);
    void onPlayerDataLoaded(std::unique_ptr<PlayerData> data, bool saveGameExists, bool success);
    void stepInit();
    void failInit(const std::string& logLine, const std::string& dialogKey);
    void onAllDataLoadedSuccessfully();
    void applyMasterVolume();
    // The screens' side of the start (game/core/MainScreens.cpp).
    void warmUpScreens(bool show);
    void selectDefaultMenuButton();
    void handDataToScreens();
    void showMenuScreens();
    // The menu's progress rules (game/core/MainMenuLogic.cpp).
    void openFeaturesOnMenuEnter();
    void queueRatingPrompts();
    void scheduleRatingDialog();
    void unlockBikesByRequirements();
    void unlockRegionsByRequirements();
    void showFeatureIntros();
    // The menu screens (game/core/MainScreens.cpp).
    void openMenuScreen(MenuScreen screen);
    void updateMenuScreensOnEnter();
    void updateMenuScreens();
    void hideMenuScreens();
    bool levelSelectionShown() const;
    void wireScreens();
    void markFeatureOnMainMenu(std::string_view introId);
    bool handleMenuButtonPress(std::string_view name);
    bool handleMenuButtonRelease(std::string_view name, engine::GameObject* target);
    UiRefsLevelList* shownLevelList() const;
    // A level's details (of the selected level type) over its list, as a press on its button
    // opens them.
    void openLevelDetails(UiRefsLevelList& list, int region, int level);
    // The results' Continue: the menu opens on the level list with the selected level's
    // details (the finish moved the selection on to the next level).
    void continueToLevelDetails();
    void openDetailsOnMenuEnter();
    bool openDetailsOnMenuEnter_ = false;
    void wireTermsDialog();
    void skipTermsForDeveloperEntry();
    void updateLeaderMarks();
    bool showCoins() const;
    // Whether the menu header counts stars over this screen: always over the career list,
    // never over the crazy levels, on the main menu once the player has come far enough.
    bool headerShowsStars(MenuScreen screen) const;
    bool lastInputWasTouch() const;
    // The controls and settings screens (game/core/MainSettingsButtons.cpp).
    void wireSettingsScreens();
    bool handleSettingsButtonPress(std::string_view name, engine::GameObject* target);
    bool handleSettingsButtonRelease(std::string_view name, engine::GameObject* target);
    void openControlsScreen();
    void closeControlsScreen();
    void chooseControlScheme(Trelvex::ControlScheme scheme);
    void onBindingChosen(const std::string& setting, const std::string& value);
    void applyStoredSettings();
    // The developers' panel (game/core/MainDebugPanel.cpp); nothing in a release build.
    void wireDebugPanel();
    bool handleDebugButtonPress(std::string_view name);
    bool handleSettingsScreenPress(std::string_view name);
    bool handleSettingsScreenRelease(std::string_view name);
    void updateSettingsScreen();
    void setLanguage(const std::string& language);
    void openLink(const std::string& url);
    // Online (game/core/MainOnline.cpp).
    void setupServer();
    void sendPing();
    void onServerPingFailed();
    void serverCreateDriver();
    void onServerDriverNewResponse(Server::Response& response);
    void serverGetInitialData();
    void serverUploadAllHighscores(bool start);
    void serverLoadGlobalTopHighscores();
    // Uploads (game/core/MainOnlineUploads.cpp): an interactive one reports to the player.
    void serverUploadHighscore(Recording& recording, bool interactive);
    void onServerDriverHighscoreNewResponse(Server::Request& request, Server::Response& response,
                                            const std::string& id, float time);
    void onServerDriverHighscoreNewAutoResponse(Server::Request& request,
                                                Server::Response& response, const std::string& id,
                                                float time);
    void onServerGlobalTopHighscoresResponse(Server::Request& request, Server::Response& response);
    std::string uploadFailedWithCode(const Server::Response& response) const;
    // After the goal: remembers a new best ride and uploads it when the player has a driver.
    void onRideScoredOnline();
    // The downloaded ride the next ride races (none for a ride against the own best).
    const Recording* downloadedGhost() const;
    // The ride of the last new best, named just now by the player.
    void uploadNamedHighscore();
    // The level details' online tabs (game/core/MainOnlineCompetition.cpp).
    UiRefsSingleplayerLevelDetails* shownLevelDetails() const;
    std::string selectedRecordingIdOnline() const;
    bool competitionOffered() const;
    void openLevelDetailsOnline(UiRefsSingleplayerLevelDetails& details);
    // The tabs' buttons; false for any other name or while no level details are shown.
    bool onlineTabButton(std::string_view name);
    void raceYourself(UiRefsSingleplayerLevelDetails& details, std::string_view raceAgainstKey);
    void showTimeCompetitionTab(UiRefsSingleplayerLevelDetails& details);
    void serverLoadTimeCompetitionHighscores(const std::string& levelIdAkaRecordingId);
    void onServerLoadTimeCompetitionHighscoresResponse(Server::Request& request,
                                                       Server::Response& response,
                                                       const std::string& recordingId);
    void chooseOpponent(UiRefsSingleplayerLevelDetails& details, int index);
    void serverLoadTimeCompetitionHighscore(int index);
    void onServerLoadTimeCompetitionHighscoreResponse(Server::Request& request,
                                                      Server::Response& response, int index);
    void showGlobalTab(UiRefsSingleplayerLevelDetails& details);
    void serverLoadGlobalTimeHighscores(const std::string& recordingId);
    void onServerGlobalTimeHighscoresResponse(Server::Request& request, Server::Response& response,
                                              const std::string& recordingId);
    // Watching from the global list (game/core/MainOnlineWatch.cpp): one ride or all of them.
    void serverLoadGlobalTimeHighscoreWithData(int index);
    void serverLoadTopGlobalTimeHighscoresWithData();
    void serverEventTopHighscoresWithData();
    // The level loads in watch mode with the rides selected in the cache.
    void startWatching();
    // One ride of a list joins the rides to watch (a reply without a ride, or a ride the cache
    // refuses, only counts).
    void addToWatchList(const Server::Data::HighscoreData* ride, HighscoreType type);
    // Events (game/core/MainEvents.cpp).
    const engine::Clock& eventClock() const;
    UiRefsEvents* eventsScreen() const;
    UiRefsEventDetails* eventDetailsScreen() const;
    bool eventDetailsShown() const;
    bool eventsOffered() const;
    void showEventsScreen(bool shown);
    const Server::Data::EventData* getEventDataFromCache(const std::string& eventUniqueId) const;
    bool handleEventButton(std::string_view name, engine::GameObject* target);
    void serverGetEvents();
    void fillEventList(UiRefsEvents& list);
    std::string eventEndText(const Server::Data::EventData& event) const;
    void serverGetWinners();
    void serverConfirmEventWin(const std::string& eventUniqueId, const std::string& driverUniqueId);
    // The service's rank of a closed event, which decides a prize below the top group.
    void serverGetFinalEventRank(const std::string& eventUniqueId);
    void handleEventWin(const std::string& eventUniqueId, const std::string& eventType,
                        const std::string& eventPrize, int rank);
    void serverGetEventTopPlayers(const std::string& eventUniqueId);
    void fillEventDetails(UiRefsEventDetails& details, const Server::Data::EventData& event);
    void serverGetEventRank(const std::string& eventUniqueId);
    void serverEventTopOneHighscoreWithData();
    void onServerEventTopOneHighscoreWithDataFailed();
    void startEventRide();
    // The cached event of the details becomes the level of the next ride or replay.
    bool selectEventLevel();
    void onEventRideScored();
    // Event rides that have not gone up yet (their record's pending flag) go now.
    void serverRetryPendingEventUploads();
    void uploadEventRide(const std::string& eventId, std::optional<EventUploadPanel> panel);
    void onEventUploadReply(const std::string& eventId, float sentTime, Server::Request& request,
                            Server::Response& response);
    void OnEventHighscoreUploadFinishedSuccessfully(const std::string& eventId, int rank,
                                                    std::optional<float> ghostTime,
                                                    bool showOnPanel);
    void OnEventHighscoreUploadFinishedWithError(const std::string& error,
                                                 const std::string& errorMessage);
    // The account overlay (game/core/MainAccount.cpp).
    UiRefsManageAccountOverlay* accountOverlay() const;
    bool handleAccountButton(std::string_view name);
    void showAccountMessage(std::string text, float hideAfterSeconds);
    void loadAccountInfo();
    void changeAccountName();
    void onServerDriverChangeNameResponse(Server::Request& request, Server::Response& response);
    UiRefsNewsletterOverlay* newsletterOverlay() const;
    bool handleNewsletterButton(std::string_view name);
    // The support desk (game/core/MainSupport.cpp).
    UiRefsBugReportCtn* supportOverlay() const;
    bool handleSupportButton(std::string_view name);
    void showSupportResult(std::string text, float seconds);
    void showSupportError(std::string_view code);
    void hideSupportResultLater(float seconds);
    void sendSupportRequest(const std::string& email, const std::string& text);
    void onSendSupportRequestReponse(Server::Request& request, Server::Response& response);
    void sendSupportRequestFixGet(const std::string& requestId);
    void onSendSupportRequestFixGetReponse(Server::Request& request, Server::Response& response);
    void serverCheckVersion();
    // The hat store: a place of the catalogue (-1: no hat), which dresses the rider, and the
    // purchase of the hat shown; true from the handler when the name is the store's.
    bool hatStoreOffered() const;
    void showHatAt(int index);
    void buyShownHat();
    bool handleHatButtonPress(std::string_view name);
    void updateHatStore();
    // The regions' unlock buttons and their dialogs' answers; true when the name is theirs.
    bool handleRegionButtonRelease(std::string_view name);
    bool handleRegionAnswer(std::string_view action);
    void buyRegion(int regionNr);
    // Hands the ride the player data, the scene library and the save.
    void wireLevelRun();
    // The controller's reactions to a new bike: its callbacks, the sounds and the camera.
    void onBikeCreated(Bike& bike, Character* rider);
    void setupRide();
    // The screens of a ride (game/core/MainRideScreen.cpp).
    void onRideScreenEntered();
    void updateRideScreen();
    void setInGameControlsShown(bool shown);
    void hideRideScreen();
    void wireRideScreen();
    void showLoadingScreen(bool shown);
    void pingServer(int applicationResumes);

    // Buttons.
    bool handleButtonPress(std::string_view name, engine::GameObject* target);
    void handleButtonRelease(std::string_view name, engine::GameObject* target);
    void answerDialog(std::string_view buttonName);
    // The on-screen drive buttons; true when the name is one of them.
    bool handleDriveButtonPress(std::string_view name);
    bool handleDriveButtonRelease(std::string_view name);
    // The in-game panels' buttons (game/core/MainRideButtons.cpp); true when the name is one
    // of them. They act only in the state whose panel carries them.
    bool handleRideButtonPress(std::string_view name);
    bool handleRideButtonRelease(std::string_view name);
    // Back to Reset for another ride of the level (from its last checkpoint when asked and
    // one was reached), or bound for the menu.
    void restartRide(bool fromCheckpoint);
    void leaveRideToMenu();
    // Menu keys (game/core/MainInput.cpp), and the keys of the ride's panels.
    void rideKeys(const engine::InputState& input);
    // Before the clock runs: a tap or click anywhere but on another button starts it.
    void rideStartTaps(const engine::InputState& input);
    // The lines of the keys that drive the bike, as they are bound now.
    std::string drivingKeysText();
    MenuView menuView() const;
    void runMenuCommand(const MenuCommand& command);

    MainSetup setup_;
    engine::Random random_;
    std::unique_ptr<DelayedExecutions> delayed_;
    std::unique_ptr<Sounds> sounds_;
    DialogQueue dialogs_;
    BackButtonStack backButtons_;
    std::deque<std::string> debugConsoleLines_;

    State State_ = State::None;
    State previousState_ = State::None;
    bool stateChanged_ = false;
    int _applicationResumes = 0;
    float defaultFixedDeltaTime_ = -1.0f;
    int pingRequestsSent_ = 0;
    bool _allDataLoadedPostprocessingDone = false;

    engine::Handle<UiRefsDialog> uiDialog_;
    engine::Handle<UiRefs> uiMainMenu_;
    engine::Handle<engine::EventSystem> events_;
    engine::Handle<engine::InputField> highlightedInput_;
    // The highlighted field's own colours (background, typed text, placeholder), given back
    // when the selection leaves it.
    struct InputFieldLook {
        std::optional<engine::Color> background, text, placeholder;
    };
    InputFieldLook highlightedInputLook_;
    engine::Handle<engine::Label> debugConsoleLabel_;
    StateStepListener stateStepListener_;
    std::unique_ptr<MainControls> controls_;
    std::unique_ptr<LevelRun> ride_;
    // The screens, found in the main scene when the controller starts.
    struct Screens {
        engine::Handle<UiRefsMainMenu> mainMenu;
        engine::Handle<UiRefsMenuHeader> header;
        engine::Handle<UiRefsSingleplayer> singleplayer;
        engine::Handle<UiRefsCrazyLevels> crazyLevels;
        engine::Handle<UiRefsDialogTerms> terms;
        engine::Handle<UiRefsLoading> loading;
        engine::Handle<UiRefsShortMessageOverlay> shortMessage;
        engine::Handle<UiRefsHandPostureHint> handPosture;
        engine::Handle<engine::GameObject> menuBackground;
        // Found when first asked for (asked every frame: a walk over the world each time).
        mutable engine::Handle<UiRefsDialogOutOfCoins> outOfCoins;
        mutable engine::Handle<UiRefsStoreBikes> storeBikes;
        mutable engine::Handle<UiRefsEvents> events;
        mutable engine::Handle<UiRefsEventDetails> eventDetails;
        mutable engine::Handle<UiRefsBugReportCtn> support;
        mutable engine::Handle<UiRefsManageAccountOverlay> account;
        mutable engine::Handle<UiRefsNewsletterOverlay> newsletter;
    };
    // The screen of type T, looked up in the world only while `handle` holds none
    // (game/core/MainScreenLookup.h).
    template <class T>
    T* screenOnce(engine::Handle<T>& handle) const;
    Screens screens_;
    bool levelDetailsShown_ = false;
    int rideLevelTotalNr_ = -1;
    engine::Handle<Cameraman2D> cameraman_;
    engine::Handle<UiRefsGame> inGameScreen_;
    engine::Handle<UiRefsControls> controlsScreen_;
    engine::Handle<UiRefsSettings> settingsScreen_;
    engine::Handle<UiRefsStoreDecorations> hatStore_;
    std::string shortMessage_;
    engine::TaskId shortMessageTask_ = engine::kNoTask;
    std::string developerScene_;
    std::string startLevel_;
    bool startRideOnMenu_ = false;
    std::unique_ptr<MainDataDialogs> dataDialogs_;
    std::unique_ptr<engine::Preferences> savePreferences_;
    std::unique_ptr<SaveFiles> saves_;
    std::unique_ptr<PlayerDataRecordings> recordingSteps_;
    // The steps store's change count that the steps file holds.
    uint64_t recordingStepsWritten_ = 0;
    std::unique_ptr<PlayerData> playerData_;
    InitProgress init_;
    std::unique_ptr<PlayerData> loadedPlayerData_;
    std::unique_ptr<Server::Server> server_;
    std::unique_ptr<ServerHighscoreCache> highscoreCache_;
    std::unique_ptr<MainOnlineState> online_;
    bool _serverPingCheckDone = false;
    bool _initialDataReceived = false;
    int playerDataSaves_ = 0;
    std::vector<std::optional<int>*> coinDisplays_;
    std::unique_ptr<AdProvider> houseAds_;
    std::unique_ptr<WatchReplay> watch_;
    engine::Handle<UiRefsWatch> watchScreen_;
    engine::Handle<UiRefsInterstitialAd> breakScreen_;
    engine::Handle<UiRefsHouseAd> houseAdScreen_;
    // The level chosen, until the content it needs is in place (a browser fetches the levels
    // after the game starts).
    std::optional<std::string> levelAwaitingContent_;
    bool commercialBreakShown_ = false;
    float commercialBreakLeft_ = 0.0f;
    // How the crash panel offers the rewind: chosen as the crash panel opens.
    RewindTimeFor rewindPayment_ = RewindTimeFor::Coins;
    // The bike store's side (game/core/states/MainStore*.cpp).
    UiRefsStoreBikes* storeBikes() const;
    void wireStore();
    bool handleStoreButton(std::string_view name);
    void openStoreBikes(bool fromHeader, bool showContinueButton);
    void closeStoreBikes();
    void updateStoreScreen();
    // Which part the store offers for an advert: a random one on every fifth upgrade while
    // an advert is available, else none (0).
    int32_t drawFreeUpgradeOffer();
    void buyShownBike();
    void onBuyBikeConfirmed();
    void buyUpgrade(BikePart part);
    void watchAdForUpgrade(BikePart part);
    void onUpgradeAdSucceeded(RunningAd offer);
    void onUpgradeGiven(BikePart part);
    std::optional<int32_t> shownBikeId_;
    // The out-of-coins dialog's side (game/core/states/MainOutOfCoins.cpp).
    UiRefsDialogOutOfCoins* outOfCoinsDialog() const;
    bool handleOutOfCoinsButton(std::string_view name);
    void updateOutOfCoinsDialog();
    // An advert chosen in the dialog ended: the flow's end for whoever waits on it.
    void endOutOfCoinsFlow();
    std::function<void()> outOfCoinsFlowEnded_;
    bool outOfCoinsAdRunning_ = false;
    // The break's countdown waits while the player is told about the coins a skip lacks.
    bool commercialBreakPaused_ = false;
    void startRewardedAd(RunningAd offer);
    void onAdSucceeded();
    void onAdCancelled();
    void onAdFailed();
    void restoreVolumeAfterAd();
    void showAdOverlay();
    void showCommercialBreakDialog();
    // A skip short of coins; the one place the out-of-coins dialog joins the break.
    void commercialBreakShortOfCoins(int missingCoins);
    bool commercialBreakAdRunning_ = false;
    bool offerCommercialBreak(double minGap);
};

}  // namespace Trelvex
