#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Callbacks for presses, releases and submits of its object, for code that wants more than a
// button's name.
class EventTrigger final : public Component, public IPointerHandler, public ISubmitHandler {
public:
    std::vector<std::function<void(const PointerEvent&)>> pointerDown;
    std::vector<std::function<void(const PointerEvent&)>> pointerUp;
    std::vector<std::function<void(EventSystem&)>> submit;

    void onPointerDown(const PointerEvent& event) override {
        for (auto& f : pointerDown) f(event);
    }
    void onPointerUp(const PointerEvent& event) override {
        for (auto& f : pointerUp) f(event);
    }
    void onSubmit(EventSystem& system) override {
        for (auto& f : submit) f(system);
    }
};

}  // namespace engine
