// The text field being typed into is tinted light with dark text, and it gets its own look back
// when the selection leaves it: a fixed colour there would paint the translucent fields of the
// layouts opaque under their light text.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/core/Config.h"
#include "game/ui/UiRefsBugReportCtn.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

TEST(InputHighlight, TheFieldIsTintedWhileSelectedAndThenLooksAsBefore) {
    testing::GameRig rig;
    rig.startUp();
    rig.click("BugReportBtn");
    auto* desk = rig.world().findObjectOfType<UiRefsBugReportCtn>(true);
    ASSERT_NE(desk, nullptr);
    auto* events = rig.world().findObjectOfType<engine::EventSystem>(true);
    ASSERT_NE(events, nullptr);
    engine::Image* background = desk->SupportRequestIdInput->getComponent<engine::Image>();
    ASSERT_NE(background, nullptr);
    engine::Label* typed = desk->SupportRequestIdInput->textLabel.get();
    ASSERT_NE(typed, nullptr);
    const engine::Color resting = background->color;
    const engine::Color restingText = typed->color;
    ASSERT_NE(resting, Config::COLOR_INPUT_HIGHLIGHT);

    events->setSelected(&desk->SupportRequestIdInput->gameObject());
    rig.frames(1);
    EXPECT_EQ(background->color, Config::COLOR_INPUT_HIGHLIGHT);
    // The light highlight carries dark text, never the resting white.
    EXPECT_EQ(typed->color, Config::COLOR_INPUT_HIGHLIGHT_TEXT);
    events->setSelected(nullptr);
    rig.frames(1);
    EXPECT_EQ(background->color, resting);
    EXPECT_EQ(typed->color, restingText);
}

}  // namespace
}  // namespace Trelvex
