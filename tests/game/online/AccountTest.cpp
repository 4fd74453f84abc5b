// The account overlay against the real service: the numbers, a name change that renames the
// player's rides, a taken name and a name too short to send.
#include <gtest/gtest.h>

#include "game/ui/UiRefsManageAccountOverlay.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Account = OnlineGame;

// The first game runs offline to put a finished ride into the save, and the second game on the
// same folder then logs in and changes the name three times. The order matters: both rejected
// names must leave Kai in place before the valid one is tried.
TEST_F(Account, TheDriverNameChangesAndTheRidesFollow) {
    TempFolder folder;
    const std::string secret = service_->newDriver("Kai");
    // Mira never plays; the account exists only so that the name is taken when the overlay asks
    // for it.
    service_->newDriver("Mira");
    {
        auto rig = game(folder.path, false);
        rig->startRide("Level-1-1");
        rig->rideToTheEnd(1500);
        // The identity is put into the save only after the ride, and the block's end destroys this
        // game before the next one loads the folder.
        rig->data().clientUniqueId = secret;
        rig->data().clientPlayerName = "Kai";
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    auto rig = game(folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    rig->click("MainMenuManageAccountBtn");
    auto* overlay = rig->world().findObjectOfType<UiRefsManageAccountOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isShown());
    EXPECT_TRUE(overlay->ShowStats);
    EXPECT_EQ(overlay->Sessions, rig->data().bootups);
    EXPECT_EQ(overlay->nameInputText(), "Kai");

    // Trimmed, this leaves two letters, though the raw text has five characters. The message is
    // expected straight after the click, with no frames run for an answer.
    overlay->setNameInput("  Ka\n");
    rig->click("ChangeNameBtn");
    EXPECT_EQ(overlay->loadingText, rig->main().Localize("invalidDrivername")) << "two letters";

    overlay->setNameInput("Mira");
    rig->click("ChangeNameBtn");
    ASSERT_TRUE(frameUntil(*rig, [&] {
        return overlay->loadingText == rig->main().Localize("drivernameAlreadyTaken");
    })) << overlay->loadingText;
    EXPECT_EQ(rig->data().clientPlayerName, "Kai");

    overlay->setNameInput("  Kai Speed\t");
    rig->click("ChangeNameBtn");
    // The outer blanks go and the inner one stays. The stored ride is checked without another
    // wait, so it has to be renamed by the time the new name is visible.
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->data().clientPlayerName == "Kai Speed"; }))
        << overlay->loadingText;
    EXPECT_EQ(rig->data().GetRecording("Level-1-1")->playerName, "Kai Speed");
    EXPECT_TRUE(overlay->loadingText.empty());
    rig->click("ManageAccountBackBtn");
    EXPECT_FALSE(overlay->isShown());
}

TEST_F(Account, OfflineTheOverlaySaysSoAndShowsNothing) {
    auto rig = game({}, false);
    rig->startUp();
    rig->click("MainMenuManageAccountBtn");
    auto* overlay = rig->world().findObjectOfType<UiRefsManageAccountOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->ShowStats);
    EXPECT_EQ(overlay->loadingText, rig->main().Localize("notAvailableIfOffline"));
}

}  // namespace
}  // namespace Trelvex::testing
