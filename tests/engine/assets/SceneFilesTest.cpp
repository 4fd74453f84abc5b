/*
 * Checks the path from JSON scene and template files on disk to live objects in a world. Each test
 * writes files under its own temporary folder, opens a SceneLibrary over the fixture's world and
 * registry, loads or instantiates by name, and inspects the objects, references, hashes and
 * physics that result. Tests that take objects out flush the pending destroys before they look at
 * the world again. The last test feeds in broken files and compares scene, object and body counts
 * to show that a failed load leaves the world as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A game-side component as later issues will register them.
class Marker final : public Component {
public:
    // Keeps the position seen at the moment of Awake, so a test can tell whether the object had
    // been placed by then or was moved afterwards.
    void Awake() override { awakePosition = transform().position(); }
    float speed = 0.0f;
    GameObject* target = nullptr;
    WheelJoint2D* joint = nullptr;
    Vec3 awakePosition;
};

// Gives each test an empty world with physics attached, a registry that knows the physics
// components and Marker, and a folder tree for its files. Each test makes its own SceneLibrary, so
// no loaded state passes from one to the next.
class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time in separate processes
        // out of each other's files.
        root_ = std::filesystem::temp_directory_path() /
                (std::string("trelvex-scenes-") + info->name() + "-" + std::to_string(::getpid()));
        // A run that was killed never reached TearDown, and process ids are reused, so leftovers
        // are cleared before the folders are made.
        std::filesystem::remove_all(root_);
        for (const char* folder : {"levels", "scenes", "templates"}) {
            std::filesystem::create_directories(root_ / folder);
        }
        registerPhysicsComponents(registry_);
        registry_.add<Marker>("Marker", [](Marker& m, const ComponentSettings& s) {
            m.speed = s.number("speed", 0.0f);
            // References arrive through callbacks that store into the component, so they capture m
            // itself and nothing local to this lambda.
            s.object("target", [&m](GameObject* o) { m.target = o; });
            s.component<WheelJoint2D>("joint", [&m](WheelJoint2D* j) { m.joint = j; });
        });
        Log::setEnabled(true);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void write(const std::string& relative, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the whole text is in the
        // file before a load that follows reads it. An existing file is replaced.
        std::ofstream(root_ / relative) << text;
    }
    // Counted before and after a failed load, so that even one object left from a half-built file
    // shows as a difference.
    int objectCount() const {
        int n = 0;
        world_.visit(true, [&](GameObject&) {
            ++n;
            return true;
        });
        return n;
    }

    std::filesystem::path root_;
    // Declared before physics_, which is constructed from it. Members are destroyed in reverse
    // order, so the physics system goes while the world still exists.
    World world_;
    PhysicsSystem physics_{world_};
    ComponentRegistry registry_;
};

// Reference paths start at the template's own root, and "/Bike/Frame:WheelJoint2D:0" goes on to
// name a component type and an index. The joint's anchor meets the wheel: Frame at (0, 1.5) plus
// (-1.3, -0.9) is (-1.3, 0.6), where BackWheel stands.
const char* kBikeTemplate = R"({
  "format": 1,
  "objects": [{
    "name": "Bike", "layer": "Bike",
    "children": [
      {"name": "Frame", "position": [0, 1.5],
       "components": [
         {"type": "Rigidbody2D", "mass": 20, "centerOfMass": [0, -0.2]},
         {"type": "BoxCollider2D", "size": [3, 0.6]},
         {"type": "WheelJoint2D", "connectedBody": "/Bike/BackWheel", "anchor": [-1.3, -0.9],
          "connectedAnchor": [0, 0], "useMotor": true, "maxMotorTorque": 550, "frequency": 4},
         {"type": "Marker", "speed": 2.5, "target": "/Bike/BackWheel",
          "joint": "/Bike/Frame:WheelJoint2D:0"}
       ]},
      {"name": "BackWheel", "position": [-1.3, 0.6],
       "components": [
         {"type": "Rigidbody2D"},
         {"type": "CircleCollider2D", "radius": 0.6, "friction": 1}
       ]}
    ]
  }]
})";

TEST_F(SceneFilesTest, TemplatesInstantiateAtAPositionOrUnderAParent) {
    write("templates/Bike.json", kBikeTemplate);
    SceneLibrary library(world_, registry_, root_);

    GameObject* bike = library.instantiate("Bike", Vec3{100.0f, 20.0f, 0.0f});
    ASSERT_NE(bike, nullptr) << library.lastError();
    GameObject* frame = bike->findChild("Frame");
    ASSERT_NE(frame, nullptr);
    auto* marker = frame->getComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->speed, 2.5f);
    EXPECT_EQ(marker->target, bike->findChild("BackWheel"));
    EXPECT_EQ(marker->joint, frame->getComponent<WheelJoint2D>());
    // Awake ran after the placement: the body starts where the object is.
    EXPECT_FLOAT_EQ(marker->awakePosition.x, 100.0f);
    // The root is placed at height 20 and Frame sits 1.5 above it, so the body must start at 21.5.
    EXPECT_NEAR(frame->getComponent<Rigidbody2D>()->position().y, 21.5f, 1e-5f);
    EXPECT_FLOAT_EQ(frame->getComponent<Rigidbody2D>()->mass(), 20.0f);
    EXPECT_EQ(bike->layer(), world_.layers().indexOf("Bike"));
    EXPECT_EQ(frame->layer(), bike->layer());  // children inherit the layer

    // Under a parent, the template's positions are relative to that parent: -5 for the holder and
    // -1.3 for the wheel make -6.3.
    GameObject& holder = world_.createObject("Holder");
    holder.transform().setPosition({-5.0f, 0.0f, 0.0f});
    GameObject* second = library.instantiate("Bike", holder);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), &holder);
    EXPECT_NEAR(second->findChild("BackWheel")->transform().position().x, -6.3f, 1e-5f);
    EXPECT_EQ(library.instantiate("Nope", Vec3{}), nullptr);
    EXPECT_NE(library.lastError().find("Nope"), std::string::npos);
    EXPECT_EQ(library.instantiate("../levels/x", Vec3{}), nullptr);  // names only, no paths
}

TEST_F(SceneFilesTest, ScenesLoadAdditivelyByNameCarryAHashAndUnload) {
    const std::string level = R"({"format": 1, "objects": [
        {"name": "Level", "children": [
          {"name": "Ground", "layer": "Ground", "components": [
            {"type": "EdgeCollider2D", "points": [[-50, 0], [0, 1], [50, 0]]}]},
          {"name": "Goal", "position": [40, 2], "components": [
            {"type": "BoxCollider2D", "size": [1, 4], "isTrigger": true}]}
        ]}]})";
    write("levels/Level-1-1.json", level);
    SceneLibrary library(world_, registry_, root_);
    // This object belongs to the scene the world starts with. It makes the load visibly additive:
    // two scenes afterwards, with both this object and the level's own found by path.
    world_.createObject("MainThing");

    Scene* scene = library.load("Level-1-1");
    ASSERT_NE(scene, nullptr) << library.lastError();
    EXPECT_EQ(world_.sceneCount(), 2u);
    EXPECT_NE(world_.find("/Level/Goal"), nullptr);
    EXPECT_NE(world_.find("/MainThing"), nullptr);
    const SceneInfo* info = library.loaded("Level-1-1");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->formatVersion, 1);
    EXPECT_EQ(info->contentHash.size(), 40u);

    // The hash ignores layout and a stored hash, and changes with the content.
    const auto reformatted = SceneFile::parse("x", "x", SceneFile::stamped(level));
    EXPECT_EQ(reformatted.info().contentHash, info->contentHash);
    std::string moved = level;
    // Both position texts are seven characters long, so only the goal's x changes and the length
    // of the file stays the same.
    moved.replace(moved.find("[40, 2]"), 7, "[41, 2]");
    EXPECT_NE(SceneFile::parse("x", "x", moved).info().contentHash, info->contentHash);
    ASSERT_TRUE(library.peek("Level-1-1").has_value());
    EXPECT_EQ(library.peek("Level-1-1")->contentHash, info->contentHash);

    // Physics of the level is live: a ray finds the ground.
    const auto hit = physics_.raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);

    EXPECT_TRUE(library.unload("Level-1-1"));
    world_.flushDestroys();
    EXPECT_EQ(world_.sceneCount(), 1u);
    EXPECT_EQ(world_.find("/Level"), nullptr);
    EXPECT_EQ(library.loaded("Level-1-1"), nullptr);
    // The same ray must now hit nothing, which shows that the ground's collider left the physics
    // world along with its object.
    EXPECT_FALSE(physics_.raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 100.0f).has_value());
    // Loaded again, the same file gives the same world.
    ASSERT_NE(library.load("Level-1-1"), nullptr);
    EXPECT_NE(world_.find("/Level/Ground"), nullptr);
}

TEST_F(SceneFilesTest, AFileRewrittenBetweenLoadsIsReadAgainEvenAtTheSameSizeAndTime) {
    const std::string level = R"({"format": 1, "objects": [
        {"name": "Level", "children": [{"name": "Goal", "position": [40, 2]}]}]})";
    std::string moved = level;
    moved.replace(moved.find("[40, 2]"), 7, "[41, 2]");
    SceneLibrary library(world_, registry_, root_);
    for (const char* folder : {"levels", "templates"}) {
        SCOPED_TRACE(folder);
        const std::filesystem::path file = root_ / folder / "Same.json";
        write(std::string(folder) + "/Same.json", level);
        const auto stamp = std::filesystem::last_write_time(file);
        // Does one full round: load or instantiate, read the goal's x, then take the objects out
        // again. It returns -1 when nothing could be loaded, a value that neither version of the
        // file contains.
        const auto goalX = [&]() -> float {
            GameObject* goal = nullptr;
            if (std::string(folder) == "levels") {
                if (library.load("Same") == nullptr) {
                    return -1.0f;
                }
                goal = world_.find("/Level/Goal");
            } else if (GameObject* top = library.instantiate("Same", Vec3{})) {
                goal = top->findChild("Goal");
            }
            const float x = goal != nullptr ? goal->transform().position().x : -1.0f;
            if (std::string(folder) == "levels") {
                library.unload("Same");
            } else if (goal != nullptr) {
                // The goal's parent is the template's top object, so destroying it removes the
                // whole instance.
                world_.destroy(*goal->parent());
            }
            // Without the flush, objects from this round could still be in the world when the next
            // round searches it by path.
            world_.flushDestroys();
            return x;
        };
        EXPECT_FLOAT_EQ(goalX(), 40.0f);
        // The second round reads an unchanged file, so repeating a load must give the same answer
        // before the rewrite is tried.
        EXPECT_FLOAT_EQ(goalX(), 40.0f);
        // Same size, and the change time put back as an editor saving within the clock's
        // grain would leave it.
        write(std::string(folder) + "/Same.json", moved);
        std::filesystem::last_write_time(file, stamp);
        EXPECT_FLOAT_EQ(goalX(), 41.0f);
        std::filesystem::remove(file);
        // With the file gone the load has to fail. Content remembered from the earlier rounds
        // would give 41 instead.
        EXPECT_FLOAT_EQ(goalX(), -1.0f);
    }
}

TEST_F(SceneFilesTest, MalformedFilesGiveOneClearErrorAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::string text;
        const char* path;     // the JSON path the message must name
        const char* message;  // and a word of the reason
    };
    // Leaves the children list and the objects around it open, so each case closes them itself
    // with "]}]}".
    const std::string head = R"({"format": 1, "objects": [{"name": "Level", "children": [)";
    // A valid child placed before the broken one, which is why the expected paths say children/1.
    // It has a body and a collider, so building it and not undoing that would show in the counts.
    const std::string good =
        R"({"name": "Ok", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},)";
    // Each case breaks one thing. In the dangling reference the joint follows a Rigidbody2D, hence
    // components/1, and the three points of the polygon lie on one line, so they enclose nothing.
    const Case cases[] = {
        {"bad JSON", R"({"format": 1, "objects": [)", "/", "not valid JSON"},
        {"no format", R"({"objects": []})", "/format", "format version"},
        {"newer format", R"({"format": 9, "objects": []})", "/format", "format 9"},
        {"unknown component type",
         head + good + R"({"name": "X", "components": [{"type": "Teleporter"}]}]}]})",
         "/objects/0/children/1/components/0/type", "Teleporter"},
        {"wrong field type",
         head + good + R"({"name": "X", "components": [{"type": "CircleCollider2D",
           "radius": "big"}]}]}]})",
         "/objects/0/children/1/components/0/radius", "number"},
        {"unknown setting",
         head + good + R"({"name": "X", "components": [{"type": "Rigidbody2D", "mas": 3}]}]}]})",
         "/objects/0/children/1/components/0/mas", "unknown setting"},
        {"dangling reference",
         head + good + R"({"name": "X", "components": [{"type": "Rigidbody2D"},
           {"type": "HingeJoint2D", "connectedBody": "/Level/Nobody"}]}]}]})",
         "/objects/0/children/1/components/1/connectedBody", "/Level/Nobody"},
        {"reference of the wrong kind",
         head + good + R"({"name": "X", "components": [{"type": "Marker",
           "joint": "/Level/Ok:CircleCollider2D"}]}]}]})",
         "/objects/0/children/1/components/0/joint", "wanted kind"},
        {"no area", head + good + R"({"name": "X", "components": [{"type": "PolygonCollider2D",
           "points": [[0, 0], [1, 1], [2, 2]]}]}]}]})",
         "/objects/0/children/1/components/0/points", "area"},
        {"object without a name", head + good + R"({"components": []}]}]})",
         "/objects/0/children/1/name", "name"},
    };
    SceneLibrary library(world_, registry_, root_);
    const int before = objectCount();
    for (const Case& c : cases) {
        write("levels/Broken.json", c.text);
        // A new capture for each case, so a message logged for an earlier case cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(library.load("Broken"), nullptr) << c.name;
        const std::string& error = library.lastError();
        EXPECT_NE(error.find("Broken.json"), std::string::npos) << c.name << ": " << error;
        // The colons on both sides pin the whole path. For the bad JSON case the text sought is ":
        // /:", which a longer path does not contain.
        EXPECT_NE(error.find(std::string(": ") + c.path + ":"), std::string::npos)
            << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(log.contains(error)) << c.name;
        EXPECT_EQ(world_.sceneCount(), 1u) << c.name;
        EXPECT_EQ(objectCount(), before) << c.name;
        // The valid sibling carries a Rigidbody2D, so zero bodies means that nothing of it stayed
        // in the physics world.
        EXPECT_EQ(physics_.physics().bodyCount(), 0u) << c.name;

        // The same text as a template must fail the same way, again without leaving objects
        // behind.
        write("templates/Broken.json", c.text);
        EXPECT_EQ(library.instantiate("Broken", Vec3{}), nullptr) << c.name;
        EXPECT_EQ(objectCount(), before) << c.name;
    }
}

}  // namespace
}  // namespace engine
