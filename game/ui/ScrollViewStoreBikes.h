#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace Trelvex {

class UiRefsStoreBikesScrollItem;

// The store's horizontal list of bikes, snapping to one at a time. The item nearest the middle
// is full size and opaque; the further an item is from the middle, the smaller and fainter.
// Dragging snaps through the scroll rect; snapTo moves there from outside (the previous and
// next buttons, opening on the shown bike).
class ScrollViewStoreBikes final : public engine::Component {
public:
    engine::Handle<engine::ScrollRect> Scroll;
    std::vector<engine::Handle<UiRefsStoreBikesScrollItem>> Items;

    // Called with the item the list snapped to, by a drag or by snapTo.
    std::function<void(UiRefsStoreBikesScrollItem&)> OnObjectSnapped;
    std::function<void()> OnScrollStart;

    // Centres the item of that index (gliding) and reports it at once; the current target
    // again does nothing.
    void snapTo(int index, bool immediately = false);
    int target() const { return target_; }
    // The index of the item with that bike number; -1 when the list has none.
    int indexOf(int bikeNr) const;

    void Start() override;
    void Update() override;

private:
    void scaleItems();
    int target_ = -1;
    bool wasDragging_ = false;
};

}  // namespace Trelvex
