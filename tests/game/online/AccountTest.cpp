// The account overlay against the real service: the numbers, a name change that renames the
// player's rides, a taken name and a name too short to send.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "game/ui/UiRefsManageAccountOverlay.h"
#include "game/ui/UiRefsNewsletterOverlay.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Account = OnlineGame;

// A first rig rides and saves the player into the folder, and a second rig loads that folder and
// talks to the service. "Mira" is registered beforehand so that one of the names tried later is
// already taken.
TEST_F(Account, TheDriverNameChangesAndTheRidesFollow) {
    TempFolder folder;
    const std::string secret = service_->newDriver("Kai");
    service_->newDriver("Mira");
    {
        // This rig lives in its own block so that it is gone before the second one opens the same
        // folder.
        auto rig = game(folder.path, false);
        rig->startRide("Level-1-1");
        rig->rideToTheEnd(1500);
        // The secret ties the saved player to the driver registered as "Kai". Without the save
        // below, the second rig would find neither this identity nor the ride.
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

    // Whitespace at the ends does not count towards the length: five characters are typed, but
    // only "Ka" is left.
    overlay->setNameInput("  Ka\n");
    rig->click("ChangeNameBtn");
    EXPECT_EQ(overlay->loadingText, rig->main().Localize("invalidDrivername")) << "two letters";
    // Two letters in four bytes, and two letters hidden among invisible ones, are two letters.
    for (const char* twoLetters : {"\xc3\x96\xc3\x9f", "J\xe2\x80\x8b\xe2\x80\xaeo"}) {
        overlay->setNameInput(twoLetters);
        rig->click("ChangeNameBtn");
        EXPECT_EQ(overlay->loadingText, rig->main().Localize("invalidDrivername")) << twoLetters;
    }

    overlay->setNameInput("Mira");
    rig->click("ChangeNameBtn");
    // The refusal comes from the service, so frames have to run until it arrives; the name held
    // locally must not change meanwhile.
    ASSERT_TRUE(frameUntil(*rig, [&] {
        return overlay->loadingText == rig->main().Localize("drivernameAlreadyTaken");
    })) << overlay->loadingText;
    EXPECT_EQ(rig->data().clientPlayerName, "Kai");

    // The ends are trimmed but the inner space stays, giving "Kai Speed".
    overlay->setNameInput("  Kai Speed\t");
    rig->click("ChangeNameBtn");
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->data().clientPlayerName == "Kai Speed"; }))
        << overlay->loadingText;
    // This is the ride recorded by the first rig. It is checked without further frames, so it has
    // to be renamed by the time the player's name is.
    EXPECT_EQ(rig->data().GetRecording("Level-1-1")->playerName, "Kai Speed");
    EXPECT_TRUE(overlay->loadingText.empty());
    rig->click("ManageAccountBackBtn");
    EXPECT_FALSE(overlay->isShown());
}

// No frames run between the click and the checks, so the overlay must know it is offline as it
// opens.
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

namespace Trelvex::testing {
namespace {

TEST_F(Account, TheNewsletterSignsUpAndAnEmptyAddressStillCountsAsAsked) {
    auto rig = game({});
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    rig->click("NewsletterBtn");
    auto* overlay = rig->world().findObjectOfType<UiRefsNewsletterOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isShown());
    // The address field is still empty here. The press reports an error and leaves the button
    // enabled for another try, yet already marks the newsletter as done.
    rig->click("NewsletterYesBtn");
    EXPECT_EQ(overlay->errorText, rig->main().Localize("bugReportSupportErrorEmail"));
    EXPECT_TRUE(overlay->yesEnabled);
    EXPECT_TRUE(rig->data().newsletterDone);
    overlay->EmailInput->setText("kai@example.org");
    rig->click("NewsletterYesBtn");
    // Checked before another frame runs, so the press itself has to disable the button.
    EXPECT_FALSE(overlay->yesEnabled) << "while the request runs";
    ASSERT_TRUE(frameUntil(*rig, [&] { return overlay->showSuccess; })) << overlay->errorText;
    rig->click("NewsletterNoBtn");
    EXPECT_FALSE(overlay->isShown());
}

}  // namespace
}  // namespace Trelvex::testing
