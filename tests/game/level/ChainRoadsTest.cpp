/*
 * Builds roads out of hinged box links and checks when they freeze, go live, break and come back
 * from a rewind record. The links are made first, then handed to a RoadChainBridge or RoadOnChain
 * as a ChainLinks list, and one frame runs before the road is used. The small tests call the
 * enter, exit and trigger methods directly, while the two bike tests let a zone around the bridge
 * report the bike. Results are read from the same body pointers the builder returned: body type,
 * simulated flag, hinge state and position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "game/bike/Bike.h"
#include "game/bike/RideSetup.h"
#include "game/input/BikeControls.h"
#include "game/level/ChainRoads.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"
#include "tests/game/level/LevelRig.h"

namespace Trelvex {
namespace {

constexpr float kLinkLength = 2.0f;

// A chain of box links from (x0, y) to the right, each hinged to the one before; the first and
// (for a bridge) the last are kinematic anchors.
std::vector<engine::Rigidbody2D*> makeChain(LevelRig& rig, engine::GameObject& parent, int links,
                                            float x0, float y, float density = 8.0f) {
    std::vector<engine::Rigidbody2D*> out;
    for (int i = 0; i < links; ++i) {
        auto& link = parent.createChild("Link" + std::to_string(i));
        link.setLayer(std::string_view("Ground"));
        link.transform().setPosition({x0 + kLinkLength * (static_cast<float>(i) + 0.5f), y, 0.0f});
        auto& body = link.addComponent<engine::Rigidbody2D>();
        const bool anchor = i == 0 || i == links - 1;
        body.setBodyType(anchor ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
        auto& box = link.addComponent<engine::BoxCollider2D>();
        box.setSize({kLinkLength, 0.4f});
        // This is a copy, so the new density and friction take effect only through setMaterial
        // below.
        auto material = box.material();
        material.density = density;
        material.friction = 0.8f;
        box.setMaterial(material);
        if (i > 0) {
            auto& hinge = link.addComponent<engine::HingeJoint2D>();
            // The current link is pushed at the end of the loop body, so out.back() is still the
            // previous one here. Both anchors meet at the shared edge: for link 3, 7 - 1 = 6, and
            // for link 2, 5 + 1 = 6.
            hinge.setConnectedBody(out.back());
            hinge.setAnchor({-kLinkLength * 0.5f, 0.0f});
            hinge.setConnectedAnchor({kLinkLength * 0.5f, 0.0f});
        }
        out.push_back(&body);
    }
    (void)rig;
    return out;
}

ChainLinks linksOf(const std::vector<engine::Rigidbody2D*>& bodies) {
    ChainLinks links;
    for (auto* b : bodies) links.bodies.emplace_back(b);
    return links;
}

// The widest gap between a hinge's two anchors along the chain.
float widestGap(const std::vector<engine::Rigidbody2D*>& bodies) {
    // Starts at link 1 because link 0 has no hinge. Disabled hinges are skipped, so a cut does not
    // count as a gap, and a chain without live hinges gives 0.
    float widest = 0.0f;
    for (size_t i = 1; i < bodies.size(); ++i) {
        const auto* hinge = bodies[i]->getComponent<engine::HingeJoint2D>();
        if (hinge == nullptr || !hinge->enabled()) {
            continue;
        }
        const engine::Vec2 own = bodies[i]->getRelativePoint(hinge->anchor());
        const engine::Vec2 other = bodies[i - 1]->getRelativePoint(hinge->connectedAnchor());
        widest = std::max(widest, engine::Vec2::distance(own, other));
    }
    return widest;
}

// The world belongs to the LevelRig base, which is built before the members, so root can be
// created in its initialiser.
struct BridgeRig : LevelRig {
    engine::GameObject& root = world.createObject("Bridge");
    std::vector<engine::Rigidbody2D*> bodies;
    RoadChainBridge* bridge = nullptr;

    explicit BridgeRig(int links) {
        // The layer has to be defined before makeChain, which assigns it to the links by name.
        world.layers().define("Ground");
        bodies = makeChain(*this, root, links, 0.0f, 0.0f);
        bridge = &root.addComponent<RoadChainBridge>();
        bridge->ChainBodies = linksOf(bodies);
    }
    TriggerAreaInLevel dummyArea() { return {}; }
};

TEST(ChainRoads, ABridgeIsFrozenUntilEnteredAndFreezesAgainSixSecondsAfterTheExit) {
    BridgeRig rig(8);
    rig.frames(1);
    for (auto* b : rig.bodies) EXPECT_FALSE(b->simulated());
    auto& area = rig.world.createObject("Area").addComponent<TriggerAreaInLevel>();
    rig.bridge->TriggerAreaEnter(area);
    for (auto* b : rig.bodies) EXPECT_TRUE(b->simulated());
    EXPECT_TRUE(rig.bodies.front()->isKinematic()) << "anchors keep their type";
    EXPECT_TRUE(rig.bodies.back()->isKinematic());
    EXPECT_FALSE(rig.bodies[3]->isKinematic());
    rig.seconds(1.0);
    EXPECT_LT(rig.bodies[4]->position().y, -0.05f) << "sags under its weight";

    // Leave, come back within the six seconds, leave again: the countdown starts over.
    rig.bridge->TriggerAreaExit(area);
    rig.seconds(4.0);
    rig.bridge->TriggerAreaEnter(area);
    rig.bridge->TriggerAreaExit(area);
    rig.seconds(4.0);
    // Here 8 s have passed since the first exit but only 4 s since the second. A countdown that
    // was not restarted would have run out 2 s ago.
    EXPECT_FALSE(rig.bodies[3]->isKinematic()) << "still live 8 s after the first exit";
    // Brings the time since the last exit to 4.0 + 2.1 = 6.1 s, just past the limit.
    rig.seconds(2.1);
    EXPECT_TRUE(rig.bodies[3]->isKinematic()) << "frozen 6 s after the last exit";
    EXPECT_TRUE(rig.bodies[3]->simulated()) << "frozen in place, still a road";
    EXPECT_FALSE(rig.bodies[3]->getComponent<engine::HingeJoint2D>()->enabled());
    // A frozen link is kinematic, so gravity no longer moves it and the sagged height has to stay
    // the same over the next second.
    const float sag = rig.bodies[4]->position().y;
    rig.seconds(1.0);
    EXPECT_FLOAT_EQ(rig.bodies[4]->position().y, sag);
}

TEST(ChainRoads, ABreakTriggerCutsTheLinksOfItsRangeOnly) {
    struct Case {
        engine::Vec2 range;
        std::vector<size_t> cut;
    };
    // The cases fix how a range is read: the end 5 is left out, a start of 2.5 takes in link 2,
    // and equal ends cut nothing. The numbers are link indices, and cutting link i means switching
    // off its hinge to link i - 1.
    for (const Case& c :
         {Case{{3.0f, 5.0f}, {3, 4}}, Case{{2.5f, 2.5f}, {}}, Case{{2.5f, 3.5f}, {2, 3}}}) {
        // A new bridge for every case, so that cuts from one range do not show up in the next.
        BridgeRig rig(8);
        rig.frames(1);
        auto& area = rig.world.createObject("Area").addComponent<TriggerAreaInLevel>();
        rig.bridge->TriggerAreaEnter(area);
        auto& other = rig.world.createObject("Plain").addComponent<TriggerInLevel>();
        other.VectorValue = c.range;
        rig.bridge->TriggerExecuted(other);
        auto& cut = rig.world.createObject("Cut").addComponent<TriggerInLevel>();
        cut.Key = TriggerInLevel::TriggerKey::PedantBridgeBreak;
        cut.VectorValue = c.range;
        rig.bridge->TriggerExecuted(cut);
        for (size_t i = 1; i < rig.bodies.size(); ++i) {
            const bool expectCut = std::find(c.cut.begin(), c.cut.end(), i) != c.cut.end();
            EXPECT_EQ(rig.bodies[i]->getComponent<engine::HingeJoint2D>()->enabled(), !expectCut)
                << "link " << i << " of (" << c.range.x << ", " << c.range.y << ")";
        }
    }
}

TEST(ChainRoads, RewindPutsTheChainFlagsBackOnEveryLinkButTheAnchors) {
    BridgeRig rig(6);
    rig.frames(1);
    // Taken before the area is entered: not simulated, not kinematic, hinges on. The six-second
    // freeze further down leaves the opposite of all three, so the restore has to change every
    // flag.
    auto frozen = rig.bridge->RewindGetState(nullptr);
    EXPECT_EQ(frozen->ToString(),
              " * RewindableRoadChainBridgeRecord\n    - AutoDeactivationTimerIsRunnig: False\n"
              "    - AutoDeactivationTimer: 0\n    - ChainBodiesAreKinematic: False\n"
              "    - ChainBodiesAreSimulated: False\n    - ChainBodiesJointsEnabled: True\n");
    auto& area = rig.world.createObject("Area").addComponent<TriggerAreaInLevel>();
    rig.bridge->TriggerAreaEnter(area);
    rig.bridge->TriggerAreaExit(area);
    rig.seconds(6.1);
    rig.bridge->RewindSetState(*frozen);
    for (auto* b : rig.bodies) EXPECT_FALSE(b->simulated());
    EXPECT_FALSE(rig.bodies[2]->isKinematic());
    // The record says not kinematic for the chain as a whole, yet the two end links must not take
    // that over, or the bridge would lose its hold.
    EXPECT_TRUE(rig.bodies.front()->isKinematic());
    EXPECT_TRUE(rig.bodies.back()->isKinematic());
    EXPECT_TRUE(rig.bodies[2]->getComponent<engine::HingeJoint2D>()->enabled());
}

TEST(ChainRoads, ARewindKeepsEachLinksOwnHingeSoACutBridgeStaysCutAndAWholeOneWhole) {
    BridgeRig rig(8);
    rig.frames(1);
    auto& area = rig.world.createObject("Area").addComponent<TriggerAreaInLevel>();
    rig.bridge->TriggerAreaEnter(area);
    rig.frames(5);
    auto whole = rig.bridge->RewindGetState(nullptr);
    auto& cut = rig.world.createObject("Cut").addComponent<TriggerInLevel>();
    cut.Key = TriggerInLevel::TriggerKey::PedantBridgeBreak;
    cut.VectorValue = {3.0f, 5.0f};
    rig.bridge->TriggerExecuted(cut);
    rig.frames(5);
    auto broken = rig.bridge->RewindGetState(nullptr);
    // One character per hinge, starting with link 1, so eight links give seven characters. With
    // links 3 and 4 cut, the third and fourth characters are '-'.
    const auto hinges = [&rig] {
        std::string out;
        for (size_t i = 1; i < rig.bodies.size(); ++i) {
            out += rig.bodies[i]->getComponent<engine::HingeJoint2D>()->enabled() ? '+' : '-';
        }
        return out;
    };
    EXPECT_EQ(hinges(), "++--+++");

    rig.bridge->RewindSetState(*whole);
    EXPECT_EQ(hinges(), "+++++++") << "back before the break: whole again";
    rig.bridge->RewindSetState(*broken);
    EXPECT_EQ(hinges(), "++--+++") << "back to after the break: cut where it was, nowhere else";
    // A record refilled from the pool reads the links again.
    auto refilled = rig.bridge->RewindGetState(std::move(whole));
    // The bridge is cut when the old "whole" record is refilled. Had the record kept its earlier
    // hinge states, this restore would bring back "+++++++".
    rig.bridge->RewindSetState(*refilled);
    EXPECT_EQ(hinges(), "++--+++");
}

TEST(ChainRoads, ARoadOnChainsWithASingleLinkChainRecordsItsSecondChainAsFalse) {
    LevelRig rig;
    rig.world.layers().define("Ground");
    auto& root = rig.world.createObject("Road");
    auto chainA = makeChain(rig, root, 4, 0.0f, 5.0f);
    auto chainB = makeChain(rig, root, 1, 10.0f, 5.0f);
    auto& road = root.addComponent<RoadOnChain>();
    road.ChainBodiesA = linksOf(chainA);
    road.ChainBodiesB = linksOf(chainB);
    rig.frames(1);
    auto& area = rig.world.createObject("Area").addComponent<TriggerAreaInLevel>();
    road.TriggerAreaEnter(area);
    // makeChain left this last link kinematic, so the road itself must have released it on
    // entering. A bridge, by contrast, keeps both ends fixed.
    EXPECT_FALSE(chainA.back()->isKinematic()) << "only the first link of each chain hangs fixed";
    auto record = road.RewindGetState(nullptr);
    // A cast to a reference throws on a record of another type, so the test cannot go on with the
    // wrong one.
    auto& r = dynamic_cast<RoadOnChain::RewindableRoadOnChainRecord&>(*record);
    EXPECT_TRUE(r.ChainBodiesAAreSimulated);
    EXPECT_FALSE(r.ChainBodiesBAreSimulated);
    EXPECT_FALSE(r.ChainBodiesBAreKinematic);
    road.RewindSetState(*record);
    EXPECT_FALSE(chainB.front()->simulated()) << "restored as recorded: false";
    EXPECT_TRUE(chainA[2]->simulated());
}

// The bike at top speed over a 40-link bridge at the longest physics step (time scale 1):
// no link leaves the reach of its hinge. Then the same bridge cut under the bike.
struct BikeOnBridge {
    LevelRig rig;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    std::vector<engine::Rigidbody2D*> bodies;
    RoadChainBridge* bridge = nullptr;
    Bike* bike = nullptr;
    static constexpr float kStart = 120.0f;
    static constexpr int kLinks = 40;

    BikeOnBridge() {
        defineRideLayers(rig.world, rig.physics);
        registerRideComponents(registry);
        library = std::make_unique<engine::SceneLibrary>(
            rig.world, registry, std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets");
        const float top = -0.95f;
        const float end = kStart + kLinkLength * kLinks;
        auto& ground = rig.world.createObject("Ground");
        ground.setLayer(std::string_view("Ground"));
        // The ground turns down at x = 120 and starts again at 120 + 2 * 40 = 200. Nothing but the
        // links carries the bike in between, which is what lets it fall in the cut test.
        ground.addComponent<engine::EdgeCollider2D>().setPoints(
            {{-60.0f, top}, {kStart, top}, {kStart, -40.0f}});
        auto& far = rig.world.createObject("FarGround");
        far.setLayer(std::string_view("Ground"));
        far.addComponent<engine::EdgeCollider2D>().setPoints(
            {{end, -40.0f}, {end, top}, {end + 200.0f, top}});
        auto& root = rig.world.createObject("Bridge");
        // The links are 0.4 thick, so centring them 0.2 below top puts their upper faces level
        // with the ground on both sides.
        bodies = makeChain(rig, root, kLinks, kStart, top - 0.2f);
        bridge = &root.addComponent<RoadChainBridge>();
        bridge->ChainBodies = linksOf(bodies);
        auto& areaObject = rig.world.createObject("BridgeArea");
        areaObject.transform().setPosition({kStart + kLinkLength * kLinks * 0.5f, top, 0.0f});
        auto& zone = rig.zone(areaObject, "Zone", 1.0f);
        // The radius is 2 * 40 * 0.5 + 4 = 44 around x = 160, reaching from 116 to 204, so the
        // bridge is live before the bike gets to its first link.
        zone.getComponent<engine::CircleCollider2D>()->setRadius(kLinkLength * kLinks * 0.5f + 4);
        auto& area = areaObject.addComponent<TriggerAreaInLevel>();
        area.Trigger2DObject.reset(&zone);
        // The zone reports to the area, and the area passes it on to the receivers, here the
        // object carrying the bridge. No bike test calls TriggerAreaEnter itself, so the bridge
        // depends on this wiring to go live.
        zone.getComponent<Trigger2D>()->setReceiver(&area);
        area.receiversInLevel = {engine::Handle<engine::GameObject>(&root)};
        // Starting near x = 0 leaves about 119 units of run-up to reach top speed before the
        // bridge.
        SpawnedBike spawned = spawnBike(*library, {0.668f, 1.2f}, 1, 1.0f, 1.0f, 1.0f, 1.0f);
        bike = spawned.bike;
        rig.frames(1);
    }
    // Holds the throttle for one frame. The controls are applied before the step so that this
    // frame already uses them.
    void ride() {
        BikeControls c;
        c.bikeSpeedUp = true;
        ApplyBikeControls(c, *bike);
        rig.frames(1);
    }
};

TEST(ChainRoads, ABikeAtTopSpeedKeepsEveryLinkOfAFortyLinkBridgeWithinReach) {
    BikeOnBridge b;
    float widest = 0.0f;
    float fastest = 0.0f;
    float onBridgeSpeed = 0.0f;
    float lowestAbove = 100.0f;
    const float end = BikeOnBridge::kStart + kLinkLength * BikeOnBridge::kLinks;
    // The frame limit ends the loop if the bike gets stuck; the position check after it then
    // fails.
    for (int i = 0; i < 2500 && b.bike->BikeBody->position().x < end + 10.0f; ++i) {
        b.ride();
        widest = std::max(widest, widestGap(b.bodies));
        fastest = std::max(fastest, b.bike->Velocity());
        const engine::Vec2 at = b.bike->BikeBody->position();
        // The strict bounds keep the link index below within 0 to 39. At x = 125.3 it is 5.3 / 2 =
        // 2.65, cut down to link 2, which was built from 124 to 126.
        if (at.x > BikeOnBridge::kStart && at.x < end) {
            onBridgeSpeed = std::max(onBridgeSpeed, b.bike->Velocity());
            // No tunnelling: the frame stays above the link under it.
            const auto under = static_cast<size_t>((at.x - BikeOnBridge::kStart) / kLinkLength);
            lowestAbove = std::min(lowestAbove, at.y - b.bodies[under]->position().y);
        }
    }
    std::printf("[figure] 40-link bridge at top speed %.1f: widest hinge gap %.4f units\n",
                onBridgeSpeed, widest);
    EXPECT_GT(b.bike->BikeBody->position().x, end + 10.0f) << "rode across";
    EXPECT_GT(onBridgeSpeed, 0.9f * b.bike->GetMaxVelocity()) << "at top speed on the bridge";
    // An eighth of a link, 0.25 units, is the most two joined edges may drift apart.
    EXPECT_LT(widest, 0.125f * kLinkLength);
    EXPECT_GT(lowestAbove, 0.5f) << "the bike stayed on top of the links";
    for (auto* link : b.bodies) {
        EXPECT_GT(link->position().y, -10.0f) << "no link fell away";
    }
}

TEST(ChainRoads, ABridgeCutUnderTheBikeDropsItThroughTheGap) {
    BikeOnBridge b;
    const float middle = BikeOnBridge::kStart + kLinkLength * BikeOnBridge::kLinks * 0.5f;
    auto& cut = b.rig.world.createObject("Cut").addComponent<TriggerInLevel>();
    cut.Key = TriggerInLevel::TriggerKey::PedantBridgeBreak;
    // Links 20 and 21 lose their hinges, at x = 160 and 162. Link 20 is then held on neither side,
    // and the two halves hang from their own anchors.
    cut.VectorValue = {20.0f, 22.0f};
    bool broken = false;
    float lowest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        b.ride();
        // Cuts once, when the bike passes x = 152, 8 units short of the gap.
        if (!broken && b.bike->BikeBody->position().x > middle - 8.0f) {
            b.bridge->TriggerExecuted(cut);
            broken = true;
        }
        lowest = std::min(lowest, b.bike->BikeBody->position().y);
        for (auto* link : b.bodies) {
            // Checked in every frame, so a simulation that blows up after the cut stops the test
            // at once.
            ASSERT_TRUE(std::isfinite(link->position().x) && std::isfinite(link->position().y));
        }
    }
    // Without the cut the two checks below would say nothing about a broken bridge.
    ASSERT_TRUE(broken);
    EXPECT_LT(lowest, -10.0f) << "fell through the cut";
    // middle + 40 is x = 200, exactly where the far ground begins.
    EXPECT_LT(b.bike->BikeBody->position().x, middle + 40.0f) << "never reached the far side";
}

}  // namespace
}  // namespace Trelvex
