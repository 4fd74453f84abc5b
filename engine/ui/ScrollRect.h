#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Scrolls `content` inside this element's rectangle by dragging (put a RectMask beside it to
// clip). After a release the content glides on and slows down, then, with snapping on,
// settles on the child of the content nearest the centre. Runs on unscaled time so lists
// scroll in a paused game.
class ScrollRect final : public Component, public IDragHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool snapToChildren = false;
    float deceleration = 0.135f;  // share of the speed kept after one second
    float snapSeconds = 0.25f;
    std::function<void(int index)> onSnapped;  // after settling on a child

    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void Update() override;

    // Centres the child of the content with that index (at once, or gliding there).
    void scrollToChild(int index, bool immediately = false);
    // Centres any element inside the content (a button in a panel of the list) as far as the
    // content's edges allow, at once or gliding there.
    void scrollToElement(const RectTransform& element, bool immediately = false);
    // The content's speed in canvas units per second (while dragged or gliding).
    Vec2 velocity() const { return velocity_; }
    // The child of the content whose centre is nearest this element's centre; -1 if none.
    int nearestChild() const;
    bool isDragging() const { return dragging_; }
    bool isMoving() const { return dragging_ || snapping_ || velocity_.length() > 1.0f; }

    // Advances gliding and snapping by dt seconds (Update calls it with unscaled time).
    void tick(float dt);

private:
    Vec2 clampOffset(Vec2 anchored) const;
    // Where the content's anchored position must be for a child to sit in the centre.
    Vec2 anchoredForChild(int index) const;
    void startSnap();

    bool dragging_ = false;
    bool snapping_ = false;
    int snapIndex_ = -1;
    Vec2 velocity_;  // content units per second
    Vec2 snapFrom_, snapTo_;
    float snapTime_ = 0.0f;
    double lastDragTime_ = 0.0;
};

}  // namespace engine
