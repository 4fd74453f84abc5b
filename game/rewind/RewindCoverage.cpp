#include "game/rewind/RewindCoverage.h"

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/rewind/RewinderForRigidBody2D.h"
#include "game/rewind/RewinderForScript.h"
#include "game/rewind/RewinderForTransform.h"

namespace Trelvex {

namespace {

void collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (const auto& child : o.children()) {
        collect(*child, out);
    }
}

bool scriptHasRewinder(const engine::GameObject& o, const engine::Component* script) {
    for (const RewinderForScript* r : o.getComponents<RewinderForScript>()) {
        if (r->IRewindableScript.get() == script) {
            return true;
        }
    }
    return false;
}

}  // namespace

int addMissingRewinders(engine::GameObject& root) {
    std::vector<engine::GameObject*> objects;
    collect(root, objects);
    int added = 0;
    for (engine::GameObject* o : objects) {
        std::vector<engine::Component*> scripts;
        for (const auto& c : o->components()) {
            if (dynamic_cast<IRewindable*>(c.get()) != nullptr && !scriptHasRewinder(*o, c.get())) {
                scripts.push_back(c.get());
            }
        }
        const bool body = o->getComponent<engine::Rigidbody2D>() != nullptr;
        if (body && o->getComponent<RewinderForRigidBody2D>() == nullptr) {
            o->addComponent<RewinderForRigidBody2D>().RecordInertia = true;
            ++added;
        }
        // The exact angle of the body, not the one read back from its placement: a wheel that
        // has turned many times would come back a few hundredths of a degree off.
        for (RewinderForRigidBody2D* r : o->getComponents<RewinderForRigidBody2D>()) {
            r->RecordRotation = true;
        }
        // A trigger or pickup is switched off when taken and on again when wound back.
        if ((body || !scripts.empty()) && o->getComponent<RewinderForTransform>() == nullptr) {
            o->addComponent<RewinderForTransform>();
            ++added;
        }
        for (engine::Component* script : scripts) {
            o->addComponent<RewinderForScript>().IRewindableScript.reset(script);
            ++added;
        }
    }
    return added;
}

}  // namespace Trelvex
