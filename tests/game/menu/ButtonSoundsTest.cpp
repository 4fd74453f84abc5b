// Which buttons act on their press, what they sound like, and how the menu music comes and goes.
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "game/ads/AdProvider.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/sound/Sounds.h"
#include "game/ui/UiRefsStoreDecorations.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using Clip = Sounds::Clip;

struct MenuRig {
    ScriptedAdProvider ads;
    engine::Mixer mixer;
    testing::GameRig rig{{}, testing::gameAssets(), [this](MainSetup& s) {
                             s.ads = &ads;
                             s.mixer = &mixer;
                         }};

    MenuRig() {
        rig.startUp();
        // Far enough for the stores and the advert offer.
        for (int nr = 1; nr <= 6; ++nr) {
            rig.data().GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
        }
        rig.data().coins = 5000;
        rig.frames(2);
    }
    Sounds& sounds() { return *rig.main().sounds(); }
    // A finger down on the button, not yet lifted.
    void pressOnly(const char* name) {
        sounds().Stop(Clip::Click);
        rig.main().OnButtonDown(name);
    }
    void expectClick(float volume) {
        EXPECT_TRUE(sounds().IsPlaying(Clip::Click));
        EXPECT_FLOAT_EQ(sounds().GetVolume(Clip::Click), volume);
    }
};

// The store and advert buttons do their work as the finger goes down and click then; lifting
// it does nothing more.
TEST(ButtonSounds, StoreAndAdvertButtonsActOnPressWithTheirClick) {
    MenuRig m;
    m.rig.click("HeaderMenuStoreBikeBtn");
    m.rig.frames(2);
    const int engineSteps = m.rig.data().GetBike(m.rig.data().sbi)->u1;
    m.pressOnly("UpgradeEngineBtn");
    EXPECT_EQ(m.rig.data().GetBike(m.rig.data().sbi)->u1, engineSteps + 1);
    m.expectClick(0.4f);
    m.rig.main().OnButtonUp("UpgradeEngineBtn");
    EXPECT_EQ(m.rig.data().GetBike(m.rig.data().sbi)->u1, engineSteps + 1) << "bought once";
    m.rig.click("StoreBikesBackBtn");
    m.rig.frames(30);

    m.pressOnly("RewardedVideoBtn");
    EXPECT_EQ(m.ads.rewardedRequests, 1);
    m.expectClick(0.4f);
    m.rig.main().OnButtonUp("RewardedVideoBtn");
    EXPECT_EQ(m.ads.rewardedRequests, 1);
}

// The hat store is louder: its buttons click at full volume and a purchase sounds at full
// volume.
TEST(ButtonSounds, TheHatStoreClicksAndCelebratesAtFullVolume) {
    MenuRig m;
    m.rig.click("HeaderMenuStoreDecoBtn");
    ASSERT_TRUE(m.rig.main().hatStore()->isShown());
    m.pressOnly("NextDecoHatBtn");
    m.expectClick(1.0f);
    m.rig.main().OnButtonUp("NextDecoHatBtn");
    m.pressOnly("BuyDecoBtn");
    EXPECT_TRUE(m.rig.data().HasAnyDecorationsUnlocked());
    m.expectClick(1.0f);
    EXPECT_TRUE(m.sounds().IsPlaying(Clip::Upgrade));
    EXPECT_FLOAT_EQ(m.sounds().GetVolume(Clip::Upgrade), 1.0f);
}

// The menu music comes up over two seconds and is gone 0.7 s after the menu is left.
TEST(ButtonSounds, TheMenuMusicFadesInOverTwoSecondsAndOutInAFraction) {
    MenuRig m;
    m.rig.frames(150);
    ASSERT_FLOAT_EQ(m.sounds().GetVolume(Clip::MenuLoop), 0.7f);
    m.sounds().SetVolume(Clip::MenuLoop, 0.0f);
    m.rig.main().ChangeStateTo(State::Menu);
    m.rig.frames(61);
    EXPECT_NEAR(m.sounds().GetVolume(Clip::MenuLoop), 0.35f, 0.02f) << "half-way at one second";
    m.rig.frames(90);
    EXPECT_FLOAT_EQ(m.sounds().GetVolume(Clip::MenuLoop), 0.7f);

    ASSERT_TRUE(m.rig.main().selectLevel("Level-1-1"));
    m.rig.main().ChangeStateTo(State::Reset);
    int frames = 0;
    while (m.sounds().IsPlaying(Clip::MenuLoop) && frames < 120) {
        m.rig.frames(1);
        ++frames;
    }
    // 0.7 s of menu time, a little more where the ride's slower clock has taken over.
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 52);
}

}  // namespace
}  // namespace Trelvex
