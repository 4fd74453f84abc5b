/*
 * Drives the main controller through whole dialog conversations: schedule, run frames, answer, and
 * look at what is shown next. Scheduling only queues a dialog and a later frame shows it, so
 * nearly every check of a new dialog has a runFrames before it, while an answer takes effect at
 * once. Quit requests and opened links end up in the fixture's counters and not in the real
 * system.
 */
#include "engine/ui/CanvasGroup.h"
#include "game/core/UiRefsDialog.h"
#include "tests/game/core/MainTestFixture.h"

namespace Trelvex::testing {
namespace {

// Adds nothing to UiRefs. It gives the controller a menu screen whose interactable state can be
// read.
class PlainScreen final : public UiRefs {};

class DialogFlowTest : public MainFixture {
protected:
    // The dialog object has to exist before createMain, since the controller looks for its objects
    // when it starts. It begins inactive, and the world owns it, so dialog_ is only a borrowed
    // pointer.
    Main& createWithDialog() {
        auto& object = world_.createObject("Dialog");
        dialog_ = &object.addComponent<UiRefsDialog>();
        object.setActive(false);
        return createMain();
    }
    // Sends a full click straight to the controller by button name. No layout or hit test takes
    // part, so a button can be pressed even while it is hidden.
    void press(std::string_view button) {
        main_->OnPointerDownExtended(button, nullptr, {});
        main_->OnPointerUpExtended(button, nullptr, {});
    }
    // Gives a readable word in place of null, so a failed comparison prints which dialog was up.
    std::string shownId() const {
        const DialogData* shown = main_->getCurrentlyShownDialogData();
        return shown ? shown->Id : std::string("(none)");
    }

