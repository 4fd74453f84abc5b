#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// An element that keyboard and controller navigation can select.
class Selectable : public Component {
public:
    enum class Navigation { Automatic, Explicit, None };

    bool interactable = true;
    Navigation navigation = Navigation::Automatic;
    // Explicit neighbours (Navigation::Explicit).
    Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    // Its own flag, its groups' flags, active and enabled.
    bool isInteractable() const;
    // Called by the event system when the selection changes.
    virtual void onSelect() {}
    virtual void onDeselect() {}
    bool isSelected() const { return selected_; }

    // The element navigation moves to from here, or null.
    Selectable* findSelectable(MoveDirection direction) const;

private:
    friend class EventSystem;
    bool selected_ = false;
};

}  // namespace engine
