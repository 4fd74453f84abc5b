#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/core/Main.h"

namespace engine {
class Canvas;
class ComponentRegistry;
class EventSystem;
class GameObject;
class Scene;
class SceneLibrary;
class World;
}  // namespace engine

namespace Trelvex {

class PlayerDecorationInfos;
class UiRefsDialog;

// The objects of the main scene that the program wires up. Screens are found by type in the
// world (they are under the canvas, most of them hidden).
struct MainSceneObjects {
    Main* main = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    UiRefsDialog* dialog = nullptr;
    // The still backdrop of the menus; shown while a menu is, hidden during a ride.
    engine::GameObject* menuBackground = nullptr;
};

// What the screen layouts of the main scene hold: the UI parts and the screens, with the look
// of contentFolder/ui, and the rider with the hats of `hats` (none: those of contentFolder/hats).
// False, with `error` set, when the look cannot be read (the layouts then refuse their icons
// and colour names).
bool registerMainSceneComponents(engine::ComponentRegistry& registry,
                                 const std::filesystem::path& contentFolder, std::string* error,
                                 std::shared_ptr<const PlayerDecorationInfos> hats = nullptr);

// The screen layouts of the main scene, in drawing order (assets/ui/<name>.json); a layout
// that is not there (a screen of a later part) is left out.
// One name per line, so that screens added side by side merge without conflicts.
// clang-format off
inline constexpr const char* MAIN_SCENE_LAYOUTS[] = {
    "MenuBackground",
    "MenuHeader",
    "MainMenu",
    "Singleplayer",
    "CrazyLevels",
    "InGame",
    "Watch",
    "Events",
    "EventDetails",
    "ManageAccount",
    "Newsletter",
    "StoreBikes",
    "BugReport",
    "StoreDecorations",
    "Controls",
    "Settings",
    "DebugPanel",
    "HandPosture",
    "OutOfCoins",
    "Loading",
    "DialogTerms",
    "Dialog",
    "InterstitialAd",
    "HouseAd",
    "ShortMessage",
    "DebugConsole",
};
// clang-format on

// Builds the main scene "Main": the controller, the event system and the canvas ("MainCanvas",
// 1920 x 1080 reference) with every screen layout instantiated under it through
// setup.sceneLibrary (none: a bare canvas). Buttons report to the controller.
MainSceneObjects buildMainScene(engine::World& world, MainSetup setup);

// Loads the first scene "Boot"; its screen calls `buildMain` once it may, after which the boot
// scene is unloaded. Null when the boot scene cannot be loaded.
engine::Scene* loadBootScene(engine::SceneLibrary& library, std::function<void()> buildMain);

}  // namespace Trelvex