    UiRefsDialog* dialog_ = nullptr;
};

TEST_F(DialogFlowTest, DialogsScheduledTogetherAppearOneAfterAnotherInOrder) {
    Main& main = createWithDialog();
    runToMenu();
    main.ScheduleAlertDialog("first", "", "a");
    main.ScheduleAlertDialog("second", "", "b");
    main.ScheduleErrorDialog("third");
    EXPECT_EQ(shownId(), "(none)");  // nothing appears before the next frame
    runFrames(1);
    EXPECT_EQ(shownId(), "a");
    EXPECT_EQ(dialog_->text, "first");
    runFrames(3);
    EXPECT_EQ(shownId(), "a");  // stays until answered

    for (const char* next : {"b", "generic-error"}) {
        // The answer clears the shown dialog immediately, and the next one waits for the following
        // frame. That gap is what the second press below falls into.
        press(UiRefsDialog::OK_BUTTON);
        EXPECT_EQ(shownId(), "(none)");
        EXPECT_FALSE(main.isModalShown());
        // A second click while the answered dialog fades out must not dismiss the next one.
        press(UiRefsDialog::OK_BUTTON);
        runFrames(1);
        EXPECT_EQ(shownId(), next);
    }
    // The fixture's text "Error ({0})" with the error code put in place of {0}.
    EXPECT_EQ(dialog_->text, "Error (third)");
    press(UiRefsDialog::OK_BUTTON);
    runFrames(2);
    EXPECT_EQ(shownId(), "(none)");
    EXPECT_TRUE(main.dialogs().empty());
    EXPECT_EQ(quitRequests_, 0);  // an error dialog's button only closes it
}

TEST_F(DialogFlowTest, DelayedButtonsCountGameTime) {
    Main& main = createWithDialog();
    runToMenu();
    main.ScheduleNoButtonAlertDialog("wait", "", 2.0f);
    runFrames(1);
    ASSERT_EQ(shownId(), "generic-no-button");
    EXPECT_FALSE(dialog_->showButtons);
    runFrames(110);  // about 1.85 s
    EXPECT_FALSE(dialog_->showButtons);
    main.OnCancelPressed();  // hidden buttons cannot be answered
    EXPECT_EQ(shownId(), "generic-no-button");
    // Now 1 + 110 + 12 = 123 frames have passed, about 2.05 s, which is just over the delay of 2
    // s.
    runFrames(12);
    EXPECT_TRUE(dialog_->showButtons);
    main.OnCancelPressed();
    EXPECT_EQ(shownId(), "(none)");

    // Paused: the buttons never come by themselves; a negative delay never either.
    main.updateTimeScale(0.0f);
    main.ScheduleNoButtonAlertDialog("paused", "", 2.0f, "paused");
    main.ScheduleNoButtonAlertDialog("never", "", -1.0f, "never");
    // Five real seconds, more than twice the delay, but no game time passes at time scale 0.
    runFrames(300);
    EXPECT_EQ(shownId(), "paused");
    EXPECT_FALSE(dialog_->showButtons);
    // A press sent by name answers the dialog although its buttons are hidden, unlike Cancel
    // above. It makes room for the second one.
    press(UiRefsDialog::OK_BUTTON);
    main.updateTimeScale(1.0f);
    runFrames(300);
    EXPECT_EQ(shownId(), "never");
    EXPECT_FALSE(dialog_->showButtons);
}

TEST_F(DialogFlowTest, AnswersAreDispatchedByIdAndGiveTheMenuBack) {
    // Must be set before the controller is created, because createMain copies the settings into
    // its setup.
    settings_.BEHIND_THE_SCENES_URL = "https://videos.example/behind-the-scenes";
    Main& main = createWithDialog();
    auto& menuObject = world_.createObject("MainMenu");
    menuObject.addComponent<engine::CanvasGroup>();
    auto& menu = menuObject.addComponent<PlainScreen>();
    main.setMainMenuScreen(&menu);
    runToMenu();
    menu.setIsShown(true);

    main.ScheduleNewDialog("QuitDialog", true, "Quit?", "Yes", "No", "", true, -1.0f);
    runFrames(1);
    EXPECT_FALSE(menu.isInteractable());
    press(UiRefsDialog::NO_BUTTON);
    EXPECT_TRUE(menu.isInteractable());
    EXPECT_EQ(quitRequests_, 0);

    // Both are queued together to show that "yes" acts on the dialog in front: it opens the link
    // once and does not quit, although the quit question is already waiting.
    main.ScheduleNewDialog("BehindTheScenes", true, "Watch?", "Yes", "No", "", true, -1.0f);
    main.ScheduleNewDialog("QuitDialog", true, "Quit?", "Yes", "No", "", true, -1.0f);
    runFrames(1);
    press(UiRefsDialog::YES_BUTTON);
    ASSERT_EQ(openedUrls_.size(), 1u);
    EXPECT_EQ(openedUrls_[0], main.settings().BEHIND_THE_SCENES_URL);
    runFrames(1);
    main.OnCancelPressed();  // Cancel answers "no" on a yes/no dialog
    EXPECT_EQ(quitRequests_, 0);

    main.ScheduleAlertDialog("note");
    runFrames(1);
    EXPECT_FALSE(menu.isInteractable());
    press(UiRefsDialog::OK_BUTTON);
    EXPECT_TRUE(menu.isInteractable());

    // With nothing to go back to, Cancel asks whether to quit.
    main.OnCancelPressed();
    // Cancel only schedules the question, so it takes a frame to appear.
    runFrames(1);
    EXPECT_EQ(shownId(), "QuitDialog");
    press(UiRefsDialog::YES_BUTTON);
    EXPECT_EQ(quitRequests_, 1);
}

TEST_F(DialogFlowTest, AFatalErrorQuitsEvenBeforeStartUpHasFinished) {
    Main& main = createWithDialog();
    // No frame has run, so the dialog is still in the queue and has never been shown. Its OK
    // button must work all the same, or a failed start-up would leave the player stuck.
    main.ScheduleFatalErrorDialog("playerdata_loading_failed");
    main.ignoreInput = true;
    press(UiRefsDialog::OK_BUTTON);
    EXPECT_EQ(quitRequests_, 1);
    // Other buttons are still ignored.
    main.ScheduleNewDialog("QuitDialog", true, "Quit?", "Yes", "No", "", true, -1.0f);
    press(UiRefsDialog::YES_BUTTON);
    // Both dialogs are still queued: the quit request did not take the fatal one out, and the
    // "yes" press answered nothing.
    EXPECT_EQ(main.dialogs().size(), 2u);
}

TEST_F(DialogFlowTest, TheCancelKeyGoesBackOrAsksToQuit) {
    Main& main = createWithDialog();
    runToMenu();
    auto cancel = [&] {
        input_.keyDown(engine::Key::Escape);
        runFrames(1);
        // The frame loop knows nothing of input_, so the test starts the new input frame itself
        // between key down and key up.
        input_.beginFrame(0.0);
        input_.keyUp(engine::Key::Escape);
        runFrames(1);
    };
    cancel();  // nothing to go back to
    EXPECT_EQ(shownId(), "QuitDialog");
    cancel();  // "no"
    EXPECT_EQ(shownId(), "(none)");
    EXPECT_EQ(quitRequests_, 0);

    // With a screen stacked, its back button is pressed and released; with it popped again,
    // Cancel asks to quit once more.
    main.onPushToBackButtonStack("SinglePlayerBackBtn");
    cancel();
    EXPECT_EQ(shownId(), "(none)");
    EXPECT_FALSE(main.ignoreNextButtonSelectedOrButtonUpEvent);
    // There is no real screen behind the name, so the test takes the entry off the stack itself.
    main.onPopFromBackButtonStack();
    cancel();
    EXPECT_EQ(shownId(), "QuitDialog");
}

}  // namespace
}  // namespace Trelvex::testing
