// The "Tap to start" panel stands clear of the bike and the rider at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Bike.h"
#include "game/level/Cameraman2D.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// Smallest upright box around the points added. It starts inside out, so the first point sets all
// four sides. lowest() is needed for the upper sides because min() of a float is a tiny positive
// number. A box without points overlaps nothing.
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    void add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Strict comparisons, so boxes that only touch do not overlap: 0..10 and 10..20 fail at 10 <
    // 10.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

TEST(StartPanelPlace, ClearOfTheBikeAndRiderAtEveryShape) {
    GameRig rig;
    rig.startRide();
    engine::Camera* camera = rig.main().cameraman()->gameObject().getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    struct Shape {
        int width, height;
    };
    for (const Shape s : {Shape{1280, 720}, Shape{1024, 768}, Shape{720, 1280}, Shape{390, 844}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // Canvases and camera must get the same size, since the panel is placed through the one
        // and the rider through the other, and both boxes are compared in screen pixels.
        for (engine::Canvas* c : rig.world().findObjectsOfType<engine::Canvas>(true)) {
            c->setScreenSize(s.width, s.height);
        }
        camera->setScreenSize(s.width, s.height);
        // Lets the game run on with the new size before any position is read.
        rig.frames(3);
        ASSERT_FALSE(rig.main().gameFirstTapHappened());
        engine::GameObject* start = rig.world().findByName("InGameStartLevelBtn", false);
        ASSERT_NE(start, nullptr) << "the start panel is up";
        const engine::Canvas* canvas = start->getComponent<engine::RectTransform>()->canvas();
        // Applied from right to left: from the panel's own coordinates to the canvas, then to the
        // screen.
        const engine::Affine2 toScreen = canvas->canvasToScreen() * engine::uiLocalToCanvas(*start);
        const engine::Rect r = engine::uiRectOf(*start);
        Box panel;
        for (const engine::Vec2 corner :
             {engine::Vec2{r.x, r.y}, engine::Vec2{r.xMax(), r.yMax()}, engine::Vec2{r.x, r.yMax()},
              engine::Vec2{r.xMax(), r.y}}) {
            const engine::Vec2 p = toScreen.apply(corner);
            panel.add(p.x, p.y);
        }
        Box rider;
        const engine::GameObject* root = rig.run().bike()->gameObject().parent();
        ASSERT_NE(root, nullptr);
        for (const engine::SpriteRenderer* sprite :
             root->getComponentsInChildren<engine::SpriteRenderer>(false)) {
            const engine::Rect w = sprite->worldBounds();
            // Two opposite corners are enough for upright bounds; add() sorts them whichever way
            // the axes point.
            for (const engine::Vec2 corner :
                 {engine::Vec2{w.x, w.y}, engine::Vec2{w.xMax(), w.yMax()}}) {
                const engine::Vec3 p = camera->worldToScreen({corner.x, corner.y, 0.0f});
                rider.add(p.x, p.y);
            }
        }
        // Without a visible sprite the box would still be inside out and the overlap check would
        // pass on nothing.
        ASSERT_LT(rider.x0, rider.x1);
        EXPECT_FALSE(panel.overlaps(rider))
            << "panel " << panel.x0 << ".." << panel.x1 << " x " << panel.y0 << ".." << panel.y1
            << ", bike and rider " << rider.x0 << ".." << rider.x1 << " x " << rider.y0 << ".."
            << rider.y1;
    }
}

}  // namespace
}  // namespace Trelvex::testing
