#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ParallaxBackground.h"
#include "tests/game/ui/ScreenScene.h"

namespace Trelvex {
namespace {

// The menus' backdrop as the layouts make it: three layers that pan together, the nearer
// sweeping further, none ever showing its edge, at every screen shape.
TEST(MenuBackdrop, LayersPanTogetherTheNearerFurtherAndNeverShowAnEdge) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1024, 768}, Size{2340, 1080}, Size{720, 1280}}) {
        testing::ScreenScene s;
        s.scene.canvas->setScreenSize(size.width, size.height);
        engine::GameObject* backdrop = s.scene.menuBackground;
        ASSERT_NE(backdrop, nullptr);
        auto* parallax = backdrop->getComponent<ParallaxBackground>();
        ASSERT_NE(parallax, nullptr);
        backdrop->setActive(true);
        const engine::Handle<engine::GameObject>* layers[3] = {&parallax->back, &parallax->middle,
                                                               &parallax->front};
        float start[3] = {};
        s.runFrames(1);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(*layers[i]) << i;
            start[i] = (*layers[i])->getComponent<engine::RectTransform>()->anchoredPosition.x;
        }
        float previousSweep = 0.0f;
        for (int second = 0; second < 70; ++second) {  // past both ends of a 30 s pan
            s.runSeconds(1.0);
            const engine::Rect own = backdrop->getComponent<engine::RectTransform>()->rect();
            for (int i = 0; i < 3; ++i) {
                const auto* rt = (*layers[i])->getComponent<engine::RectTransform>();
                const engine::Rect layer = rt->rectInParent(own);
                EXPECT_LE(layer.x, own.x + 0.01f) << size.width << "x" << size.height << " " << i;
                EXPECT_GE(layer.xMax(), own.xMax() - 0.01f)
                    << size.width << "x" << size.height << " " << i;
            }
        }
        // Where the pan is now, each layer has moved in the same direction, the nearer ones
        // further.
        for (int i = 0; i < 3; ++i) {
            const float moved =
                (*layers[i])->getComponent<engine::RectTransform>()->anchoredPosition.x - start[i];
            EXPECT_GT(std::fabs(moved), std::fabs(previousSweep)) << i;
            if (i > 0) {
                EXPECT_EQ(std::signbit(moved), std::signbit(previousSweep)) << i;
            }
            previousSweep = moved;
        }
    }
}

}  // namespace
}  // namespace Trelvex
