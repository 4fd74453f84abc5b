/*
 * Asks for the tracking permission on Start and then loads the main scene once, whatever the
 * answer. Both steps can be supplied as callbacks; without them the answer is immediate and the
 * world's own scene loading is used.
 */
#include "game/ui/UiRefsLoadingInit.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Trelvex {

void UiRefsLoadingInit::Start() {
    // The answer may arrive after this screen is gone; the handle then tests false and the members
    // are not touched.
    engine::Handle<engine::GameObject> self(&screenObject());
    auto answered = [this, self](bool granted) {
        (void)granted;  // the answer is the platform's to keep; loading goes on either way
        if (self) {
            loadMain();
        }
    };
    if (requestTrackingPermission) {
        requestTrackingPermission(answered);
    } else {
        answered(true);
    }
}

void UiRefsLoadingInit::loadMain() {
    // A permission step that answers twice still causes a single load.
    if (requested_) {
        return;
    }
    requested_ = true;
    if (loadMainScene) {
        loadMainScene();
        return;
    }
    engine::World& w = world();
    const std::string ownName = screenObject().scene().name();
    w.loadScene("Main");
    if (!ownName.empty()) {
        w.unloadScene(ownName);
    }
}

void UiRefsLoadingInit::Update() {
    if (LoadingIcon) {
        engine::Transform& t = LoadingIcon->transform();
        t.setLocalEulerZ(t.localEulerZ() - ICON_DEGREES_PER_FRAME);
    }
}

}  // namespace Trelvex
