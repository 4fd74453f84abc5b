#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

// The backdrop is drawn over the world: it must be up in the menu and gone for the ride.
TEST(MenuBackdrop, ShowsWithTheMenuAndNeverCoversTheRide) {
    testing::GameRig rig;
    engine::GameObject* backdrop = rig.world().findByName("MenuBackground", true);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->activeSelf()) << "hidden until a menu shows it";
    rig.startUp();
    rig.frames(2);
    EXPECT_TRUE(backdrop->activeSelf());
    rig.startRide();
    EXPECT_FALSE(backdrop->activeSelf());
}

}  // namespace
}  // namespace Trelvex
