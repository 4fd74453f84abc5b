/*
 * Checks that the art holds a separate, non-empty sprite for bikes 1 to 8 under each of seven
 * names, and that a spawned bike and rider switch to the sprites of the number they are given. The
 * test first looks sprites up by name, then drives a BikeRig and compares what its renderers show
 * with those same lookups.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BikeRig.h"
#include "game/bike/BikeArt.h"
#include "game/bike/BikeDefaultSprites.h"

namespace Trelvex::testing {
namespace {

TEST(BikeArt, EightBikesAndHeadsOfTheirOwnWithBurstWheelsAndABareHead) {
    const auto art = bikeArt();
    std::set<const engine::VectorSprite*> seen;
    for (int n = 1; n <= 8; ++n) {
        const std::string nr = std::to_string(n);
        for (const std::string& name :
             {"bike-" + nr, "swingarm-" + nr, "wheel-front-" + nr, "wheel-front-popped-" + nr,
              "wheel-back-" + nr, "wheel-back-popped-" + nr, "head-" + nr}) {
            const auto sprite = bikeSprite(art, name);
            ASSERT_NE(sprite, nullptr) << name;
            EXPECT_FALSE(sprite->shapes.empty()) << name;
            seen.insert(sprite.get());
        }
    }
    // Eight bikes times seven names makes 56 distinct pointers; one sprite shared between two
    // names would leave 55.
    EXPECT_EQ(seen.size(), 56u);
    EXPECT_NE(bikeSprite(art, "head-nohelmet"), nullptr);
    EXPECT_EQ(bikeSprite(art, "bike-9"), nullptr);

    // The template's sprite switcher and the rider's head follow the bike number and the hats.
    BikeRig rig;
    rig.bike->SetBikeNr(5);
    auto* sprites = rig.bike->gameObject().getComponent<BikeDefaultSprites>();
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->Body->sprite, bikeSprite(art, "bike-5"));
    sprites->PoppedBack();
    // Popping the back tyre must leave the front wheel on its whole sprite, so both renderers are
    // checked.
    EXPECT_EQ(sprites->BackWheel->sprite, bikeSprite(art, "wheel-back-popped-5"));
    EXPECT_EQ(sprites->FrontWheel->sprite, bikeSprite(art, "wheel-front-5"));
    sprites->Normal();
    EXPECT_EQ(sprites->BackWheel->sprite, bikeSprite(art, "wheel-back-5"));
    rig.rider->SetCharNrAndDecos(5, {});
    EXPECT_EQ(rig.rider->HeadRenderer->sprite, bikeSprite(art, "head-5"));
    rig.rider->SetCharNrAndDecos(5, {PlayerDecoration::CrownHat});
    // A hat replaces the numbered helmet with the shared bare head, whatever the bike number.
    EXPECT_EQ(rig.rider->HeadRenderer->sprite, bikeSprite(art, "head-nohelmet"));
}

}  // namespace
}  // namespace Trelvex::testing
