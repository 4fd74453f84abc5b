/*
 * Turns raw pointer, navigation and typing input into calls on the components of UI objects. A
 * press is raycast to the topmost hit, then handed to the nearest object from there upwards with
 * an enabled handler; what was pressed and hit is kept per pointer id until release() ends the
 * press. Moves and releases go to those remembered objects and not to whatever lies under the
 * pointer by then. Submits, typed text and edit keys go to the one selected object, which the
 * pointers share.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// Enabled components of the object implementing T.
template <class T>
std::vector<T*> handlersOn(const GameObject& object) {
    // Returned as a separate list, so a handler that adds a component to the object does not
    // disturb the caller's loop.
    std::vector<T*> out;
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled())
            out.push_back(t);
    return out;
}

// The object, from `start` upwards, that has a T; null when none does.
template <class T>
GameObject* findHandlerObject(GameObject* start) {
    // Disabled handlers don't count, so a press on a child without an enabled one goes to the
    // nearest ancestor that has one.
    for (GameObject* o = start; o; o = o->parent())
        if (!handlersOn<T>(*o).empty())
            return o;
    return nullptr;
}

}  // namespace

std::vector<UiHit> EventSystem::raycastAll(Vec2 screen) const {
    std::vector<UiHit> hits;
    const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(world());
    // Canvases and elements come in draw order; walking both backwards puts the topmost hit first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<UiElement> elements = collectUiElements(**c);
        const Affine2 toScreen = (*c)->canvasToScreen();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->group.blocksRaycasts)
                continue;
            if (e->clip && !e->clip->contains(screen))
                continue;
            for (Graphic* g : e->object->getComponents<Graphic>()) {
                if (!g->raycastTarget || !g->enabled())
                    continue;
                const Affine2 m = toScreen * e->localToCanvas;
                // An element flattened to nothing, such as one with a scale of 0 on an axis, has
                // no inverse and cannot be hit.
                if (m.a * m.d - m.b * m.c == 0.0f)
                    continue;
                // The point is brought into the element's own space, so a rotated or scaled
                // element is tested against its plain rectangle.
                if (!e->rect.contains(m.inverse().apply(screen)))
                    continue;
                hits.push_back({e->object, g, *c});
                // One hit per element is enough, even when several of its graphics are targets.
                break;
            }
        }
    }
    return hits;
}

PointerEvent EventSystem::eventFor(int pointerId, const PointerState& state, Vec2 screen,
                                   GameObject* hit) {
    PointerEvent e;
    e.system = this;
    e.pointerId = pointerId;
    e.position = screen;
    e.pressPosition = state.pressPosition;
    // Movement since the last recorded position, so it is zero for the press itself.
    e.delta = screen - state.lastPosition;
    e.pressed = state.pressed.get();
    e.hit = hit;
    return e;
}

void EventSystem::pointerDown(int pointerId, Vec2 screen) {
    // A second press of a finger that was never released ends the first one.
    if (pointers_.count(pointerId))
        release(pointerId, screen, false);
    const std::vector<UiHit> hits = raycastAll(screen);
    GameObject* hit = hits.empty() ? nullptr : hits.front().object;
    PointerState& state = pointers_[pointerId];
    state.pressPosition = state.lastPosition = screen;
    // Kept apart from the pressed object because a drag looks for its own handler from here: a
    // list can be dragged by a button inside it.
    state.firstHit.reset(hit);
    GameObject* target = findHandlerObject<IPointerHandler>(hit);
    state.pressed.reset(target);
    // A press anywhere but on the text being edited ends the edit.
    if (GameObject* sel = selected_.get(); sel && sel != target)
        for (ITextInputHandler* t : handlersOn<ITextInputHandler>(*sel)) t->endEdit();
    if (!target)
        return;
    const PointerEvent e = eventFor(pointerId, state, screen, hit);
    for (IPointerHandler* h : handlersOn<IPointerHandler>(*target)) h->onPointerDown(e);
}

void EventSystem::pointerMove(int pointerId, Vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    PointerState& state = it->second;
    // Measured from the press and not from the last move, so slow movement adds up. With a
    // threshold of 10, a move of (6, 8) from the press is just enough. Without a drag handler the
    // press never becomes a drag and can still click.
    if (!state.dragging && (screen - state.pressPosition).length() >= dragThreshold) {
        if (GameObject* d = findHandlerObject<IDragHandler>(state.firstHit.get())) {
            state.dragging = true;
            state.dragTarget.reset(d);
            const PointerEvent e = eventFor(pointerId, state, screen, nullptr);
            for (IDragHandler* h : handlersOn<IDragHandler>(*d)) h->onBeginDrag(e);
        }
    }
    // The move that starts the drag also reaches this, so onBeginDrag is followed at once by the
    // first onDrag.
    if (state.dragging) {
        if (GameObject* d = state.dragTarget.get()) {
            const PointerEvent e = eventFor(pointerId, state, screen, nullptr);
            for (IDragHandler* h : handlersOn<IDragHandler>(*d)) h->onDrag(e);
        }
    }
    // Updated after the handlers have run, since eventFor takes the delta from the old position.
    state.lastPosition = screen;
}

void EventSystem::pointerUp(int pointerId, Vec2 screen) {
    release(pointerId, screen, true);
}

void EventSystem::pointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    // A cancel brings no position of its own, so the last known one stands in.
    release(pointerId, it->second.lastPosition, false);
}

void EventSystem::release(int pointerId, Vec2 screen, bool click) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    // A copy, because the entry is erased before any handler runs. A handler that cancels or
    // releases this pointer again then finds nothing to do.
    const PointerState state = it->second;
    pointers_.erase(it);
    const std::vector<UiHit> hits = raycastAll(screen);
    GameObject* hit = hits.empty() ? nullptr : hits.front().object;
    const PointerEvent e = eventFor(pointerId, state, screen, hit);
    if (GameObject* pressed = state.pressed.get()) {
        // The release reaches what was pressed even when it was hidden meanwhile (a screen
        // that closes on the press): the button is let go and takes back its size.
        for (const auto& c : pressed->components())
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->enabled())
                h->onPointerUp(e);
        // The handler is looked up from the new hit just as on the press, so letting go over a
        // child of the pressed object still clicks. A drag never clicks, and neither does a
        // release over empty space.
        if (click && !state.dragging && findHandlerObject<IPointerHandler>(hit) == pressed)
            for (IPointerHandler* h : handlersOn<IPointerHandler>(*pressed)) h->onPointerClick(e);
    }
    if (state.dragging)
        if (GameObject* d = state.dragTarget.get())
            for (IDragHandler* h : handlersOn<IDragHandler>(*d)) h->onEndDrag(e);
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

void EventSystem::setSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object)
        return;
    // Changed before the callbacks, so they already see the new selection, and selecting the same
    // object again from one of them returns early.
    selected_.reset(object);
    if (old)
        for (Selectable* s : old->getComponents<Selectable>()) {
            s->selected_ = false;
            s->onDeselect();
        }
    if (object)
        for (Selectable* s : object->getComponents<Selectable>()) {
            s->selected_ = true;
            s->onSelect();
        }
}

bool EventSystem::move(MoveDirection direction) {
    GameObject* current = selected_.get();
    Selectable* from = current ? current->getComponent<Selectable>() : nullptr;
    // A disabled or inactive selection cannot be a starting point; the selection then stays as it
    // is.
    if (!from || !from->isActiveAndEnabled())
        return false;
    Selectable* next = from->findSelectable(direction);
    if (!next)
        return false;
    setSelected(&next->gameObject());
    return true;
}

bool EventSystem::submit() {
    GameObject* current = selected_.get();
    if (!current || !current->activeInHierarchy())
        return false;
    const auto handlers = handlersOn<ISubmitHandler>(*current);
    for (ISubmitHandler* h : handlers) h->onSubmit(*this);
    // True once a handler was called, even if that handler chose to ignore the submit.
    return !handlers.empty();
}

bool EventSystem::isEditingText() const {
    GameObject* current = selected_.get();
    if (!current)
        return false;
    for (ITextInputHandler* t : handlersOn<ITextInputHandler>(*current))
        if (t->isEditing())
            return true;
    return false;
}

bool EventSystem::textInput(std::string_view utf8) {
    if (!isEditingText())
        return false;
    // The check above guarantees a live selected object here. Each handler is asked again, as one
    // object may carry several and not all need be editing.
    for (ITextInputHandler* t : handlersOn<ITextInputHandler>(*selected_.get()))
        if (t->isEditing())
            t->onTextInput(utf8);
    return true;
}

bool EventSystem::editKey(EditKey key) {
    if (!isEditingText())
        return false;
    for (ITextInputHandler* t : handlersOn<ITextInputHandler>(*selected_.get()))
        if (t->isEditing())
            t->onEditKey(key);
    return true;
}

}  // namespace engine
