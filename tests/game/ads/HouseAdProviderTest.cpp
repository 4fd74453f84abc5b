// The offline house adverts: a card for a few seconds, cancelled when closed before its end.
#include <gtest/gtest.h>

#include <optional>

#include "game/ads/AdProvider.h"
#include "game/ui/UiRefsHouseAd.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

TEST(HouseAdProvider, RunsItsTimeOrIsCancelledWhenClosedEarly) {
    struct Case {
        const char* what;
        bool rewarded;
        float secondsBeforeClose;  // < 0: not closed
        std::optional<AdOutcome> outcome;
    };
    // Closing early cancels a rewarded card, whereas a break closed at the same moment still
    // reports that it finished.
    const Case cases[] = {
        {"rewarded, watched", true, -1.0f, AdOutcome::Finished},
        {"rewarded, closed early", true, 2.0f, AdOutcome::Cancelled},
        {"break, closed early", false, 2.0f, AdOutcome::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdProvider house;
        house.setCards({"a tip", "a bike"});
        // Starts empty, so a callback that is not called fails the comparison instead of passing
        // for an outcome.
        std::optional<AdOutcome> outcome;
        auto done = [&outcome](AdOutcome o) { outcome = o; };
        c.rewarded ? house.ShowRewardedVideo(done) : house.ShowVideo(done);
        EXPECT_TRUE(house.IsShowing());
        EXPECT_FALSE(house.OverlayText().empty());
        const float step = 1.0f / 60.0f;
        float run = 0.0f;
        // The ten-second limit ends the loop even if the card doesn't close by itself.
        while (house.IsShowing() && run < 10.0f) {
            // Tested before the update, so the card is closed on the first step at or after 2 s,
            // about 120 steps in.
            if (c.secondsBeforeClose >= 0.0f && run >= c.secondsBeforeClose) {
                house.Close();
                break;
            }
            house.Update(step);
            run += step;
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(house.IsShowing());
        if (c.secondsBeforeClose < 0.0f) {
            // Allows three steps of 1/60 s for the last partial step and the rounding of the
            // summed time.
            EXPECT_NEAR(run, HouseAdProvider::SECONDS, 0.05f);
        }
    }
}

TEST(HouseAdProvider, TheMenuOfferPaysAfterTheCardWithoutANetwork) {
    GameRig rig;  // no provider given: the house adverts
    rig.startUp();
    rig.finishCareerLevels(3);  // the coin offer comes with the fourth level
    rig.data().coins = 0;
    rig.frames(1);
    rig.click("RewardedVideoBtn");
    rig.frames(2);
    // The card is on screen, full screen, with the seconds it still runs.
    auto* card = rig.world().findObjectOfType<UiRefsHouseAd>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isShown());
    EXPECT_FALSE(card->CardText.empty());
    EXPECT_GT(card->SecondsLeft, HouseAdProvider::SECONDS - 0.5f);
    EXPECT_EQ(rig.data().coins, 0);
    rig.frames(static_cast<int>(HouseAdProvider::SECONDS * 60) + 5);
    EXPECT_EQ(rig.data().coins, Main::REWARDED_VIDEO_COINS);
    EXPECT_FALSE(card->isShown());
}

}  // namespace
}  // namespace Trelvex::testing
