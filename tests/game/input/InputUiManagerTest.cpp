/*
 * Feeds pointer presses, releases and a submit into the UI's event system and checks what arrives
 * at the scripts that an InputUiManager reports to. The fixture places buttons, a panel, an
 * invisible area and an inactive button on one canvas, then adds the manager with two receiver
 * objects. Those objects carry three journal scripts, all of which append to one shared list, so
 * its length and order show how often and when they were called.
 */
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "game/input/IUiInputReceiver.h"
#include "game/input/Imaginary.h"
#include "game/input/InputUiManager.h"
#include "tests/game/input/InputFixture.h"

namespace Trelvex::testing {
namespace {

using Names = std::vector<std::string>;
using ObjectRef = GameVariableReference<engine::Handle<engine::GameObject>>;

// Does not own the list it writes to. The list is a member of the derived fixture and is gone
// before the world in the base class, so this component must not touch it while it is being
// destroyed.
struct UiJournal final : engine::Component, IUiInputReceiver {
    Names* out = nullptr;
    explicit UiJournal(Names* journal) : out(journal) {}
    void OnPointerDown(engine::GameObject* target, engine::Vec2 p) override {
        // The casts cut the position down to whole pixels, so the expected strings can be written
        // without decimals.
        out->push_back("down:" + target->name() + "@" + std::to_string(int(p.x)) + "," +
                       std::to_string(int(p.y)));
    }
    void OnPointerUp(engine::GameObject* target, engine::Vec2 p) override {
        out->push_back("up:" + target->name() + "@" + std::to_string(int(p.x)) + "," +
                       std::to_string(int(p.y)));
    }
};

class InputUiManagerTest : public InputFixture {
protected:
    void SetUp() override {
        // Must run first: it creates the canvas that box() puts its children on.
        InputFixture::SetUp();
        engine::GameObject& pick = box("PickBtn", 0, 0);
        pick.addComponent<engine::Button>();
        pick.addComponent<engine::EventTrigger>();
        // A child's position counts from its parent's bottom-left corner, so this covers x 200 to
        // 300 on screen. The button itself ends at 200, so a press at x 250 can land only here.
        box("hitArea", 200, 0, 100, 200, &pick);  // widens it to the right
        engine::GameObject& locked = box("LockedBtn", 600, 0);
        locked_ = &locked.addComponent<engine::Button>();
        locked.addComponent<engine::EventTrigger>();
        // A trigger on a panel: a press on the plain image inside reports the panel.
        engine::GameObject& panel = box("Panel", 1000, 0, 400, 400);
        panel.addComponent<engine::EventTrigger>();
        box("Inner", 0, 0, 100, 100, &panel);
        // An invisible tap area.
        engine::GameObject& area = canvasObject_->createChild("TapArea");
        auto& rt = area.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {1500, 500};
        rt.sizeDelta = {300, 300};
        area.addComponent<Imaginary>();
        area.addComponent<engine::EventTrigger>();
        inactive_ = &box("LaterBtn", 0, 700);
        inactive_->addComponent<engine::EventTrigger>();
        // Switched off before the manager is added below, so the manager meets this trigger while
        // it is inactive.
        inactive_->setActive(false);

        engine::GameObject& first = world_.createObject("ScreenA");
        first.addComponent<UiJournal>(&journal_);
        first.addComponent<UiJournal>(&journal_);  // both scripts of an object are called
        engine::GameObject& second = world_.createObject("ScreenB");
        second.addComponent<UiJournal>(&journal_);
        manager_ = &canvasObject_->addComponent<InputUiManager>();
        manager_->receivers = {ObjectRef(engine::Handle<engine::GameObject>(&first)),
                               ObjectRef(engine::Handle<engine::GameObject>(&second))};
    }
    // Press and release follow each other with no frame run between them, so what the journal
    // holds afterwards came directly from the events.
    void tap(engine::Vec2 down, engine::Vec2 up) {
        events_->pointerDown(0, down);
        events_->pointerUp(0, up);
    }

