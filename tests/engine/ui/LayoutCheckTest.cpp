#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/AllowOverlap.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using Kind = LayoutProblem::Kind;

struct LayoutCheckTest : testing::UiFixture {
    static std::vector<std::string> describe(const std::vector<LayoutProblem>& problems) {
        std::vector<std::string> out;
        for (const auto& p : problems) out.push_back(p.describe());
        return out;
    }
    static int count(const std::vector<LayoutProblem>& problems, Kind kind) {
        return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                              [kind](const auto& p) { return p.kind == kind; }));
    }
};

TEST_F(LayoutCheckTest, SiblingsThatOverlapAreFoundButParentsChildrenAndMarkedOnesAreNot) {
    GameObject& panel = imageBox(*canvasObject, "Panel", {100, 100, 800, 400});
    button(panel, "PlayBtn", {20, 20, 300, 120});   // inside its parent: fine
    button(panel, "QuitBtn", {300, 20, 300, 120});  // 20 units into PlayBtn
    imageBox(panel, "Badge", {280, 100, 60, 60}).addComponent<AllowOverlap>();
    GameObject& invisible = imageBox(panel, "HitArea", {0, 0, 800, 400});
    invisible.getComponent<Image>()->color.a = 0;  // catches touches, draws nothing

    const auto problems = checkLayout(*canvas, 960, 540);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(describe(problems));
    EXPECT_EQ(problems[0].kind, Kind::Overlap);
    EXPECT_EQ(problems[0].element, "Canvas/Panel/PlayBtn");
    EXPECT_EQ(problems[0].other, "Canvas/Panel/QuitBtn");
    EXPECT_NEAR(problems[0].where.width, 10.0f, 0.01f) << "20 canvas units at scale 0.5";

    // A marked subtree may lie over anything (a lock over a button and its caption).
    GameObject& lock = imageBox(panel, "Lock", {0, 0, 800, 400});
    lock.addComponent<AllowOverlap>().subtree = true;
    imageBox(lock, "LockIcon", {10, 10, 100, 100});
    EXPECT_EQ(checkLayout(*canvas, 960, 540).size(), 1u);
}

TEST_F(LayoutCheckTest, ElementsLeavingTheScreenAreFoundAtTheSizesWhereTheyDo) {
    GameObject& bar = imageBox(*canvasObject, "Bar", {0, 900, 0, 100});
    auto* rect = bar.getComponent<RectTransform>();
    rect->anchorMax = {1, 0};  // spans the width
    GameObject& right = imageBox(*canvasObject, "Fixed", {1700, 0, 200, 200});
    (void)right;
    EXPECT_TRUE(checkLayout(*canvas, 1920, 1080).empty());
    // 4:3 at match 0.5: the canvas is narrower than 1920 units, so a fixed box near the right
    // edge of the reference falls off; the stretched bar does not.
    const auto narrow = checkLayout(*canvas, 1024, 768);
    ASSERT_EQ(narrow.size(), 1u) << ::testing::PrintToString(describe(narrow));
    EXPECT_EQ(narrow[0].kind, Kind::OffScreen);
    EXPECT_EQ(narrow[0].element, "Canvas/Fixed");
    EXPECT_EQ(canvas->screenWidth(), 1024) << "the canvas keeps the size it was checked at";

    // A portrait placement fixes it on tall screens and the landscape one comes back.
    auto& portrait = right.addComponent<PortraitLayout>();
    portrait.portrait = *right.getComponent<RectTransform>();
    portrait.portrait.anchoredPosition = {100, 0};
    EXPECT_TRUE(checkLayout(*canvas, 720, 1280).empty());
    EXPECT_EQ(checkLayout(*canvas, 1024, 768).size(), 1u);
}

TEST_F(LayoutCheckTest, MaskedPartsCountAsFarAsTheyAreSeen) {
    GameObject& list = imageBox(*canvasObject, "List", {100, 100, 400, 200});
    list.addComponent<RectMask>();
    // Scrolled items: one half seen, one far outside the mask and beyond the screen edge.
    imageBox(list, "ItemA", {300, 0, 200, 200});
    imageBox(list, "ItemB", {3000, 0, 200, 200});
    EXPECT_TRUE(checkLayout(*canvas, 960, 540).empty())
        << ::testing::PrintToString(describe(checkLayout(*canvas, 960, 540)));
}

TEST_F(LayoutCheckTest, TextThatDoesNotFitItsRectangleIsReportedWithAMeasurer) {
    auto renderer = SdlRenderer::createHeadless(64, 64);
    ASSERT_TRUE(renderer);
    GameObject& caption = box(*canvasObject, "Caption", {100, 100, 300, 60});
    auto& label = caption.addComponent<Label>();
    label.fontSize = 40;
    label.wrap = false;
    label.setText("A caption far too long for its box");
    LayoutCheckOptions options;
    EXPECT_TRUE(checkLayout(*canvas, 960, 540, options).empty()) << "not measured without one";
    options.measurer = renderer.get();
    const auto problems = checkLayout(*canvas, 960, 540, options);
    ASSERT_EQ(count(problems, Kind::TextOverflow), 1)
        << ::testing::PrintToString(describe(problems));
    label.setText("Fits");
    EXPECT_TRUE(checkLayout(*canvas, 960, 540, options).empty());
}

