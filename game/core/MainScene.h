#pragma once
#include "game/core/Main.h"

namespace engine {
class Canvas;
class EventSystem;
class World;
}  // namespace engine

namespace Trelvex {

class UiRefsDialog;

// The objects of the main scene that the program wires up.
struct MainSceneObjects {
    Main* main = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    UiRefsDialog* dialog = nullptr;
};

// Builds the main scene "Main": the controller, the event system, the canvas (1920 x 1080
// reference) with its background and the dialog screen (hidden). Buttons report to the
// controller.
MainSceneObjects buildMainScene(engine::World& world, MainSetup setup);

}  // namespace Trelvex
