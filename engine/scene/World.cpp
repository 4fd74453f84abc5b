/*
 * Runs the life cycle of components and owns the scenes. A component is registered into a slot,
 * woken and enabled once its object is active and no batch is open, started by runStarts, and then
 * reached by the three phase passes while it stays live. Destroy requests and unloads queue up
 * until flushDestroys, which runs the callbacks, frees the memory and closes gaps in the slot
 * table. Callbacks can re-enter this code, so flags are set before calls, and handles stand in for
 * pointers that may die.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/ScenePath.h"

namespace engine {

World::World(std::string mainSceneName) {
    // The main scene takes index 0, which mainScene() and the check in unloadScene rely on.
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(mainSceneName)));
}

World::~World() {
    // Components get their OnDisable/OnDestroy as on any other destroy, newest scene first.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        // Runs callbacks but frees nothing itself; the scenes go in the loop below, once all of
        // them have been torn down.
        for (std::size_t i = 0; i < (*it)->roots_.size(); ++i) tearDown(*(*it)->roots_[i]);
    }
    while (!scenes_.empty()) scenes_.pop_back();
}

// --- scenes ---

Scene& World::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *scenes_.back();
}

Scene* World::loadScene(std::string name) {
    if (!sceneLoader_)
        return nullptr;
    Scene* scene = nullptr;
    bool ok = false;
    {
        // Closes at the end of this block, after a failed scene has been erased, so the handles it
        // queued are empty by then. On success this is where Awake runs, unless an outer batch is
        // still open.
        CreationBatch batch(*this);
        scene = &createScene(std::move(name));
        ok = sceneLoader_(*scene);
        if (!ok) {
            // Nothing of a failed load may wake up: tear it down before the batch closes.
            for (auto& root : scene->roots_) tearDown(*root);
            // Looked up by address because the loader may have added scenes of its own behind this
            // one.
            auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                   [scene](const auto& s) { return s.get() == scene; });
            scenes_.erase(it);
        }
    }
    return ok ? scene : nullptr;
}

Scene* World::findScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (!s->unloading_ && s->name() == name)
            return s.get();
    }
    return nullptr;
}

bool World::unloadScene(Scene& scene) {
    if (&scene == scenes_.front().get() || scene.unloading_)
        return false;
    // The flag alone hides the scene from findScene and visit; flushDestroys does the rest.
    scene.unloading_ = true;
    unloadPending_ = true;
    return true;
}

bool World::unloadScene(std::string_view name) {
    Scene* s = findScene(name);
    return s && unloadScene(*s);
}

// --- objects ---

GameObject& World::createObject(std::string name, Scene* scene) {
    return (scene ? *scene : mainScene()).createObject(std::move(name));
}

GameObject* World::find(std::string_view path, bool includeInactive) const {
    if (path.empty())
        return nullptr;
    const bool rooted = path.front() == '/';
    auto parts = splitScenePath(rooted ? path.substr(1) : path);
    // "/Root/Child" has become "Root" and "Child" here; "/" leaves one empty part and finds
    // nothing.
    if (parts.empty() || parts.front().empty())
        return nullptr;
    GameObject* found = nullptr;
    if (rooted) {
        for (const auto& s : scenes_) {
            if (s->unloading_)
                continue;
            for (const auto& r : s->roots_) {
                if (r->name() != parts.front())
                    continue;
                // Part 0 was the root's own name, so matching goes on from part 1. A failure moves
                // on to the next root of the same name.
                found = matchScenePath(*r, parts, 1, includeInactive);
                if (found)
                    return found;
            }
        }
        return nullptr;
    }
    // Unrooted: the first part may sit anywhere; inactive parents are walked through so that
    // the activity test applies to the object found only.
    visit(true, [&](GameObject& o) {
        // For "A/B", an A without a matching B leaves found null, so the walk goes on to the next
        // A.
        if (o.name() == parts.front())
            found = matchScenePath(o, parts, 1, includeInactive);
        return found == nullptr;
    });
    return found;
}

GameObject* World::findByName(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    visit(includeInactive, [&](GameObject& o) {
        if (o.name() == name)
            found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::findAllByName(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    visit(includeInactive, [&](GameObject& o) {
        if (o.name() == name)
            out.push_back(&o);
        return true;
    });
    return out;
}

namespace {
bool visitTree(GameObject& o, bool includeInactive,
               const std::function<bool(GameObject&)>& visitor) {
    // Skips the whole subtree, yet returns true: false would end the walk over all scenes.
    if (!includeInactive && !o.activeInHierarchy())
        return true;
    if (!visitor(o))
        return false;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (!visitTree(o.child(i), includeInactive, visitor))
            return false;
    }
    return true;
}
}  // namespace

void World::visit(bool includeInactive, const std::function<bool(GameObject&)>& visitor) const {
    for (const auto& s : scenes_) {
        if (s->unloading_)
            continue;
        for (std::size_t i = 0; i < s->roots_.size(); ++i) {
            if (!visitTree(*s->roots_[i], includeInactive, visitor))
                return;
        }
    }
}

// --- components ---

void World::registerComponent(Component& c) {
    // The slot is the index in components_ and sets the update order. The component is not ready
    // until it is both live and started.
    c.slot_ = components_.size();
    components_.push_back(&c);
    ready_.push_back(0);
    ++componentCount_;
    markPhasesStale();
}

void World::unregisterComponent(Component& c) {
    // The check makes a second call, or one for a component without a slot, do nothing. The entry
    // is nulled rather than erased so that other slots keep their numbers during a pass; compact()
    // closes the gap later.
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        ready_[c.slot_] = 0;
        --componentCount_;
    }
}

void World::activateComponent(Component& c) {
    // Keeps a callback that runs during a teardown from switching its components back on.
    if (c.dying_)
        return;
    if (!c.gameObject_->activeInHierarchy())
        return;
    if (!c.awoken_) {
        if (batchDepth_ > 0) {
            // Held by handle, since the component may be destroyed before the batch closes. It may
            // be queued twice; closeBatch skips one already awake.
            batched_.emplace_back(&c);
            return;
        }
        // Set before the call, so an activation from inside Awake does not run it again.
        c.awoken_ = true;
        c.Awake();
        // Awake may have switched things off.
        if (!c.gameObject_->activeInHierarchy())
            return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        // Puts a component that has started before back into the phase lists. A new one is not
        // ready yet and joins them in runStarts.
        noteReady(c);
        c.OnEnable();
        if (!c.started_)
            needsStart_ = true;
    }
}

void World::deactivateComponent(Component& c) {
    // OnDisable runs just for a live component, so it pairs with an earlier OnEnable.
    if (c.live_) {
        c.live_ = false;
        noteReady(c);
        c.OnDisable();
    }
}

void World::closeBatch() {
    // The depth reaches zero before any Awake runs, so components added by those callbacks are
    // activated at once instead of being queued.
    if (--batchDepth_ > 0)
        return;
    // Awake for the whole batch first, then OnEnable, so every Awake sees its siblings
    // before any of them starts working.
    auto pending = std::move(batched_);
    batched_.clear();
    for (auto& h : pending) {
        Component* c = h.get();
        if (!c || c->awoken_ || !c->gameObject_->activeInHierarchy())
            continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (auto& h : pending) {
        Component* c = h.get();
        // Checks activity and the enabled flag again, because another component's Awake may have
        // changed them.
        if (c && c->awoken_)
            activateComponent(*c);
    }
}

// --- destruction ---

void World::destroy(GameObject& object) {
    if (object.destroyRequested_)
        return;
    object.destroyRequested_ = true;
    // If the object is freed sooner by other means, the handle goes empty and the flush passes
    // over it.
    pendingObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    pendingComponents_.emplace_back(&component);
}

void World::markDying(GameObject& object) {
    for (auto& c : object.components_) c->dying_ = true;
    for (auto& child : object.children_) markDying(*child);
}

// One walk serves both passes, parents before children: OnDisable when destroying is false,
// OnDestroy when it is true. The size is read again at each step because callbacks may add
// components or children.
void World::tearDownCallbacks(GameObject& object, bool destroying) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (destroying) {
            c.destroyRequested_ = true;
            c.dying_ = true;
            if (c.awoken_) {
                c.awoken_ = false;  // OnDestroy once
                c.OnDestroy();
            }
        } else {
            deactivateComponent(c);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        tearDownCallbacks(*object.children_[i], destroying);
    }
}

void World::tearDown(GameObject& object) {
    object.destroyRequested_ = true;
    // The whole subtree is marked before the first callback, and OnDisable has gone through all of
    // it before the first OnDestroy. The second pass sets the marks again, which covers components
    // added in between.
    markDying(object);
    tearDownCallbacks(object, false);
    tearDownCallbacks(object, true);
}

void World::tearDown(Component& c) {
    c.destroyRequested_ = true;
    c.dying_ = true;
    deactivateComponent(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
}

void World::destroyImmediate(GameObject& object) {
    // Callbacks may free the object themselves; the guard tells, and the reference must not be
    // touched after that.
    Handle<GameObject> guard(&object);
    tearDown(object);
    if (!guard)
        return;  // a callback destroyed it already
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&object](const auto& p) { return p.get() == &object; });
    if (it == list.end())
        return;
    // Taken out of the list before it is freed, so the list is already in order when destructors
    // run.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void World::destroyImmediate(Component& component) {
    Handle<Component> guard(&component);
    tearDown(component);
    if (!guard)
        return;
    GameObject& o = *component.gameObject_;
    // Must come before the release, or components_ would keep a pointer to freed memory.
    unregisterComponent(component);
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&component](const auto& p) { return p.get() == &component; });
    if (it == o.components_.end())
        return;
    std::unique_ptr<Component> owned = std::move(*it);
    o.components_.erase(it);
    owned.reset();
}

void World::flushDestroys() {
    // OnDestroy may ask for more destroys; those go in the same flush.
    for (int round = 0; round < 16 && (!pendingComponents_.empty() || !pendingObjects_.empty());
         ++round) {
        // Moved to a local list because callbacks add to the member while this one is walked. A
        // destroy asked for in round 1 is handled by round 2; whatever is left after 16 rounds
        // stays queued for the next flush.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : components) {
            if (Component* c = h.get())
                destroyImmediate(*c);
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects) {
            if (GameObject* o = h.get())
                destroyImmediate(*o);
        }
    }
    if (unloadPending_) {
        unloadPending_ = false;
        for (std::size_t i = 0; i < scenes_.size(); ++i) {
            if (!scenes_[i]->unloading_)
                continue;
            Scene& s = *scenes_[i];
            for (std::size_t r = 0; r < s.roots_.size(); ++r) tearDown(*s.roots_[r]);
        }
        // Memory is freed after the loop, so the teardown of one scene can still reach objects in
        // another that is going too.
        std::erase_if(scenes_, [](const auto& s) { return s->unloading_; });
    }
    compact();
}

void World::compact() {
    // Slots must not move under a running pass. Equal counts mean there are no gaps to close.
    if (iterating_ > 0 || componentCount_ == components_.size())
        return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Keeps the order: A, null, C becomes A in slot 0 and C in slot 1. As out never passes i,
        // nothing unread is overwritten.
        if (Component* c = components_[i]) {
            c->slot_ = out;
            ready_[out] = ready_[i];
            components_[out++] = c;
        }
    }
    components_.resize(out);
    ready_.resize(out);
    // The phase lists still hold the old slot numbers.
    markPhasesStale();
}

// --- phases ---

void World::noteReady(const Component& c) {
    // A component without a valid slot has no ready entry to update.
    if (c.slot_ >= components_.size() || components_[c.slot_] != &c)
        return;
    const unsigned char ready = c.live_ && c.started_ ? 1 : 0;
    if (ready_[c.slot_] == ready)
        return;
    ready_[c.slot_] = ready;
    // The lists hold only the ready ones, in update order, and change in place: one that is
    // switched on during a pass further down the order is still reached by it, as it would
    // be had it been on all along.
    // The idle bit of each list, in the order of phases_.
    constexpr unsigned char idleBits[3] = {Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                           Component::kIdleLateUpdate};
    for (std::size_t p = 0; p < 3; ++p) {
        if ((c.idlePhases_ & idleBits[p]) != 0)
            continue;
        PhaseList& phase = phases_[p];
        // Works because the slots are kept in ascending order.
        const auto at = std::lower_bound(phase.slots.begin(), phase.slots.end(), c.slot_);
        const bool listed = at != phase.slots.end() && *at == c.slot_;
        const auto index = static_cast<std::size_t>(at - phase.slots.begin());
        if (ready != 0 && !listed) {
            phase.slots.insert(at, c.slot_);
            // Keeps a running pass in place. With slots 2, 5, 9 and next at 2 (5 is running),
            // inserting 3 moves next to 3, so 9 still follows; inserting 7 leaves next alone, and
            // 7 runs next.
            if (index < phase.next)
                ++phase.next;
        } else if (ready == 0 && listed) {
            phase.slots.erase(at);
            // If 5 switches itself off in that same list, next drops to 1, where 9 now stands;
            // without this, 9 would be skipped.
            if (index < phase.next)
                --phase.next;
        }
    }
}

void World::markPhasesStale() {
    for (PhaseList& phase : phases_) phase.stale = true;
}

template <class Fn>
void World::forEachLive(PhaseList& phase, unsigned char idleBit, Fn&& fn) {
    // Rebuilt here, before the pass begins, and in slot order, which noteReady's search needs.
    if (phase.stale) {
        phase.stale = false;
        phase.slots.clear();
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (ready_[i] != 0 && (components_[i]->idlePhases_ & idleBit) == 0)
                phase.slots.push_back(i);
        }
    }
    ++iterating_;
    // Components added during the pass start next frame (they are not started yet); removed
    // ones leave a slot that is no longer ready behind.
    const std::size_t outer = phase.next;
    phase.next = 0;
    while (phase.next < phase.slots.size()) {
        // Advanced before the call, so noteReady counts the running component as already passed.
        const std::size_t slot = phase.slots[phase.next++];
        if (ready_[slot] == 0)
            continue;
        Component* c = components_[slot];
        fn(*c);
        // The call may have destroyed c, so its slot is compared before c is read. One that has
        // become idle is dropped by the next rebuild.
        if (components_[slot] == c && (c->idlePhases_ & idleBit) != 0)
            phase.stale = true;
    }
    phase.next = outer;
    --iterating_;
}

void World::runStarts() {
    if (!needsStart_)
        return;
    // Cleared first, so a component enabled by a Start raises it again. One in a later slot is
    // still started by this loop; one in an earlier slot waits for the next call.
    needsStart_ = false;
    ++iterating_;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->started_) {
            // Set before noteReady, which needs it to list the component for the phases.
            c->started_ = true;
            noteReady(*c);
            c->Start();
        }
    }
    --iterating_;
}

void World::fixedUpdate() {
    // The index into phases_ has to agree with the order of idleBits in noteReady.
    forEachLive(phases_[0], Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void World::update() {
    forEachLive(phases_[1], Component::kIdleUpdate, [](Component& c) { c.Update(); });
}

void World::lateUpdate() {
    // Idle bits count per phase: a component idle here can still be in the list for Update.
    forEachLive(phases_[2], Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });
}

}  // namespace engine
