#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using testing::UiFixture;

// A 400 x 100 view over a row of five 200-unit cells.
struct ScrollRectTest : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> snapped;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject& view = imageBox(*canvasObject, "List", {100, 100, 400, 100});
        view.addComponent<RectMask>();
        scroll = &view.addComponent<ScrollRect>();
        GameObject& row = box(view, "Content", {0, 0, 1000, 100});
        content = row.getComponent<RectTransform>();
        for (int i = 0; i < 5; ++i)
            imageBox(row, "Cell" + std::to_string(i), {200.0f * i, 0, 200, 100});
        scroll->content = content;
        scroll->onSnapped = [this](int i) { snapped.push_back(i); };
    }
    void drag(float canvasDx) {
        events->pointerDown(0, screen(300, 150));
        events->pointerMove(0, screen(300 + canvasDx / 2, 150));
        events->pointerMove(0, screen(300 + canvasDx, 150));
        events->pointerUp(0, screen(300 + canvasDx, 150));
    }
};

TEST_F(ScrollRectTest, DragsWithinTheContentAndStaysInside) {
    drag(-300);
    EXPECT_NEAR(content->anchoredPosition.x, -300, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);  // vertical scrolling is off
    drag(-1000);  // past the end: the last cell's right edge stays on the view's
    EXPECT_NEAR(content->anchoredPosition.x, -600, 1e-3f);
    drag(5000);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
    // The press went through the list to a cell: the hit order is unchanged by scrolling.
    EXPECT_EQ(hitNames(screen(150, 150)).front(), "Cell0");
}

TEST_F(ScrollRectTest, SnapsToTheNearestCellAfterARelease) {
    scroll->snapToChildren = true;
    scroll->scrollToChild(0, true);
    EXPECT_EQ(snapped, std::vector<int>{0});
    const float first = content->anchoredPosition.x;  // cell 0 centred
    EXPECT_NEAR(first, 100, 1e-3f);
    drag(-440);  // 2.2 cells
    EXPECT_TRUE(scroll->isMoving());
    for (int i = 0; i < 20; ++i) scroll->tick(0.02f);
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_EQ(snapped, (std::vector<int>{0, 2}));
    EXPECT_NEAR(content->anchoredPosition.x, first - 400, 1e-3f);
    drag(-5000);  // the last cell can be centred, no further
    for (int i = 0; i < 20; ++i) scroll->tick(0.02f);
    EXPECT_EQ(snapped.back(), 4);
    EXPECT_NEAR(content->anchoredPosition.x, first - 800, 1e-3f);
}

TEST_F(UiFixture, LayoutGroupsPlaceChildrenAndFitTheirContent) {
    GameObject& grid = box(*canvasObject, "Grid", {0, 0, 10, 10});
    auto& layout = grid.addComponent<LayoutGroup>();
    layout.kind = LayoutGroup::Kind::Grid;
    layout.columns = 2;
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.padding = 5;
    for (int i = 0; i < 5; ++i) box(grid, "Cell" + std::to_string(i), {0, 0, 1, 1});
    grid.child(1).setActive(false);  // inactive children take no place
    layout.arrange();
    auto pos = [&](int i) {
        return grid.child(static_cast<size_t>(i)).getComponent<RectTransform>()->anchoredPosition;
    };
    EXPECT_EQ(pos(0), (Vec2{5, -5}));
    EXPECT_EQ(pos(2), (Vec2{115, -5}));
    EXPECT_EQ(pos(3), (Vec2{5, -75}));
    EXPECT_EQ(pos(4), (Vec2{115, -75}));
    // Two rows of two cells with padding.
    EXPECT_EQ(grid.getComponent<RectTransform>()->sizeDelta, (Vec2{220, 130}));
    // The cells really are inside the grid's rectangle on screen.
    const auto gridCorners = grid.getComponent<RectTransform>()->screenCorners();
    const auto last = grid.child(4).getComponent<RectTransform>()->screenCorners();
    EXPECT_NEAR(last[3].x, gridCorners[3].x - 2.5f, 1e-3f);  // 5 units of padding = 2.5 px
    EXPECT_NEAR(last[3].y, gridCorners[3].y + 2.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