    Names journal_;
    InputUiManager* manager_ = nullptr;
    engine::Button* locked_ = nullptr;
    engine::GameObject* inactive_ = nullptr;
};

TEST_F(InputUiManagerTest, PressesAndReleasesReachEveryReceiverScriptInOrder) {
    // Two scripts on the first object and one on the second make three lines for the press, and
    // all of them come before the first line for the release.
    tap({50, 50}, {50, 50});
    EXPECT_EQ(journal_, (Names{"down:PickBtn@50,50", "down:PickBtn@50,50", "down:PickBtn@50,50",
                               "up:PickBtn@50,50", "up:PickBtn@50,50", "up:PickBtn@50,50"}));
}

TEST_F(InputUiManagerTest, HitAreasInnerElementsAndInvisibleAreasReportTheirOwner) {
    // Leaves the first object alone in the list. Its two scripts explain why each expected line
    // stands twice.
    manager_->receivers.resize(1);
    struct Case {
        engine::Vec2 down;
        engine::Vec2 up;
        Names expected;
    };
    // The positions follow from the boxes in SetUp: Inner starts at the panel's corner and covers
    // x 1000 to 1100, and the tap area covers 1500 to 1800 by 500 to 800. The last point, 960,900,
    // lies on none of the boxes, so nothing is reported.
    const std::vector<Case> cases = {
        // On the hit area, released far away: the button at its press position.
        {{250, 50},
         {1900, 1000},
         {"down:PickBtn@250,50", "down:PickBtn@250,50", "up:PickBtn@250,50", "up:PickBtn@250,50"}},
        {{1050, 50},
         {1050, 50},
         {"down:Panel@1050,50", "down:Panel@1050,50", "up:Panel@1050,50", "up:Panel@1050,50"}},
        {{1600, 600},
         {1600, 600},
         {"down:TapArea@1600,600", "down:TapArea@1600,600", "up:TapArea@1600,600",
          "up:TapArea@1600,600"}},
        // A locked button: neither its press nor its release is reported.
        {{650, 50}, {650, 50}, {}},
        {{960, 900}, {960, 900}, {}},
    };
    // Locked after the manager was added, so the empty result depends on the state at the time of
    // the press and not on the state at wiring.
    locked_->interactable = false;
    for (const Case& c : cases) {
        journal_.clear();
        tap(c.down, c.up);
        EXPECT_EQ(journal_, c.expected) << c.down.x << "," << c.down.y;
    }
    // A locked press also forgets an earlier one, so no stale release follows.
    EXPECT_EQ(manager_->lastDownGameObject.get(), nullptr);
}

TEST_F(InputUiManagerTest, TriggersInactiveAtCreationAreWiredAndSubmitPressesAndReleases) {
    manager_->receivers.resize(1);
    inactive_->setActive(true);
    tap({50, 750}, {50, 750});
    // Two scripts, each called for the press and for the release, make four lines.
    EXPECT_EQ(journal_.size(), 4u);
    journal_.clear();

    events_->setSelected(world_.findByName("PickBtn"));
    EXPECT_TRUE(events_->submit());
    ASSERT_EQ(journal_.size(), 4u);
    // "down:PickBtn@" has 13 characters and "up:PickBtn@" has 11, so the comparison stops before
    // the position, which a submit without a pointer leaves open.
    EXPECT_EQ(journal_[0].substr(0, 13), "down:PickBtn@");
    EXPECT_EQ(journal_[3].substr(0, 11), "up:PickBtn@");
}

TEST_F(InputUiManagerTest, AMissingReceiverIsLoggedAndSkipped) {
    // The empty reference goes to the front, so the two real receivers are reached only if the
    // manager carries on after it. Their three scripts still give 3 x 2 = 6 lines.
    manager_->receivers.insert(manager_->receivers.begin(), ObjectRef());
    engine::LogCapture log;
    tap({50, 50}, {50, 50});
    EXPECT_TRUE(log.contains("objectToSearch is null (maybe the UiManager receiver is missing)."));
    EXPECT_EQ(journal_.size(), 6u);
}

}  // namespace
}  // namespace Trelvex::testing
