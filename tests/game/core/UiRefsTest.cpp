/*
 * Runs a counting UiRefs subclass inside a real World and checks when its hooks fire and which
 * object state they leave behind. The fixture owns the World, so each test starts with an empty
 * one and no counter carries over. Repeated setter calls are deliberate: a hook that fires without
 * a change shows up as a wrong count. The last test covers access to the owning object, which the
 * screen refuses and the component base still grants.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/core/UiRefs.h"

namespace Trelvex {
namespace {

// The show and hide hooks forward to UiRefs after counting, so the base behaviour still takes part
// in the test.
class CountingScreen final : public UiRefs {
public:
    int shows = 0, hides = 0, interactableChanges = 0;

protected:
    void OnShowMe() override {
        ++shows;
        UiRefs::OnShowMe();
    }
    void OnHideMe() override {
        ++hides;
        UiRefs::OnHideMe();
    }
    void onInteractableChanged() override { ++interactableChanges; }
};

class UiRefsTest : public ::testing::Test {
protected:
    engine::World world_;
};

TEST_F(UiRefsTest, ShowAndHideRunOnlyOnChangesAndSelectTheDefault) {
    auto& events = world_.createObject("EventSystem").addComponent<engine::EventSystem>();
    auto& object = world_.createObject("Screen");
    auto& button = object.createChild("ScreenDefaultBtn");
    auto& screen = object.addComponent<CountingScreen>();
    screen.defaultSelected = &button;
    // Switched off first, so the first setIsShown(true) is a real change.
    object.setActive(false);

    screen.setIsShown(true);
    screen.setIsShown(true);
    EXPECT_EQ(screen.shows, 1);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(events.selected(), &button);
    screen.setIsShown(false);
    screen.setIsShown(false);
    EXPECT_EQ(screen.hides, 1);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(UiRefsTest, InteractableFollowsTheScreensGroupAndItsParents) {
    auto& outer = world_.createObject("Outer");
    auto& outerGroup = outer.addComponent<engine::CanvasGroup>();
    auto& object = outer.createChild("Screen");
    auto& screen = object.addComponent<CountingScreen>();

    // Without a group of its own the screen is always interactable.
    EXPECT_TRUE(screen.isInteractable());
    screen.setIsInteractable(false);
    EXPECT_TRUE(screen.isInteractable());
    // With no group to write to, the setter changes nothing and reports nothing.
    EXPECT_EQ(screen.interactableChanges, 0);

    // The group arrives after the screen was already asked, so an earlier "no group" answer must
    // not stick.
    auto& group = object.addComponent<engine::CanvasGroup>();
    screen.setIsInteractable(false);
    screen.setIsInteractable(false);
    EXPECT_FALSE(group.interactable);
    EXPECT_EQ(screen.interactableChanges, 1);
    screen.setIsInteractable(true);
    EXPECT_EQ(screen.interactableChanges, 2);

    // Written past the screen: its own group still says true, and only the hierarchy query sees
    // the parent.
    outerGroup.interactable = false;
    EXPECT_TRUE(screen.isInteractable());
    EXPECT_FALSE(screen.isInteractableInHierarchy());
    group.ignoreParentGroups = true;
    EXPECT_TRUE(screen.isInteractableInHierarchy());
}

TEST_F(UiRefsTest, TheObjectIsNotReachableThroughTheScreen) {
    auto& screen = world_.createObject("Screen").addComponent<CountingScreen>();
    try {
        (void)screen.gameObject();
        FAIL() << "gameObject() must refuse";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Thou shall not access the gameObject through UiRefs!");
    }
    // The engine still reaches it through the component base.
    EXPECT_EQ(static_cast<engine::Component&>(screen).gameObject().name(), "Screen");
}

}  // namespace
}  // namespace Trelvex
