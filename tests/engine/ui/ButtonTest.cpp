#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;
using testing::ButtonJournal;
using testing::UiFixture;

TEST_F(UiFixture, ButtonsReportDownAndUpByNameToOneReceiver) {
    button(*canvasObject, "InGameSpeedUpBtn", {0, 0, 200, 200});
    GameObject& brake = button(*canvasObject, "BrakeBtn", {400, 0, 200, 200});
    imageBox(brake, "hitarea", {0, 0, 200, 200});  // a child image: the button still gets it

    events->pointerDown(0, screen(50, 50));
    events->pointerDown(1, screen(450, 50));  // a second finger on another button
    EXPECT_EQ(journal.take(), (Names{"down:InGameSpeedUpBtn", "down:BrakeBtn"}));
    // The release is reported for the pressed button wherever the finger is by then.
    events->pointerMove(0, screen(1500, 900));
    events->pointerUp(0, screen(1500, 900));
    events->pointerUp(1, screen(450, 50));
    EXPECT_EQ(journal.take(), (Names{"up:InGameSpeedUpBtn", "up:BrakeBtn"}));
    // Nothing under the pointer: nothing reported.
    events->pointerDown(2, screen(1500, 900));
    events->pointerUp(2, screen(1500, 900));
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(events->pressedPointerCount(), 0u);
}

TEST_F(UiFixture, AHeldButtonIsSquashedAndComesBackToItsOwnSize) {
    GameObject& go = button(*canvasObject, "SingleplayerBtn", {0, 0, 200, 200});
    go.transform().setLocalScale({2, 2, 1});
    events->pointerDown(0, screen(50, 50));
    events->pointerDown(1, screen(60, 60));  // a second finger squashes no further
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.9f);
    events->pointerUp(1, screen(60, 60));
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.9f) << "still held by the first";
    events->pointerUp(0, screen(50, 50));
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 2.0f);
    // A size set while held (a list squashing its buttons) is not undone by the release.
    events->pointerDown(0, screen(50, 50));
    go.transform().setLocalScale({1.2f, 0.9f, 1});
    events->pointerUp(0, screen(50, 50));
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.2f);

    // A screen that closes on the press (the menu opening a list): the hidden button still
    // hears its release, reports it and is its own size when the screen comes back.
    GameObject& menu = box(*canvasObject, "Menu", {400, 0, 400, 400});
    GameObject& entry = button(menu, "CareerBtn", {0, 0, 200, 200});
    journal.take();
    events->pointerDown(0, screen(450, 50));
    menu.setActive(false);
    events->pointerUp(0, screen(450, 50));
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"down:CareerBtn", "up:CareerBtn"}));
    menu.setActive(true);
    EXPECT_FLOAT_EQ(entry.transform().localScale().x, 1.0f);
}

TEST_F(UiFixture, LockedButtonsStayQuietButAReportedPressIsAlwaysReleased) {
    GameObject& panel = box(*canvasObject, "Panel", {0, 0, 1000, 1000});
    auto& group = panel.addComponent<CanvasGroup>();
    button(panel, "DialogOkBtn", {0, 0, 200, 200});

    group.interactable = false;
    events->pointerDown(0, screen(50, 50));
    events->pointerUp(0, screen(50, 50));
    EXPECT_TRUE(journal.take().empty());

    // Locked while held: the release still comes, or a held drive button would stick.
    group.interactable = true;
    events->pointerDown(0, screen(50, 50));
    group.interactable = false;
    events->pointerCancel(0);
    EXPECT_EQ(journal.take(), (Names{"down:DialogOkBtn", "up:DialogOkBtn"}));

    // The canvas's own receiver takes precedence over the event system's.
    group.interactable = true;
    ButtonJournal canvasJournal;
    canvas->setButtonReceiver(&canvasJournal);
    events->pointerDown(0, screen(50, 50));
    events->pointerUp(0, screen(50, 50));
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(canvasJournal.take(), (Names{"down:DialogOkBtn", "up:DialogOkBtn"}));
    canvas->setButtonReceiver(nullptr);
}

TEST_F(UiFixture, KeyboardNavigationMovesTheSelectionAndSubmitPresses) {
    // Top
    // Left  Right      Far (a little higher)
    GameObject& top = button(*canvasObject, "Top", {200, 700, 100, 100});
    GameObject& left = button(*canvasObject, "Left", {200, 300, 100, 100});
    GameObject& right = button(*canvasObject, "Right", {600, 300, 100, 100});
    button(*canvasObject, "Far", {1200, 320, 100, 100});

    EXPECT_FALSE(events->move(MoveDirection::Right));  // nothing selected yet
    events->setSelected(&left);
    EXPECT_TRUE(left.getComponent<Button>()->isSelected());
    EXPECT_TRUE(events->move(MoveDirection::Right));
    EXPECT_EQ(events->selected(), &right);
    EXPECT_FALSE(left.getComponent<Button>()->isSelected());
    EXPECT_TRUE(events->move(MoveDirection::Up));
    EXPECT_EQ(events->selected(), &top);
    EXPECT_FALSE(events->move(MoveDirection::Up));  // nothing above

    // Non-interactable elements are passed over.
    events->setSelected(&left);
    right.getComponent<Button>()->interactable = false;
    EXPECT_TRUE(events->move(MoveDirection::Right));
    EXPECT_EQ(events->selected()->name(), "Far");

    EXPECT_TRUE(events->submit());
    EXPECT_EQ(journal.take(), (Names{"down:Far", "up:Far"}));

    // A pointer press selects the pressed button.
    events->pointerDown(0, screen(250, 750));
    events->pointerUp(0, screen(250, 750));
    EXPECT_EQ(events->selected(), &top);
}

TEST_F(UiFixture, PressesClicksAndDragsReachTheirHandlers) {
    struct Draggable final : Component, IDragHandler {
        std::vector<std::string>* log = nullptr;
        void onBeginDrag(const PointerEvent&) override { log->push_back("begin"); }
        void onDrag(const PointerEvent& e) override {
            log->push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
        }
        void onEndDrag(const PointerEvent&) override { log->push_back("end"); }
    };
    std::vector<std::string> log;
    GameObject& list = imageBox(*canvasObject, "List", {0, 0, 1000, 1000});
    list.addComponent<Draggable>().log = &log;
    GameObject& item = imageBox(list, "Item", {0, 0, 200, 200});
    auto& trigger = item.addComponent<EventTrigger>();
    trigger.pointerDown.push_back([&](const PointerEvent&) { log.push_back("down"); });
    trigger.pointerUp.push_back([&](const PointerEvent& e) {
        log.push_back(std::string("up over ") + (e.hit ? e.hit->name() : "nothing"));
    });

    // A press that moves less than the threshold is no drag.
    events->pointerDown(3, {50, 50});
    events->pointerMove(3, {55, 50});
    events->pointerUp(3, {55, 50});
    EXPECT_EQ(log, (Names{"down", "up over Item"}));
    log.clear();
    // Past the threshold the list is dragged, though the press went to the item.
    events->pointerDown(3, {50, 50});
    events->pointerMove(3, {70, 50});
    events->pointerMove(3, {90, 50});
    events->pointerUp(3, {90, 50});
    EXPECT_EQ(log, (Names{"down", "begin", "drag 20", "drag 20", "up over Item", "end"}));
}

}  // namespace
}  // namespace engine
