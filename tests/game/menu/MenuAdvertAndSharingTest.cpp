// What the main menu tells the advertising service, and when it offers sharing.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/ads/AdProvider.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsMainMenu.h"
#include "tests/game/ride/GameRig.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::press;

struct AdvertRig {
    ScriptedAdProvider ads;
    testing::GameRig rig{{}, testing::gameAssets(), [this](MainSetup& s) { s.ads = &ads; }};
};

bool socialButtonsShown(testing::GameRig& rig) {
    const engine::GameObject* o = rig.world().findByName("SocialBtns", true);
    return o != nullptr && o->activeInHierarchy();
}

TEST(MenuSharing, TheShareButtonsComeWithTheSecondUnlockedLevel) {
    AdvertRig a;
    a.rig.startUp();
    a.rig.frames(2);
    EXPECT_FALSE(a.rig.world().findObjectOfType<UiRefsMainMenu>(true)->ShowSocialBtns);
    EXPECT_FALSE(socialButtonsShown(a.rig));
    a.rig.data().GetLevel(1, 2, PlayerLevel::Type::Career)->l = false;
    a.rig.frames(2);
    EXPECT_TRUE(a.rig.world().findObjectOfType<UiRefsMainMenu>(true)->ShowSocialBtns);
    EXPECT_TRUE(socialButtonsShown(a.rig));
}

// Adverts play with the game's sound or without it, as the player's switch says.
TEST(MenuAdverts, TheSoundSwitchTellsTheAdvertisingService) {
    AdvertRig a;
    a.rig.startUp();
    EXPECT_TRUE(a.ads.soundEnabled());
    a.rig.click("SoundBtn");
    EXPECT_FALSE(a.rig.data().soundOn);
    EXPECT_FALSE(a.ads.soundEnabled());
    a.rig.click("SoundBtn");
    EXPECT_TRUE(a.ads.soundEnabled());
}

// The terms ask for no consent to personalised adverts, and the service hears so on accepting.
TEST(MenuAdverts, AcceptingTheTermsRefusesPersonalisedAdverts) {
    testing::TempFolder folder;
    ScriptedAdProvider ads;
    testing::ScriptedGame game(folder.path, [&](MainSetup& s) { s.ads = &ads; });
    game.runFor(0.5);
    EXPECT_FALSE(ads.personalisedAdsConsent().has_value()) << "nothing said before the answer";
    game.play(press(game.at(0.5), "TermsAcceptBtn"));
    game.runFor(1.0);
    ASSERT_EQ(game.failure, "");
    ASSERT_TRUE(ads.personalisedAdsConsent().has_value());
    EXPECT_FALSE(*ads.personalisedAdsConsent());
}

}  // namespace
}  // namespace Trelvex
