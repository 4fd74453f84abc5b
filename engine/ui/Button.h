#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

class IButtonReceiver;

// Reports presses and releases by its object's name to the receiver of its canvas (or the
// event system's). A press that was reported is always followed by its release, even when
// the button became non-interactable or the pointer left it in between, so held buttons
// never stick.
class Button final : public Selectable, public IPointerHandler, public ISubmitHandler {
public:
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onSubmit(EventSystem& system) override;

    int pressCount() const { return presses_; }

private:
    IButtonReceiver* receiver(EventSystem* system) const;
    int presses_ = 0;
};

}  // namespace engine
