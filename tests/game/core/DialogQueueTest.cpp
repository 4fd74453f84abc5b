/*
 * Checks the two plain containers behind dialogs and back navigation, without a world or frames.
 * Each Schedule call fills in id, texts and button flags at once from the localization table, and
 * takeFront hands the finished entries out in the order they went in.
 */
#include <gtest/gtest.h>

#include "game/core/BackButtonStack.h"
#include "game/core/DialogQueue.h"

namespace Trelvex {
namespace {

Localization englishLike() {
    std::string error;
    // The raw string needs its own delimiter, because the text holds a closing bracket followed by
    // a quote, which would end a plain one early.
    auto table = Localization::fromJson(R"j({"genericErrorDialog": "Failed ({0})",
        "genericErrorDialogOkBtn": "Close", "fatalErrorDialogOkBtn": "Quit", "ok": "OK"})j",
                                        &error);
    return *table;
}

TEST(DialogQueueTest, StandardDialogsGetTheirIdsTextsAndButtons) {
    const Localization texts = englishLike();
    DialogQueue queue(texts);
    queue.ScheduleErrorDialog("buy_bike_fail:disk full");
    queue.ScheduleErrorDialog("x", "own-id");
    queue.ScheduleFatalErrorDialog("playerdata_loading_failed");
    queue.ScheduleAlertDialog("Hello");
    queue.ScheduleAlertDialog("Hello", "Awesome", "unlockBikeSuccess");
    queue.ScheduleNoButtonAlertDialog("Wait", "", 2.0f);
    // Stops the test on a wrong count, since the lines below dereference six results in a row.
    ASSERT_EQ(queue.size(), 6u);

    auto error = *queue.takeFront();
    EXPECT_EQ(error.Id, "generic-error");
    // The whole argument replaces {0}, with the part after the colon kept.
    EXPECT_EQ(error.Text, "Failed (buy_bike_fail:disk full)");
    EXPECT_EQ(error.OkText, "Close");
    EXPECT_FALSE(error.ShowNoBtn);
    EXPECT_TRUE(error.ShowButtons);

    EXPECT_EQ(queue.takeFront()->Id, "own-id");

    auto fatal = *queue.takeFront();
    EXPECT_EQ(fatal.Id, "fatal-error");
    EXPECT_EQ(fatal.Text, "Failed (playerdata_loading_failed)");
    EXPECT_EQ(fatal.OkText, "Quit");

    auto alert = *queue.takeFront();
    EXPECT_EQ(alert.Id, "generic-alert");
    EXPECT_EQ(alert.OkText, "OK");
    auto named = *queue.takeFront();
    EXPECT_EQ(named.Id, "unlockBikeSuccess");
    EXPECT_EQ(named.OkText, "Awesome");

    auto noButton = *queue.takeFront();
    EXPECT_EQ(noButton.Id, "generic-no-button");
    EXPECT_FALSE(noButton.ShowButtons);
    // The queue only stores the delay and does no counting of its own.
    EXPECT_FLOAT_EQ(noButton.ShowButtonsAfter, 2.0f);
    EXPECT_EQ(noButton.OkText, "OK");

    EXPECT_TRUE(queue.empty());
    // Taking from an empty queue gives an empty result and not an error.
    EXPECT_FALSE(queue.takeFront());
}

TEST(DialogQueueTest, BackButtonStackPopsTolerantly) {
    BackButtonStack stack;
    EXPECT_EQ(stack.top(), "");
    // Popping the empty stack does nothing and leaves no debt: the two pushes that follow both
    // count.
    stack.pop();
    stack.push("SinglePlayerBackBtn");
    stack.push("LevelDetailsBackBtn");
    EXPECT_EQ(stack.top(), "LevelDetailsBackBtn");
    stack.pop();
    EXPECT_EQ(stack.top(), "SinglePlayerBackBtn");
}

}  // namespace
}  // namespace Trelvex
