/*
 * Forwards presses and releases on the event triggers below one object to the IUiInputReceiver
 * components of chosen objects. Awake hooks the handlers in; a press goes through pointerDown,
 * which settles which element to report and remembers it with its position, and a release goes
 * through reportUp, which reports what was remembered. Releases therefore depend on the press
 * before them, and a refused press silences its release too.
 */
#include "game/input/InputUiManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "game/input/IUiInputReceiver.h"
#include "game/input/InputController.h"

namespace Trelvex {
namespace {

// How far above the touched element an event trigger is looked for.
constexpr int kTriggerSearchDepth = 4;

// Visits the object itself first and then its children, depth first.
void forEachTrigger(engine::GameObject& object, const auto& fn) {
    for (engine::EventTrigger* trigger : object.getComponents<engine::EventTrigger>()) {
        fn(*trigger);
    }
    for (const auto& child : object.children()) {
        forEachTrigger(*child, fn);
    }
}

}  // namespace

// The handlers are appended and capture this, so a second call would double the reports, and the
// component has to outlive the triggers it hooked. Triggers added later are not covered.
void InputUiManager::Awake() {
    forEachTrigger(gameObject(), [this](engine::EventTrigger& trigger) {
        trigger.pointerDown.emplace_back(
            [this](const engine::PointerEvent& event) { OnPointerDown(event); });
        trigger.pointerUp.emplace_back(
            [this](const engine::PointerEvent& event) { OnPointerUp(event); });
        trigger.submit.emplace_back([this](engine::EventSystem& system) { OnSubmit(system); });
    });
}

void InputUiManager::OnPointerDown(const engine::PointerEvent& event) {
    pointerDown(event.hit, event.pressPosition);
}

void InputUiManager::OnPointerUp(const engine::PointerEvent& event) {
    (void)event;
    // The event is ignored because the finger may have moved to another element since the press.
    reportUp();
}

void InputUiManager::OnSubmit(engine::EventSystem& system) {
    engine::GameObject* selected = system.selected();
    engine::Vec2 position;
    if (selected != nullptr) {
        const engine::Vec3 p = selected->transform().position();
        position = {p.x, p.y};
    }
    // With nothing selected, pointerDown clears the remembered element and reportUp then does
    // nothing.
    pointerDown(selected, position);
    reportUp();
}

void InputUiManager::pointerDown(engine::GameObject* target, engine::Vec2 position) {
    if (target != nullptr && isHitArea(*target) && target->parent() != nullptr) {
        target = target->parent();
    }
    // The element that carries the trigger is the one reported (a label inside a button
    // reports the button).
    engine::GameObject* withTrigger = nullptr;
    engine::GameObject* candidate = target;
    // Looks at the element and up to four ancestors, and the nearest trigger wins: for a label
    // directly inside a button, depth 0 fails and depth 1 finds the button. If none is found, the
    // touched element itself is reported.
    for (int depth = 0; candidate != nullptr && depth <= kTriggerSearchDepth;
         ++depth, candidate = candidate->parent()) {
        if (candidate->getComponent<engine::EventTrigger>() != nullptr) {
            withTrigger = candidate;
            break;
        }
    }
    if (withTrigger != nullptr) {
        target = withTrigger;
    }
    const engine::Button* button =
        target != nullptr ? target->getComponent<engine::Button>() : nullptr;
    if (target == nullptr || (button != nullptr && !button->isInteractable())) {
        // Forgetting the element keeps the coming release from reporting an earlier press.
        lastDownGameObject.reset();
        return;
    }
    lastDownGameObject.reset(target);
    lastDownPosition = position;
    forEachReceiver([&](IUiInputReceiver& r) { r.OnPointerDown(target, position); });
}

void InputUiManager::reportUp() {
    engine::GameObject* target = lastDownGameObject.get();
    if (target == nullptr) {
        return;
    }
    // Copied before the calls, so all receivers get the same position even if one of them sets off
    // a new press.
    const engine::Vec2 position = lastDownPosition;
    forEachReceiver([&](IUiInputReceiver& r) { r.OnPointerUp(target, position); });
}

// References are resolved anew on each report. A missing object is logged and skipped, and the
// remaining ones are still served.
template <class Fn>
void InputUiManager::forEachReceiver(Fn&& fn) {
    for (const auto& reference : receivers) {
        engine::GameObject* object = reference.Value().get();
        if (object == nullptr) {
            engine::Log::warning(
                "InputUiManager.GetScriptsWithInterface() - objectToSearch is null (maybe the "
                "UiManager receiver is missing).");
            continue;
        }
        for (const auto& component : object->components()) {
            // IUiInputReceiver is not derived from the component type, so the cast has to be a
            // dynamic one across the object's bases. Several receivers on one object are all
            // called.
            if (auto* receiver = dynamic_cast<IUiInputReceiver*>(component.get())) {
                fn(*receiver);
            }
        }
    }
}

}  // namespace Trelvex
