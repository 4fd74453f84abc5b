// A terms link that cannot open says so at the top of the screen; the terms dialog's title
// stays readable below that message at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Geometry.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsShortMessageOverlay.h"
#include "tests/game/ui/ScreenScene.h"

namespace Trelvex {
namespace {

// The object's box in canvas units.
engine::Rect canvasBox(const engine::GameObject& object) {
    const engine::Rect local = engine::uiRectOf(object);
    const engine::Affine2 toCanvas = engine::uiLocalToCanvas(object);
    const engine::Vec2 a = toCanvas.apply({local.x, local.y});
    const engine::Vec2 b = toCanvas.apply({local.xMax(), local.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST(TermsMessage, TheLinkMessageLeavesTheTermsTitleUncovered) {
    testing::ScreenScene s;
    s.screen<UiRefsDialogTerms>().setIsShown(true);
    s.screen<UiRefsShortMessageOverlay>().ShowMessage(s.texts.Localize("linkNotConfigured"), true,
                                                      4.0f);
    s.runSeconds(1.0);  // the dialog has slid in
    const engine::GameObject* terms = s.world.findByName("DialogTerms", true);
    ASSERT_NE(terms, nullptr);
    const engine::GameObject* title = terms->findInChildren("TitleLbl", true);
    const engine::GameObject* message = s.world.findByName("MessagePanel", true);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    for (const auto& [width, height] :
         {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2340, 1080}, std::pair{720, 1280},
          std::pair{768, 1024}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::checkLayout(*s.scene.canvas, width, height);  // laid out at that shape
        const engine::Rect t = canvasBox(*title);
        const engine::Rect m = canvasBox(*message);
        EXPECT_FALSE(t.overlaps(m))
            << "title y " << t.y << ".." << t.yMax() << ", message y " << m.y << ".." << m.yMax();
    }
}

}  // namespace
}  // namespace Trelvex
