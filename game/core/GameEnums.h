#pragma once
#include <cstdint>
#include <string_view>

// The small enumerations that the controller shares with the rest of the game. Their numbers
// are stored in saves and preferences, so they never change.
namespace Trelvex {

enum class State : int32_t {
    None = 0,
    Init = 1,
    Menu = 2,
    Reset = 3,
    LoadLevel = 4,
    Game = 5,
    LevelFinished = 6,
    GameOver = 7,
    Watch = 8,
    GameRewind = 9,
};

// What the selected level is ridden (or watched) against.
enum class HighscoreType : int32_t {
    TimeLocal = 0,
    TimeCompetition = 1,
    TimeGlobal = 2,  // watch mode
    Event = 3,
    EventTop = 4,  // watch mode
};

// The screen the menu opens on.
enum class MenuScreen : int32_t {
    Main = 0,
    SinglePlayer = 1,
    CrazyLevels = 2,
    Events = 3,
};

enum class GameRewindMode : int32_t {
    None = 0,
    Backward = 2,
    Stop = 3,
    Forward = 4,
    Play = 5,
    CountDown = 6,
};

// How the next rewind is paid.
enum class RewindTimeFor : int32_t {
    Ads = 1,
    Coins = 2,
};

// The advert that is being shown.
enum class RunningAd : int32_t {
    None = 0,
    RewardedMainMenu = 1,
    AutoAd = 2,
    WatchHighscoreAd = 3,
    AutoAdOnMenuEnter = 4,
    RewindTime = 5,
    WatchAllHighscoresAd = 6,
    WatchAllEventHighscoresAd = 7,
    UpgradeTires = 8,
    UpgradeEngine = 9,
    UpgradeSuspension = 10,
    UpgradeExhaust = 11,
};

enum class ControlScheme : int32_t {
    TiltToRotate = 0,
    DragToRotate = 1,
    Buttons1 = 2,
    Buttons2 = 3,
    RotateAutomatically = 4,
    ButtonsSeparate = 5,
    ButtonsInverted = 6,
};

// The name of a state as the debug log writes it.
constexpr std::string_view stateName(State state) {
    switch (state) {
        case State::None:
            return "None";
        case State::Init:
            return "Init";
        case State::Menu:
            return "Menu";
        case State::Reset:
            return "Reset";
        case State::LoadLevel:
            return "LoadLevel";
        case State::Game:
            return "Game";
        case State::LevelFinished:
            return "LevelFinished";
        case State::GameOver:
            return "GameOver";
        case State::Watch:
            return "Watch";
        case State::GameRewind:
            return "GameRewind";
    }
    return "?";
}

}  // namespace Trelvex
