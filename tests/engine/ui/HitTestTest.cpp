/*
 * Checks which UI elements lie under a pointer, and in what order, and how canvas groups change
 * alpha, interaction and hits. The tests build small trees of boxes, then compare the names hit at
 * a point, topmost first. Canvas order decides first, then the tree: children lie above their
 * parent and later siblings above earlier ones. Groups and masks can remove elements from that
 * list without changing the elements themselves.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;
using testing::UiFixture;

TEST_F(UiFixture, TopmostDrawnIsHitFirst) {
    GameObject& back = imageBox(*canvasObject, "Back", {0, 0, 400, 400});
    imageBox(back, "BackChild", {100, 100, 100, 100});
    imageBox(*canvasObject, "Front", {150, 150, 400, 400});
    GameObject& label = box(*canvasObject, "Caption", {0, 0, 1000, 1000});
    label.addComponent<Label>();  // labels are not raycast targets by default

    // The point lies in all three images. Front comes first as the later sibling of Back, and
    // BackChild precedes its parent. The caption covers the point too but is not listed.
    EXPECT_EQ(hitNames(screen(160, 160)), (Names{"Front", "BackChild", "Back"}));
    EXPECT_EQ(hitNames(screen(50, 50)), (Names{"Back"}));
    EXPECT_EQ(hitNames(screen(1500, 900)), Names{});

    // A canvas with a higher sorting order is above, whatever the tree order.
    GameObject& overlay = world.createObject("Overlay");
    overlay.addComponent<Canvas>().setScreenSize(960, 540);
    overlay.getComponent<Canvas>()->sortingOrder = 5;
    imageBox(overlay, "Popup", {0, 0, 200, 200});
    EXPECT_EQ(hitNames(screen(160, 160)), (Names{"Popup", "Front", "BackChild", "Back"}));
    // Raises the first canvas above the overlay's 5, so Popup moves from the front of the list to
    // its end.
    canvas->sortingOrder = 10;
    EXPECT_EQ(hitNames(screen(160, 160)), (Names{"Front", "BackChild", "Back", "Popup"}));

    // Inactive objects, disabled graphics and non-targets are skipped; an invisible image
    // still catches the pointer.
    world.findByName("Front")->setActive(false);
    // Turning off the parent as a target does not take its child out of the hits.
    back.getComponent<Image>()->raycastTarget = false;
    world.findByName("BackChild")->getComponent<Image>()->color.a = 0;
    EXPECT_EQ(hitNames(screen(160, 160)), (Names{"BackChild", "Popup"}));
}

TEST_F(UiFixture, GroupsMultiplyAlphaAndChainInteractableUpToIgnoreParents) {
    GameObject& outer = box(*canvasObject, "Outer", {0, 0, 500, 500});
    auto& og = outer.addComponent<CanvasGroup>();
    GameObject& inner = box(outer, "Inner", {0, 0, 500, 500});
    auto& ig = inner.addComponent<CanvasGroup>();
    GameObject& leaf = button(inner, "Leaf", {0, 0, 100, 100});

    // The first five fields are the settings of the two groups; the last two are the state
    // expected at the leaf.
    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable, ignoreParents;
        float alpha;
        bool interactable;
    };
    // Alphas multiply down the tree, 0.5 * 0.5 = 0.25. When the inner group ignores its parents,
    // only its own 0.8 counts, not 0.4. An alpha of 0 leaves the leaf interactable.
    const Case cases[] = {
        {1.0f, 1.0f, true, true, false, 1.0f, true},   {0.5f, 0.5f, true, true, false, 0.25f, true},
        {0.5f, 1.0f, false, true, false, 0.5f, false},  // outer locks the inner
        {0.5f, 0.8f, false, true, true, 0.8f, true},    // unless the inner ignores it
        {1.0f, 1.0f, true, false, true, 1.0f, false},   // its own flag still counts
        {0.0f, 1.0f, true, true, false, 0.0f, true},
    };
    // The same tree serves all cases, so the state has to follow changes to the group fields
    // without a rebuild.
    for (const Case& c : cases) {
        og.alpha = c.outerAlpha;
        ig.alpha = c.innerAlpha;
        og.interactable = c.outerInteractable;
        ig.interactable = c.innerInteractable;
        ig.ignoreParentGroups = c.ignoreParents;
        const UiGroupState s = groupStateOf(leaf);
        EXPECT_NEAR(s.alpha, c.alpha, 1e-6f);
        EXPECT_EQ(s.interactable, c.interactable);
        EXPECT_EQ(leaf.getComponent<Button>()->isInteractable(), c.interactable);
    }
    // A disabled group counts for nothing.
    og.interactable = false;
    // The inner group must listen to its parents again and be unlocked itself; otherwise the
    // result below would not depend on the outer group.
    ig.ignoreParentGroups = false;
    ig.interactable = true;
    og.setEnabled(false);
    EXPECT_TRUE(isInteractableInHierarchy(leaf));
}

TEST_F(UiFixture, GroupsThatDoNotBlockAndMasksLetPointersThrough) {
    imageBox(*canvasObject, "Below", {0, 0, 1000, 1000});
    GameObject& layer = box(*canvasObject, "Layer", {0, 0, 1000, 1000});
    auto& g = layer.addComponent<CanvasGroup>();
    imageBox(layer, "Above", {0, 0, 1000, 1000});
    EXPECT_EQ(hitNames(screen(10, 10)), (Names{"Above", "Below"}));
    // The image stays a raycast target; the group above it takes it out, and the pointer reaches
    // the sibling behind.
    g.blocksRaycasts = false;
    EXPECT_EQ(hitNames(screen(10, 10)), (Names{"Below"}));
    // Restored so that the mask checks below see Above again.
    g.blocksRaycasts = true;

    // A mask of 200 x 200 cuts off the part of its child outside it.
    GameObject& viewport = box(layer, "Viewport", {0, 0, 200, 200});
    viewport.addComponent<RectMask>();
    imageBox(viewport, "Content", {0, 0, 800, 800});
    // Viewport was added after Above, so its content lies on top. Viewport itself has no graphic
    // and is not listed.
    EXPECT_EQ(hitNames(screen(100, 100)), (Names{"Content", "Above", "Below"}));
    // Inside Content's 800 x 800 but outside the mask, so only the elements that are not under the
    // mask remain.
    EXPECT_EQ(hitNames(screen(500, 500)), (Names{"Above", "Below"}));
}

}  // namespace
}  // namespace engine
