/*
 * Works out the rectangles and transforms of UI objects by recursing up to the root canvas and
 * combining the results on the way down. Rectangles come first, since each object's map to its
 * parent needs the parent's rectangle. Nothing is cached, so results follow changes to anchors or
 * scale at once, but each call walks the tree again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The root canvas of the object's tree, or null.
const Canvas* rootCanvasOf(const GameObject& object) {
    // The walk goes on after a match, so the outermost canvas wins over nested ones.
    const Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>())
            found = c;
    return found;
}

bool isCanvasRoot(const GameObject& object, const Canvas* root) {
    return root && &root->gameObject() == &object;
}

}  // namespace

// Under a canvas 800 wide, a child with anchors 0 and 1, sizeDelta.x of -20 and a centred pivot is
// 780 wide and starts at x = -390. Outside a canvas the rectangle is empty.
Rect uiRectOf(const GameObject& object) {
    const Canvas* root = rootCanvasOf(object);
    if (!root)
        return {};
    if (isCanvasRoot(object, root))
        return root->rect();
    const GameObject* parent = object.parent();
    const Rect parentRect = parent ? uiRectOf(*parent) : root->rect();
    if (const RectTransform* rt = object.getComponent<RectTransform>())
        return rt->localRect(parentRect);
    return parentRect;
}

Affine2 uiLocalToCanvas(const GameObject& object) {
    const Canvas* root = rootCanvasOf(object);
    if (!root || isCanvasRoot(object, root) || !object.parent())
        return {};
    const GameObject& parent = *object.parent();
    const Affine2 parentToCanvas = uiLocalToCanvas(parent);
    // The right-hand map applies first: into the parent's space, then on to the canvas.
    if (const RectTransform* rt = object.getComponent<RectTransform>())
        return parentToCanvas * rt->localToParent(uiRectOf(parent));
    return parentToCanvas;
}

Canvas* RectTransform::canvas() const {
    return const_cast<Canvas*>(rootCanvasOf(gameObject()));
}

Rect RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) {
        const Canvas* c = canvas();
        return c ? c->rect() : Rect{};
    }
    return uiRectOf(*parent);
}

// The rectangle's origin is the pivot, so moving that origin to the pivot's place in the parent
// makes scale and rotation turn about it.
Affine2 RectTransform::localToParent(const Rect& parent) const {
    const Transform& t = transform();
    const Vec3 s = t.localScale();
    return Affine2::trs(pivotInParent(parent), t.localEulerZ(), {s.x, s.y});
}

Affine2 RectTransform::localToCanvas() const {
    return uiLocalToCanvas(gameObject());
}

Affine2 RectTransform::localToScreen() const {
    const Canvas* c = canvas();
    return c ? c->canvasToScreen() * localToCanvas() : localToCanvas();
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    const Affine2 m = localToScreen();
    const Rect r = rect();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}),
            m.apply({r.xMax(), r.y})};
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) const {
    const Affine2 m = localToScreen();
    // A zero determinant means that this element or one of its parents is scaled flat, and `local`
    // is left unchanged.
    if (m.a * m.d - m.b * m.c == 0.0f)
        return false;
    local = m.inverse().apply(screen);
    return true;
}

// Testing in the element's own space makes this exact for rotated elements too.
bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenToLocal(screen, local) && rect().contains(local);
}

void RectTransform::moveByScreenDelta(Vec2 delta) {
    const GameObject* parent = gameObject().parent();
    const Canvas* c = canvas();
    if (!c)
        return;
    // anchoredPosition is measured in the parent's space, so the element's own scale and rotation
    // must stay out of this map.
    Affine2 parentToScreen = c->canvasToScreen();
    if (parent)
        parentToScreen = parentToScreen * uiLocalToCanvas(*parent);
    if (parentToScreen.a * parentToScreen.d - parentToScreen.b * parentToScreen.c == 0.0f)
        return;
    // The distance is converted without the map's translation. At a total scale of 2, a drag of 10
    // pixels moves the element by 5 units.
    anchoredPosition += parentToScreen.inverse().applyVector(delta);
}

}  // namespace engine
