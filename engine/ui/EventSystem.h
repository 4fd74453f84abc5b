#pragma once
#include <map>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;
class IButtonReceiver;

struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Pointers, selection and navigation of the UI. The input layer feeds it pointer presses,
// moves and releases in screen pixels (bottom-left origin, y up) with a pointer id per
// finger; keyboard and controller code calls move() and submit().
class EventSystem final : public Component {
public:
    float dragThreshold = 10.0f;  // pixels a press moves before it becomes a drag

    // The receiver of buttons whose canvases have none. Not owned.
    void setButtonReceiver(IButtonReceiver* receiver) { receiver_ = receiver; }
    IButtonReceiver* buttonReceiver() const { return receiver_; }

    // Every raycast target under the point, topmost (drawn last) first.
    std::vector<UiHit> raycastAll(Vec2 screen) const;
    bool isPointerOverUi(Vec2 screen) const { return !raycastAll(screen).empty(); }

    void pointerDown(int pointerId, Vec2 screen);
    void pointerMove(int pointerId, Vec2 screen);
    void pointerUp(int pointerId, Vec2 screen);
    // The pointer went away (a cancelled touch): releases without a click.
    void pointerCancel(int pointerId);
    size_t pressedPointerCount() const { return pointers_.size(); }
    // The object that received the press of a pointer, or null.
    GameObject* pressedObject(int pointerId) const;

    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* object);
    // Moves the selection; false when there is nowhere to go.
    bool move(MoveDirection direction);
    // Submits the selected element; false when nothing took it.
    bool submit();

    // Typed text and edit keys for the selected element while it is being edited (a text
    // field); false when nothing is being edited, so the key can act elsewhere (Escape as
    // Cancel).
    bool textInput(std::string_view utf8);
    bool editKey(EditKey key);
    bool isEditingText() const;

private:
    struct PointerState {
        Handle<GameObject> pressed;
        Handle<GameObject> firstHit;
        Handle<GameObject> dragTarget;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };
    PointerEvent eventFor(int pointerId, const PointerState& state, Vec2 screen, GameObject* hit);
    void release(int pointerId, Vec2 screen, bool click);

    IButtonReceiver* receiver_ = nullptr;
    Handle<GameObject> selected_;
    std::map<int, PointerState> pointers_;
};

}  // namespace engine
