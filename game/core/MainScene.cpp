/*
 * Assembles the main scene in code. The component types are registered first, because the layouts
 * instantiated later are made of them; then the controller is created, and the event system and
 * the canvas get it as their button receiver. The layouts go under that canvas, and the dialog and
 * the input objects follow. The boot scene comes before all this and starts the build through a
 * callback.
 */
#include "game/core/MainScene.h"

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/assets/UiTheme.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/bike/RideSetup.h"
#include "game/core/UiRefsDialog.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/input/InputObjects.h"
#include "game/rewind/RewinderForScript.h"
#include "game/ui/ScreenComponentTypes.h"
#include "game/ui/UiRefsLoadingInit.h"

namespace Trelvex {

bool registerMainSceneComponents(engine::ComponentRegistry& registry,
                                 const std::filesystem::path& contentFolder, std::string* error,
                                 std::shared_ptr<const PlayerDecorationInfos> hats) {
    registerRideComponents(registry, hats ? std::move(hats) : loadHatCatalogue(contentFolder));
    std::string why;
    std::optional<engine::UiTheme> theme = loadScreenTheme(contentFolder, &why);
    // The screen components are registered even without a theme, so a failed look costs the icons
    // and colour names but not the screens.
    registerScreenComponents(
        registry, theme ? std::make_shared<const engine::UiTheme>(std::move(*theme)) : nullptr);
    if (!theme && error != nullptr) {
        *error = why;
    }
    return theme.has_value();
}

MainSceneObjects buildMainScene(engine::World& world, MainSetup setup) {
    MainSceneObjects out;
    engine::World::CreationBatch batch(world);

    // Both pointers are taken out here because setup is moved into the controller a few lines
    // below and must not be read after that.
    const engine::InputState* input = setup.input;
    engine::SceneLibrary* library = setup.sceneLibrary;
    engine::GameObject& mainObject = world.createObject("Main");
    out.main = &mainObject.addComponent<Main>(std::move(setup));
    // The ride's clocks and controls wind back with everything else.
    mainObject.addComponent<RewinderForScript>().IRewindableScript.reset(out.main);

    engine::GameObject& events = world.createObject("EventSystem");
    out.events = &events.addComponent<engine::EventSystem>();
    out.events->setButtonReceiver(out.main);

    // The canvas comes from its layout too, for the theme's icons in rich text.
    engine::GameObject* canvasObject =
        library != nullptr ? library->instantiate("MainCanvas", engine::Vec3{}) : nullptr;
    // A missing library, a missing layout and a layout without a Canvas component all end in a
    // bare canvas, so the code below can rely on having one.
    if (canvasObject == nullptr || canvasObject->getComponent<engine::Canvas>() == nullptr) {
        canvasObject = &world.createObject("Canvas");
        canvasObject->addComponent<engine::Canvas>();
    }
    engine::GameObject& canvas = *canvasObject;
    out.canvas = canvas.getComponent<engine::Canvas>();
    out.canvas->setButtonReceiver(out.main);

    if (library != nullptr) {
        for (const char* name : MAIN_SCENE_LAYOUTS) {
            if (!library->hasTemplate(name)) {
                continue;
            }
            // A layout that exists but cannot be built is logged and passed over; the rest of the
            // scene is still made.
            engine::GameObject* screen = library->instantiate(name, canvas);
            if (screen == nullptr) {
                engine::Log::error(std::string("the main scene has no ") + name +
                                   " screen: " + library->lastError());
                continue;
            }
            // The name is a plain character pointer, so it is wrapped in a string_view to compare
            // the text and not the address.
            if (std::string_view(name) == "MenuBackground") {
                out.menuBackground = screen;
            } else if (std::string_view(name) == "DebugConsole") {
                out.main->setDebugConsoleLabel(screen->getComponent<engine::Label>());
            }
        }
    }
    // Searched after the loop, so that a dialog brought in by a layout is found; it stays null
    // when there is none.
    out.dialog = world.findObjectOfType<UiRefsDialog>(true);
    createInputObjects(world, input, &canvas);
    return out;
}

engine::Scene* loadBootScene(engine::SceneLibrary& library, std::function<void()> buildMain) {
    engine::Scene* boot = library.load("Boot");
    if (boot == nullptr) {
        return nullptr;
    }
    engine::World& world = boot->world();
    if (auto* screen = world.findObjectOfType<UiRefsLoadingInit>(true)) {
        // The main scene is built before the boot scene is unloaded. The callback refers to the
        // world itself, which therefore has to outlive the boot screen.
        screen->loadMainScene = [&world, buildMain = std::move(buildMain)] {
            if (buildMain) {
                buildMain();
            }
            world.unloadScene("Boot");
        };
    }
    return boot;
}

}  // namespace Trelvex
