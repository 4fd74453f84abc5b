#pragma once
#include <optional>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Canvas;
class GameObject;

// One active object of a canvas tree as it is drawn this frame.
struct UiElement {
    GameObject* object = nullptr;
    Affine2 localToCanvas;
    Rect rect;                 // in the object's own space
    UiGroupState group;        // alpha and flags of the enclosing groups
    std::optional<Rect> clip;  // screen pixels (y up) of the enclosing masks
};

// The active objects of a root canvas in drawing order: parents before children, children in
// sibling order. Hit testing walks the same list backwards, so what is drawn on top is hit
// first.
std::vector<UiElement> collectUiElements(const Canvas& canvas);

// Root canvases that are active and enabled, in drawing order (sorting order, then tree order).
std::vector<Canvas*> rootCanvasesInDrawOrder(const World& world);

}  // namespace engine
