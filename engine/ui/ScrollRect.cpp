/*
 * Scrolls by changing the content's anchoredPosition, which is driven by a drag, a timed snap or a
 * glide. A drag measures the velocity, and the release leaves it to tick or, when slow, starts a
 * snap at once. tick runs a snap ahead of any glide, and a glide that has slowed enough can start
 * a snap itself. Drags and glides go through clampOffset, which with snapping on takes its limits
 * from the same child positions that snaps aim for.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 30.0f;  // content units per second

Vec2 lerp2(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ScrollRect::onBeginDrag(const PointerEvent& event) {
    (void)event;
    // A new drag takes over from a running snap or glide; the interrupted snap does not call
    // onSnapped.
    dragging_ = true;
    snapping_ = false;
    velocity_ = {};
    lastDragTime_ = time().unscaledTime();
}

void ScrollRect::onDrag(const PointerEvent& event) {
    RectTransform* c = content.get();
    if (!c || !dragging_)
        return;
    const Vec2 before = c->anchoredPosition;
    // The move is made in full only to convert it to content units. The locked axis is then
    // dropped and the position is set again from `before`.
    c->moveByScreenDelta(event.delta);
    Vec2 d = c->anchoredPosition - before;
    if (!horizontal)
        d.x = 0;
    if (!vertical)
        d.y = 0;
    c->anchoredPosition = clampOffset(before + d);
    const double now = time().unscaledTime();
    const float dt = static_cast<float>(now - lastDragTime_);
    // Events at the same time would divide by zero, so they leave the velocity alone. Blending by
    // half smooths jitter: from rest, a steady 1000 reads as 500, 750, 875.
    if (dt > 1e-4f)
        velocity_ = lerp2(velocity_, d / dt, 0.5f);
    lastDragTime_ = now;
}

void ScrollRect::onEndDrag(const PointerEvent& event) {
    (void)event;
    dragging_ = false;
    // A faster release keeps its velocity, and tick carries the glide on.
    if (velocity_.length() < kStopSpeed) {
        velocity_ = {};
        if (snapToChildren)
            startSnap();
    }
}

void ScrollRect::Update() {
    tick(time().unscaledDeltaTime());
}

void ScrollRect::tick(float dt) {
    RectTransform* c = content.get();
    if (!c || dragging_ || dt <= 0.0f)
        return;
    if (snapping_) {
        snapTime_ += dt;
        // The lower bound keeps a snapSeconds of zero from dividing by zero. The easing starts
        // fast and ends slowly: at half the time, three quarters of the way is done.
        const float t = std::min(1.0f, snapTime_ / std::max(snapSeconds, 1e-3f));
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        c->anchoredPosition = lerp2(snapFrom_, snapTo_, eased);
        if (t >= 1.0f) {
            // Cleared before the callback, so that onSnapped may start another scroll without
            // having it cancelled here.
            snapping_ = false;
            if (onSnapped && snapIndex_ >= 0)
                onSnapped(snapIndex_);
        }
        return;
    }
    if (velocity_.length() <= 0.0f)
        return;
    const Vec2 wanted = c->anchoredPosition + velocity_ * dt;
    const Vec2 got = clampOffset(wanted);
    // A difference means the clamp stopped this axis at an edge; the other axis glides on.
    if (got.x != wanted.x)
        velocity_.x = 0;
    if (got.y != wanted.y)
        velocity_.y = 0;
    c->anchoredPosition = got;
    // Raising to the power of dt makes the slowing independent of the frame rate: at 0.135, a
    // speed of 1000 becomes 135 after one second, however many ticks that took.
    velocity_ = velocity_ * std::pow(std::clamp(deceleration, 0.0f, 1.0f), dt);
    // Also reached when an edge has just stopped the glide, so snapping still follows.
    if (velocity_.length() < kStopSpeed) {
        velocity_ = {};
        if (snapToChildren)
            startSnap();
    }
}

// Takes the content as a direct child of this element. The child's centre is mapped into the view,
// and the distance left to the view's centre is added to the current position: content at -100
// with the child's centre 250 right of the middle gives -350. The result is not clamped.
Vec2 ScrollRect::anchoredForChild(int index) const {
    RectTransform* c = content.get();
    if (!c || index < 0 || static_cast<size_t>(index) >= c->gameObject().childCount())
        return {};
    const Rect view = uiRectOf(gameObject());
    const Rect contentRect = c->localRect(view);
    const GameObject& child = c->gameObject().child(static_cast<size_t>(index));
    Vec2 centre = contentRect.center();
    // A child without a RectTransform takes on the content's rectangle, so the content's centre
    // stands for it.
    if (const RectTransform* crt = child.getComponent<RectTransform>())
        centre = crt->localToParent(contentRect).apply(crt->localRect(contentRect).center());
    const Affine2 contentToView = c->localToParent(view);
    const Vec2 inView = contentToView.apply(centre);
    return c->anchoredPosition + (view.center() - inView);
}

int ScrollRect::nearestChild() const {
    RectTransform* c = content.get();
    if (!c)
        return -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < c->gameObject().childCount(); ++i) {
        if (!c->gameObject().child(i).activeSelf())
            continue;
        const float d = (anchoredForChild(static_cast<int>(i)) - c->anchoredPosition).length();
        // The strict comparison lets the lower index win when two children are equally near.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void ScrollRect::startSnap() {
    const int index = nearestChild();
    if (index >= 0)
        scrollToChild(index);
}

void ScrollRect::scrollToChild(int index, bool immediately) {
    RectTransform* c = content.get();
    if (!c || index < 0 || static_cast<size_t>(index) >= c->gameObject().childCount())
        return;
    snapIndex_ = index;
    velocity_ = {};
    if (immediately) {
        c->anchoredPosition = anchoredForChild(index);
        // The state is settled before the callback, which may itself start a new scroll.
        snapping_ = false;
        if (onSnapped)
            onSnapped(index);
        return;
    }
    // Starting from the current position lets a new scroll take over from a running one without a
    // jump. The target is fixed now and does not follow later layout changes.
    snapFrom_ = c->anchoredPosition;
    snapTo_ = anchoredForChild(index);
    snapTime_ = 0.0f;
    snapping_ = true;
}

void ScrollRect::scrollToElement(const RectTransform& element, bool immediately) {
    RectTransform* c = content.get();
    if (!c)
        return;
    const Affine2 canvasToView = uiLocalToCanvas(gameObject()).inverse();
    // Going through canvas space lets the element sit at any depth inside the content.
    const Vec2 centre =
        canvasToView.apply(uiLocalToCanvas(element.gameObject()).apply(element.rect().center()));
    Vec2 shift = uiRectOf(gameObject()).center() - centre;
    if (!horizontal)
        shift.x = 0;
    if (!vertical)
        shift.y = 0;
    const Vec2 target = clampOffset(c->anchoredPosition + shift);
    velocity_ = {};
    // No child index belongs to this target, so onSnapped is not called at its end.
    snapIndex_ = -1;
    if (immediately) {
        c->anchoredPosition = target;
        snapping_ = false;
        return;
    }
    snapFrom_ = c->anchoredPosition;
    snapTo_ = target;
    snapTime_ = 0.0f;
    snapping_ = true;
}

Vec2 ScrollRect::clampOffset(Vec2 a) const {
    RectTransform* c = content.get();
    if (!c)
        return a;
    const size_t n = c->gameObject().childCount();
    if (snapToChildren && n > 0) {
        // Any child may be centred, the first and the last included.
        const Vec2 first = anchoredForChild(0), last = anchoredForChild(static_cast<int>(n - 1));
        // Offsets usually fall as the index rises, for example 0 for the first child and -600 for
        // the last, and std::clamp needs its lower bound first.
        a.x = std::clamp(a.x, std::min(first.x, last.x), std::max(first.x, last.x));
        a.y = std::clamp(a.y, std::min(first.y, last.y), std::max(first.y, last.y));
        return a;
    }
    // Otherwise the content covers the view where it is large enough, and otherwise keeps to
    // the left / top edge.
    const Rect view = uiRectOf(gameObject());
    // A copy tries out the offset without moving the real content.
    RectLayout probe = *c;
    probe.anchoredPosition = a;
    // localRect leaves the scale out, so it is applied here about the pivot. Rotation is not taken
    // into account.
    const Rect r =
        boundsOf(Affine2::scaling({c->transform().localScale().x, c->transform().localScale().y}),
                 probe.localRect(view));
    const Vec2 pivot = probe.pivotInParent(view);
    const Rect placed{pivot.x + r.x, pivot.y + r.y, r.width, r.height};
    if (horizontal) {
        // Content wider than the view can leave a gap on one side at most, so only one correction
        // applies. For a view from -200 to 200, content 600 wide placed at -150 moves left by 50.
        if (placed.width > view.width) {
            if (placed.x > view.x)
                a.x -= placed.x - view.x;
            if (placed.xMax() < view.xMax())
                a.x += view.xMax() - placed.xMax();
        } else {
            a.x -= placed.x - view.x;
        }
    }
    if (vertical) {
        if (placed.height > view.height) {
            if (placed.y > view.y)
                a.y -= placed.y - view.y;
            if (placed.yMax() < view.yMax())
                a.y += view.yMax() - placed.yMax();
        } else {
            // With y up, yMax is the top edge, so short content is lined up there.
            a.y += view.yMax() - placed.yMax();
        }
    }
    return a;
}

}  // namespace engine
