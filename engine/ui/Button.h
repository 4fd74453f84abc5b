#pragma once
#include "engine/scene/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class IButtonReceiver;

// Reports presses and releases by its object's name to the receiver of its canvas (or the
// event system's). A press that was reported is always followed by its release, even when
// the button became non-interactable or the pointer left it in between, so held buttons
// never stick. While held it is squashed a little (pressScale of its own scale), so a touch
// shows where it landed.
class Button final : public Selectable, public IPointerHandler, public ISubmitHandler {
public:
    float pressScale = 0.95f;  // 1: no squash

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onSubmit(EventSystem& system) override;

    int pressCount() const { return presses_; }

private:
    IButtonReceiver* receiver(EventSystem* system) const;
    int presses_ = 0;
    Vec3 releasedScale_;
    Vec3 pressedScale_;
};

}  // namespace engine
