#pragma once
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformChainStamp.h"

namespace engine {

class Camera;
struct VectorSpriteSheet;

struct WorldDrawContext {
    Painter& painter;
    const Camera& camera;
    Affine2 worldToPixel;
    float pixelsPerUnit = 1.0f;
    const VectorSpriteSheet* icons = nullptr;  // for <sprite=N> in world text
};

// The local space of a transform as a 2D affine map into world space (exact for any chain of
// positions, z rotations and scales).
Affine2 localToWorld2D(const Transform& transform);

// Anything drawn in the world. The render system draws them through each camera sorted by
// sorting layer, then sorting order, then depth (larger z first, it is farther away), then
// their order in the object tree.
class Renderer2D : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void draw(WorldDrawContext& context) = 0;
    // A rough world rectangle for skipping what is off-screen; empty = always draw.
    virtual Rect worldBounds() const { return {}; }
    // Nothing to draw this frame wherever the camera looks (a particle system at rest): left
    // out before culling and sorting, as a level's hundreds of idle emitters are.
    virtual bool drawsNothing() const { return false; }

protected:
    // localToWorld2D of this object, worked out again only after it or a parent moved: the
    // culling asks for it and the drawing again, and most of a level never moves.
    const Affine2& localToWorld() const;

private:
    mutable TransformChainStamp placement_;
    mutable Affine2 localToWorld_;
};

}  // namespace engine
