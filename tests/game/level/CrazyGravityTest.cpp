// The crazy levels turn gravity by the angle written in their sources and back: through every
// changer of every such level as the game loads it, and on a ride with the throttle held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/bike/Bike.h"
#include "game/level/LevelProps.h"
#include "game/level/Trigger2D.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

struct AuthoredChanger {
    float x = 0.0f;
    float angle = 0.0f;
};

// The "gravity X,Y [angle=A]" lines of a level's source, in the order written.
std::vector<AuthoredChanger> authoredChangers(const std::string& levelId) {
    std::ifstream in(gameAssets() / "levels" / "source" / (levelId + ".level"));
    std::vector<AuthoredChanger> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("gravity ", 0) != 0) {
            continue;
        }
        AuthoredChanger c;
        c.x = std::stof(line.substr(8, line.find(',') - 8));
        if (const auto at = line.find("angle="); at != std::string::npos) {
            c.angle = std::stof(line.substr(at + 6));
        }
        out.push_back(c);
    }
    return out;
}

// Straight down turned counter-clockwise by `degrees`, at the usual strength.
engine::Vec2 turnedGravity(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {9.81f * std::sin(r), -9.81f * std::cos(r)};
}

engine::Vec2 gravityOf(GameRig& rig) {
    return engine::PhysicsSystem::of(rig.world())->gravity();
}

std::vector<std::string> crazyLevelsWithGravity() {
    std::vector<std::string> out;
    for (const auto& entry :
         std::filesystem::directory_iterator(gameAssets() / "levels" / "source")) {
        const std::string id = entry.path().stem().string();
        if (id.rfind("CrazyLevel-", 0) == 0 && !authoredChangers(id).empty()) {
            out.push_back(id);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CrazyGravity, EveryChangerOfEveryCrazyLevelTurnsGravityByItsAuthoredAngle) {
    const std::vector<std::string> levels = crazyLevelsWithGravity();
    ASSERT_GE(levels.size(), 3u) << "the crazy levels turn gravity";
    GameRig rig;
    rig.startUp();
    for (const std::string& id : levels) {
        SCOPED_TRACE(id);
        // Straight from one ride to the next, as the restart button goes.
        ASSERT_TRUE(rig.main().selectLevel(id));
        rig.main().ChangeStateTo(State::Reset);
        rig.rideToTheStart();
        EXPECT_EQ(gravityOf(rig), GravityChange::DEFAULT_GRAVITY) << "a ride starts upright";
        std::vector<GravityChange*> changers = rig.world().findObjectsOfType<GravityChange>(false);
        std::sort(changers.begin(), changers.end(), [](GravityChange* a, GravityChange* b) {
            return a->transform().localPosition().x < b->transform().localPosition().x;
        });
        std::vector<AuthoredChanger> authored = authoredChangers(id);
        std::sort(authored.begin(), authored.end(),
                  [](const AuthoredChanger& a, const AuthoredChanger& b) { return a.x < b.x; });
        ASSERT_EQ(changers.size(), authored.size());
        // The bike rides through them in order; each one's zone reports the bike's frame.
        engine::Collider2D* frame = rig.run().bike()->BikeBody->getComponent<engine::Collider2D>();
        ASSERT_NE(frame, nullptr);
        for (size_t i = 0; i < changers.size(); ++i) {
            GravityChange& changer = *changers[i];
            EXPECT_NEAR(changer.transform().localPosition().x, authored[i].x, 0.01f);
            auto* zone = changer.Trigger2DObject->getComponent<Trigger2D>();
            ASSERT_NE(zone, nullptr);
            changer.OnCustomTriggerEnter2D(*zone, *frame);
            const engine::Vec2 expected = turnedGravity(authored[i].angle);
            EXPECT_NEAR(gravityOf(rig).x, expected.x, 1e-3f) << "changer " << i;
            EXPECT_NEAR(gravityOf(rig).y, expected.y, 1e-3f) << "changer " << i;
        }
        EXPECT_EQ(authored.back().angle, 0.0f) << "a level ends its turned gravity";
    }
}

// CrazyLevel-1-1 with the throttle held: past its first changer gravity pulls by the authored
// angle, past the second it is upright again, and so to the goal.
TEST(CrazyGravity, ARideThroughCrazyLevel11TurnsGravityAndBack) {
    const std::vector<AuthoredChanger> authored = authoredChangers("CrazyLevel-1-1");
    ASSERT_GE(authored.size(), 2u);
    ASSERT_NE(authored[0].angle, 0.0f);
    ASSERT_EQ(authored[1].angle, 0.0f);
    GameRig rig;
    rig.startRide("CrazyLevel-1-1");
    // Where the zones are in the world, in the order the bike meets them.
    std::vector<float> at;
    for (GravityChange* c : rig.world().findObjectsOfType<GravityChange>(false)) {
        at.push_back(c->transform().position().x);
    }
    std::sort(at.begin(), at.end());
    ASSERT_EQ(at.size(), authored.size());
    const engine::Vec2 turned = turnedGravity(authored[0].angle);
    bool sawTurned = false;
    bool sawUprightAgain = false;
    rig.main().setGameFirstTapHappened(true);
    for (int i = 0; i < 60 * 30 && rig.main().state() == State::Game; ++i) {
        rig.main().bikeControls().bikeSpeedUp = true;
        rig.frames(1);
        const float x = rig.run().bike()->BikeBody->position().x;
        const engine::Vec2 g = gravityOf(rig);
        // Clear of the zones: the bike's sensors meet a zone some 9 units before its frame.
        if (x > at[0] + 12.0f && x < at[1] - 12.0f) {
            ASSERT_NEAR(g.x, turned.x, 1e-3f) << "at x " << x;
            ASSERT_NEAR(g.y, turned.y, 1e-3f) << "at x " << x;
            sawTurned = true;
        } else if (x > at[1] + 12.0f && (at.size() < 3 || x < at[2] - 12.0f)) {
            ASSERT_NEAR(g.x, 0.0f, 1e-4f) << "at x " << x;
            ASSERT_NEAR(g.y, -9.81f, 1e-4f) << "at x " << x;
            sawUprightAgain = true;
        }
    }
    EXPECT_TRUE(sawTurned);
    EXPECT_TRUE(sawUprightAgain);
    EXPECT_EQ(rig.main().state(), State::LevelFinished) << "the throttle alone gets there";
}

}  // namespace
}  // namespace Trelvex::testing
