#include <gtest/gtest.h>

#include <array>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;
using testing::TempFolder;

engine::RectTransform& rectOf(GameRig& rig, const char* name) {
    engine::GameObject* o = rig.world().findByName(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<engine::RectTransform>();
}

void expectPlace(GameRig& rig, const char* button, std::array<float, 4> place) {
    const engine::RectTransform& r = rectOf(rig, button);
    EXPECT_EQ(r.anchorMin, (engine::Vec2{place[0], place[1]})) << button;
    EXPECT_EQ(r.anchoredPosition, (engine::Vec2{place[2], place[3]})) << button;
}

// The brake button parked in the bottom-left corner is all zeros; the ride keeps it there and
// the other buttons where the player put them, also after the game starts again.
TEST(TouchLayoutStored, ABrakeInTheBottomLeftCornerKeepsThePlayersLayout) {
    TempFolder folder;
    const std::array<float, 4> brake{0, 0, 0, 0};
    const std::array<float, 4> speed{1, 1, -50, -60};
    {
        GameRig rig(folder.path);
        rig.startUp();
        rig.data().TouchBrake(brake);
        rig.data().TouchSpeed(speed);
        rig.data().touchScale = 0.7f;
        ASSERT_TRUE(rig.main().savePlayerData());
        rig.startRide();
        expectPlace(rig, "InGameBrakeBtn", brake);
        expectPlace(rig, "InGameSpeedUpBtn", speed);
        EXPECT_FLOAT_EQ(rig.data().touchScale, 0.7f);
    }
    GameRig again(folder.path);
    again.startRide();
    EXPECT_TRUE(again.data().touchLayoutStored);
    expectPlace(again, "InGameBrakeBtn", brake);
    expectPlace(again, "InGameSpeedUpBtn", speed);
    EXPECT_FLOAT_EQ(rectOf(again, "InGameBrakeBtn").gameObject().transform().localScale().x, 0.7f);
}

// A new player's first ride stores the default that it shows, so the editor starts from it.
TEST(TouchLayoutStored, TheFirstRideStoresTheSchemesDefault) {
    GameRig rig;
    rig.startUp();
    ASSERT_FALSE(rig.data().touchLayoutStored);
    rig.main().ControlScheme = ControlScheme::ButtonsInverted;
    rig.startRide();
    EXPECT_TRUE(rig.data().touchLayoutStored);
    EXPECT_EQ(rig.data().TouchBrake(), (std::array<float, 4>{1, 0, -369, 0})) << "layout B";
    expectPlace(rig, "InGameBrakeBtn", rig.data().TouchBrake());
}

}  // namespace
}  // namespace Trelvex
