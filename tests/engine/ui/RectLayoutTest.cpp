#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

using testing::UiFixture;

TEST(CanvasScale, MatchesWidthHeightOrBetween) {
    struct Case {
        float w, h, match, expected;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},  // the reference itself
        {960, 540, 0.0f, 0.5f},    // same shape, smaller
        {960, 540, 1.0f, 0.5f},
        {2560, 1080, 0.0f, 4.0f / 3.0f},             // wider: width rules at 0
        {2560, 1080, 1.0f, 1.0f},                    // height rules at 1
        {2560, 1080, 0.5f, std::sqrt(4.0f / 3.0f)},  // geometric blend
        {1080, 1920, 0.5f, std::sqrt((1080.0f / 1920.0f) * (1920.0f / 1080.0f))},  // portrait
        {0, 1080, 0.5f, 1.0f},  // no screen yet: no scaling rather than a division by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canvasScaleFactor(c.w, c.h, 1920, 1080, c.match), c.expected, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
}

TEST(RectLayoutMaths, AnchorsPivotsAndStretching) {
    const Rect parent{0, 0, 1000, 500};
    RectLayout fixed;  // centred 100 x 100
    EXPECT_EQ(fixed.rectInParent(parent), (Rect{450, 200, 100, 100}));

    RectLayout corner;  // top-right corner, pivot on the corner, moved in
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-10, -20};
    corner.sizeDelta = {50, 30};
    EXPECT_EQ(corner.rectInParent(parent), (Rect{940, 450, 50, 30}));

    RectLayout stretch;  // full width, bottom quarter, with 10-unit margins
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 0.25f};
    stretch.pivot = {0.5f, 0};
    stretch.sizeDelta = {-20, -20};
    stretch.anchoredPosition = {0, 10};
    EXPECT_EQ(stretch.rectInParent(parent), (Rect{10, 10, 980, 105}));
    EXPECT_EQ(stretch.localRect(parent), (Rect{-490, 0, 980, 105}));
}

TEST_F(UiFixture, NestedElementsLandOnScreenThroughScalesAndRotation) {
    // A panel in the top-right quarter of the canvas, scaled by 2 about its centre...
    GameObject& panel = canvasObject->createChild("Panel");
    auto& prt = panel.addComponent<RectTransform>();
    prt.anchorMin = {0.5f, 0.5f};
    prt.anchorMax = {1, 1};
    prt.sizeDelta = {0, 0};
    panel.transform().setLocalScale({2, 2, 1});
    // ...holding a 100 x 50 child at its bottom-left corner.
    GameObject& child = box(panel, "Child", {0, 0, 100, 50});
    const auto corners = child.getComponent<RectTransform>()->screenCorners();
    // Panel: 960 x 540 canvas units centred on (1440, 810); scaled x2 its bottom-left is at
    // (1440 - 960, 810 - 540) = (480, 270) canvas units = (240, 135) pixels.
    EXPECT_NEAR(corners[0].x, 240, 1e-3f);
    EXPECT_NEAR(corners[0].y, 135, 1e-3f);
    // The child is 100 x 50 units, doubled by the panel, halved by the canvas scale.
    EXPECT_NEAR(corners[2].x, 340, 1e-3f);
    EXPECT_NEAR(corners[2].y, 185, 1e-3f);

    // A quarter turn of the child about its pivot (its bottom-left corner).
    child.transform().setLocalEulerZ(90);
    const auto turned = child.getComponent<RectTransform>()->screenCorners();
    EXPECT_NEAR(turned[3].x, 240, 1e-3f);  // bottom-right corner now points up
    EXPECT_NEAR(turned[3].y, 235, 1e-3f);

    // Dragging by screen pixels moves the anchored position by parent units.
    child.transform().setLocalEulerZ(0);
    auto* crt = child.getComponent<RectTransform>();
    crt->moveByScreenDelta({10, -5});
    EXPECT_NEAR(crt->anchoredPosition.x, 10, 1e-3f);  // 10 px = 20 canvas units / 2
    EXPECT_NEAR(crt->anchoredPosition.y, -5, 1e-3f);
    Vec2 local;
    ASSERT_TRUE(crt->screenToLocal({250, 130}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);  // (250, 130) is the moved bottom-left corner
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

}  // namespace
}  // namespace engine
