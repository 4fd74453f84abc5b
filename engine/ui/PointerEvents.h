#pragma once
#include "engine/render/Geometry.h"

namespace engine {

class EventSystem;
class GameObject;

// Screen positions are pixels from the bottom-left corner of the output, y up (the cameras'
// screen space).
struct PointerEvent {
    EventSystem* system = nullptr;
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                     // since the previous event of this pointer
    GameObject* pressed = nullptr;  // what received the press
    GameObject* hit = nullptr;      // what is under the pointer now (may be null)
};

// Implemented by components that take pointer presses. The press goes to the first object,
// from the one hit upwards, that has an enabled component implementing this; its release goes
// to the same object wherever the pointer is by then.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) { (void)event; }
    virtual void onPointerUp(const PointerEvent& event) { (void)event; }
    // Released over the object it was pressed on.
    virtual void onPointerClick(const PointerEvent& event) { (void)event; }
};

// Implemented by components that can be dragged; found like the press handler but on its own,
// so a list can scroll under a button pressed inside it.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void onDrag(const PointerEvent& event) = 0;
    virtual void onEndDrag(const PointerEvent& event) { (void)event; }
};

// Keyboard or controller "press" of the selected element.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void onSubmit(EventSystem& system) = 0;
};

enum class MoveDirection { Left, Right, Up, Down };

}  // namespace engine