TEST_F(LayoutCheckTest, ControlsAndTheFirstItemOfAListWhereItRestsKeepToTheSafeArea) {
    // 3 % of 540 px is 16.2 px: 32.4 canvas units at scale 0.5.
    LayoutCheckOptions options;
    options.safeMarginFraction = 0.03f;
    button(*canvasObject, "EdgeBtn", {20, 200, 200, 100});
    button(*canvasObject, "InnerBtn", {40, 400, 200, 100});
    imageBox(*canvasObject, "Backdrop", {0, 0, 300, 100});  // drawn, but nothing to press
    GameObject& list = imageBox(*canvasObject, "List", {400, 100, 1000, 600});
    list.addComponent<RectMask>();
    GameObject& items = box(list, "Items", {0, 0, 3000, 600});
    auto& scroll = list.addComponent<ScrollRect>();
    scroll.content.reset(items.getComponent<RectTransform>());
    button(items, "FirstItem", {0, 0, 500, 600});
    button(items, "LastItem", {2500, 0, 500, 600});  // far out of the view: a list may hold more

    EXPECT_TRUE(checkLayout(*canvas, 960, 540).empty()) << "not checked without a margin";
    auto problems = checkLayout(*canvas, 960, 540, options);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(describe(problems));
    EXPECT_EQ(problems[0].kind, Kind::OutsideSafeArea);
    EXPECT_EQ(problems[0].element, "Canvas/EdgeBtn");

    // Scrolled so that its first item is cut by the view: the list rests in the wrong place.
    items.getComponent<RectTransform>()->anchoredPosition.x = -200;
    problems = checkLayout(*canvas, 960, 540, options);
    ASSERT_EQ(count(problems, Kind::OutsideSafeArea), 2)
        << ::testing::PrintToString(describe(problems));
    EXPECT_EQ(problems[1].element, "Canvas/List/Items/FirstItem");
    options.firstListItems = false;
    EXPECT_EQ(count(checkLayout(*canvas, 960, 540, options), Kind::OutsideSafeArea), 1);
}

TEST_F(LayoutCheckTest, TheCaptionedButtonsOfADialogBoxAreAlike) {
    LayoutCheckOptions options;
    options.checkSiblingButtons = true;
    GameObject& dim = imageBox(*canvasObject, "Dim", {0, 0, 1920, 1080});
    dim.getComponent<Image>()->color = {0, 0, 0, 0.6f};
    GameObject& panel = imageBox(dim, "Box", {460, 140, 1000, 800});
    const auto captioned = [this](GameObject& parent, const char* name, Rect r) -> Image& {
        GameObject& b = button(parent, name, r);
        box(b, "Caption", {0, 0, r.width, r.height}).addComponent<Label>().setText(name);
        return *b.getComponent<Image>();
    };
    Image& retry = captioned(panel, "RetryBtn", {330, 500, 340, 130});
    Image& rewind = captioned(panel, "RewindBtn", {280, 320, 440, 100});
    retry.color = rewind.color = Color::rgba8(242, 140, 27);
    button(panel, "CloseBtn", {900, 700, 80, 80});  // an icon alone: a kind of its own

    auto problems = checkLayout(*canvas, 960, 540, options);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(describe(problems));
    EXPECT_EQ(problems[0].kind, Kind::UnevenButtons);
    EXPECT_EQ(problems[0].element, "Canvas/Dim/Box/RetryBtn");

    // One height; then a shade of the same orange, then a colour plainly apart.
    rewind.gameObject().getComponent<RectTransform>()->sizeDelta.y = 130;
    EXPECT_TRUE(checkLayout(*canvas, 960, 540, options).empty());
    rewind.color = Color::rgba8(248, 160, 60);
    EXPECT_EQ(count(checkLayout(*canvas, 960, 540, options), Kind::UnevenButtons), 1);
    rewind.color = Color::rgba8(35, 166, 72);
    EXPECT_TRUE(checkLayout(*canvas, 960, 540, options).empty());

    // A frame laid over the whole button (the selection's) counts as its colour.
    rewind.color = retry.color;
    GameObject& frame = imageBox(retry.gameObject(), "Selection", {0, 0, 340, 130});
    frame.getComponent<Image>()->color = {1, 1, 1, 0.22f};
    frame.addComponent<AllowOverlap>();
    EXPECT_EQ(count(checkLayout(*canvas, 960, 540, options), Kind::UnevenButtons), 1);

    // Without the layer over the screen it is no dialog: buttons of a screen are many kinds.
    dim.getComponent<Image>()->color.a = 0.0f;
    EXPECT_TRUE(checkLayout(*canvas, 960, 540, options).empty());
}

TEST_F(LayoutCheckTest, ACanvasKeepsItsLeastSizeOnNarrowScreens) {
    canvas->minimumSize = {1080, 978};
    canvas->minimumPortraitSize = {1080, 1900};
    canvas->setScreenSize(2340, 1080);  // 978 units high by the match alone: no change
    EXPECT_NEAR(canvas->rect().height, 978.0f, 1.0f);
    canvas->setScreenSize(390, 844);  // 980 units wide by the match: held at 1080
    EXPECT_NEAR(canvas->rect().width, 1080.0f, 0.01f);
    canvas->setScreenSize(768, 1024);  // upright 4:3: 1662 units high by the match
    EXPECT_NEAR(canvas->rect().height, 1900.0f, 0.01f);
    canvas->setScreenSize(1024, 768);  // on its side it is wide enough
    EXPECT_NEAR(canvas->rect().width, 1662.0f, 1.0f);
}

}  // namespace
}  // namespace engine
