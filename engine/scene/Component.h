#pragma once
// Behaviour attached to a GameObject. Override the callbacks you need; the World calls them
// only while the component is enabled and its object is active in the hierarchy (Awake and
// OnDestroy aside, see docs/frame-order.md).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Collider2D;  // defined by the physics layer
class GameObject;
class Transform;
class World;
class Time;

class Component : public Object {
public:
    // The object, world and time are not reachable from a constructor: the component is
    // attached after it is built. Awake is the first place to use them.
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Calls OnEnable/OnDisable when the change alters whether the component is live.
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Sibling components on the same object.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Lifecycle, called by the World.
    virtual void Awake() {}
    virtual void Start() {}
    // A component that does not override one of these is left out of that phase after its
    // first call: levels hold thousands of components, most of them with nothing per frame.
    virtual void Update() { idlePhases_ |= kIdleUpdate; }
    virtual void FixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
    virtual void LateUpdate() { idlePhases_ |= kIdleLateUpdate; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Called by the physics layer after each fixed step for colliders on this object; like the
    // phases, a callback that is not overridden is not called again after its first call (an
    // object touching a trigger hears of it every step, on each of its components).
    virtual void OnTriggerEnter2D(Collider2D& other) {
        (void)other;
        idlePhases_ |= kIdleTriggerEnter;
    }
    virtual void OnTriggerStay2D(Collider2D& other) {
        (void)other;
        idlePhases_ |= kIdleTriggerStay;
    }
    virtual void OnTriggerExit2D(Collider2D& other) {
        (void)other;
        idlePhases_ |= kIdleTriggerExit;
    }
    // False once the callback turned out to be the empty base one.
    bool hearsTriggerEnter() const { return (idlePhases_ & kIdleTriggerEnter) == 0; }
    bool hearsTriggerStay() const { return (idlePhases_ & kIdleTriggerStay) == 0; }
    bool hearsTriggerExit() const { return (idlePhases_ & kIdleTriggerExit) == 0; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Destroy() was called; the component still exists until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    std::size_t slot_ = 0;  // index in the World's update list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyRequested_ = false;
    bool dying_ = false;  // being torn down: no more OnEnable
    static constexpr unsigned char kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4;
    static constexpr unsigned char kIdleTriggerEnter = 8, kIdleTriggerStay = 16,
                                   kIdleTriggerExit = 32;
    unsigned char idlePhases_ = 0;  // phases and callbacks whose call is the empty base one
};

}  // namespace engine

// The template members above are defined with GameObject.
#include "engine/scene/GameObject.h"
