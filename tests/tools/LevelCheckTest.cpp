/*
 * Checks the level checker, the search bot and the headless ride on real scenes, and the menu's
 * panning backdrop in a running game. Tests that need levels of their own build a Content, a
 * temporary content folder, and write level sources or raw scene JSON into it; the tests of the
 * first career level read the game's assets directly. Structure tests hand the folder to
 * checkLevelStructure and look at its report. Ride tests make a HeadlessRide for a folder and a
 * level name, then either ride fixed controls or let a SearchBot drive it within a SearchBudget. A
 * ride's outcome is asserted before its recording is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ui/RectTransform.h"
#include "game/core/GameWorld.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerData.h"
#include "game/level/ParallaxBackground.h"
#include "tools/levelsource/LevelChecks.h"
#include "tools/levelsource/LevelSource.h"
#include "tools/levelsource/SearchBot.h"

namespace Trelvex::levelsource {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TRELVEX_SOURCE_DIR) / "assets";

// A content folder with the game's assets and levels of the test's own.
struct Content {
    // The folder carries the running test's name, so tests run side by side do not share one.
    // current_test_info() is null outside a test, so a Content must be made inside a test body.
    // The suite's name is not part of it: two tests of the same name in different suites would get
    // the same folder.
    fs::path path = fs::temp_directory_path() /
                    ("trelvex-levelcheck-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Content() {
        // A run that was killed may have left its folder behind, and making a link that already
        // exists would throw.
        fs::remove_all(path);
        fs::create_directories(path / "levels");
        for (const auto& entry : fs::directory_iterator(kAssets)) {
            // Everything but levels/ is linked rather than copied, so the scenes a test sees there
            // are the ones it wrote itself.
            if (entry.path().filename() != "levels") {
                fs::create_directory_symlink(entry.path(), path / entry.path().filename());
            }
        }
    }
    // remove_all deletes a symbolic link and not what it points to, so the game's assets stay
    // where they are.
    ~Content() { fs::remove_all(path); }
    void level(const std::string& name, const std::string& source) const {
        const fs::path file = path / (name + ".level");
        // The unnamed stream closes at the end of this statement, so the source is fully on disk
        // before compileLevel gets its path on the next line.
        std::ofstream(file) << source;
        std::ofstream(path / "levels" / (name + ".json")) << compileLevel(file, nullptr).dump();
    }
};

// The middle of a level source: flat ground from x = -60 to 200 and the start. A test puts the
// "level" line before it and its own objects, the goal among them, after it.
constexpr const char* kCourse =
    "origin 0,-0.95\nterrain -60,0\n  to 200,0\nend\nstart at=0.668,2.15\n";

TEST(LevelCheck, FindsTheFaultsOfALevelAndPassesASoundOne) {
    Content content;
    // Everything here is as it should be: the trigger Go has the block as its receiver, and the
    // checkpoints at 40 and 60 are listed in riding order ahead of the goal at 100.
    content.level("sound", std::string("level sound\n") + kCourse +
                               "trigger Go 20,2\nblock 30,8 on=Go\ncheckpoint 40,0\n"
                               "checkpoint 60,0\ngoal 100,0\n");
    // Three faults in one level: nothing listens to Idle, the second checkpoint (40) lies before
    // the first (60), and the third (150) lies past the goal at 100. Checkpoints are numbered as
    // listed, so these are Checkpoint2 and Checkpoint3 below.
    content.level("faulty", std::string("level faulty\n") + kCourse +
                                "trigger Idle 20,2\ncheckpoint 60,0\ncheckpoint 40,0\n"
                                "checkpoint 150,0\nspikes 10 20\ngoal 100,0\n");
    // These two scenes are written as JSON directly, without compileLevel: one is valid but has no
    // Goal, the other ends after its first brace.
    std::ofstream(content.path / "levels" / "goalless.json")
        << R"({"format": 1, "objects": [{"name": "Level"}]})";
    std::ofstream(content.path / "levels" / "broken.json") << "{";

    const StructureReport sound = checkLevelStructure(content.path, "sound");
    EXPECT_TRUE(sound.ok()) << (sound.problems.empty() ? "" : sound.problems.front());
    EXPECT_EQ(sound.checkpoints, 2);

    const StructureReport faulty = checkLevelStructure(content.path, "faulty");
    // Looks for a part of the text in any problem, so the test does not depend on the order of the
    // problems or on how many others the level has.
    auto reported = [&faulty](const std::string& what) {
        for (const auto& p : faulty.problems) {
            if (p.find(what) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(reported("/Level/Idle: a trigger that tells nobody"));
    EXPECT_TRUE(reported("/Level/Checkpoint2: a checkpoint before the one listed ahead of it"));
    EXPECT_TRUE(reported("/Level/Checkpoint3: a checkpoint outside the course"));

    EXPECT_FALSE(checkLevelStructure(content.path, "goalless").ok());
    EXPECT_EQ(checkLevelStructure(content.path, "goalless").problems.front(), "has no \"Goal\"");
    const StructureReport broken = checkLevelStructure(content.path, "broken");
    EXPECT_FALSE(broken.loaded);
}

TEST(LevelCheck, OverlappingStaticCollidersAreReported) {
    Content content;
    // RockA covers x 8 to 12 and y -2 to 2, and RockB's circle x 11 to 13 and y 0 to 2, so they
    // overlap. RockC, from x 29 to 31, touches neither.
    std::ofstream(content.path / "levels" / "crowded.json") << R"({"format": 1, "objects": [
      {"name": "Level", "children": [
        {"name": "Goal", "position": [50, 0], "components": [
          {"type": "BoxCollider2D", "size": [1, 40], "isTrigger": true}]},
        {"name": "RockA", "position": [10, 0], "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
        {"name": "RockB", "position": [12, 1], "components": [{"type": "CircleCollider2D", "radius": 1}]},
        {"name": "RockC", "position": [30, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]}]}]}]})";
    const StructureReport report = checkLevelStructure(content.path, "crowded");
    // The overlapping pair must be reported once, not once from each side; the assert also keeps
    // problems[0] in range.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "/Level/RockA and /Level/RockB: static colliders that overlap");
    // Four colliders are in the scene; the Goal's is a trigger and is not counted.
    EXPECT_EQ(report.staticColliders, 3);
}

// The first career level: the bot finishes it under its one-star time with two rides, and its
// ride is a recording a ghost can follow to the finish.
TEST(LevelCheck, TheBotFinishesTheFirstLevelUnderItsOneStarTime) {
    HeadlessRide ride(kAssets, "Level-1-1");
    SearchBudget budget;
    budget.rides = 2;
    const SearchResult found = SearchBot(ride).search(budget);
    ASSERT_EQ(found.best.kind, RideOutcome::Kind::Finished);
    PlayerData data;
    // A new PlayerData gets its levels from the catalogue here, before GetLevel is asked for one.
    Catalogue::mergeLevels(data);
    EXPECT_LE(found.best.time, data.GetLevel(1, 1, PlayerLevel::Type::Career)->star0Time);
    ASSERT_TRUE(found.best.recording);
    EXPECT_NEAR(found.best.recording->GetTime(), found.best.time, 0.001f);
    const auto& steps = found.best.recording->GetRecordingStepsForUpload();
    ASSERT_GT(steps.size(), 40u) << "a sample every 0.2 s";
    // The last step is the finish sample that HeadlessRide::ride adds after the ride, so it lies
    // where the bike finished.
    EXPECT_GT(steps.back().x, 250.0f) << "ends at the goal";
    EXPECT_EQ(found.rides, 2);
    // One choice for each 0.1 s of the longest ride allowed, and one more: a limit of 20 s gives
    // 201.
    EXPECT_EQ(found.controls.size(), static_cast<size_t>(budget.maxRideSeconds / 0.1f) + 1);
}

// The house riders' slower paces: real finishes of the level under each pace, slower than the
// bot's best, kept from the search or ridden again with the throttle let go at times.
TEST(LevelCheck, SlowerPacesAreFinishesJustUnderTheirTimes) {
    HeadlessRide ride(kAssets, "Level-1-1");
    PlayerData data;
    Catalogue::mergeLevels(data);
    const PlayerLevel* level = data.GetLevel(1, 1, PlayerLevel::Type::Career);
    SearchBudget budget;
    budget.rides = 2;
    // From the faster pace to the slower, the two-star time before the one-star time. The loop
    // below relies on this order, as it wants each ride slower than the one before.
    budget.paces = {level->star1Time, level->star0Time};
    SearchResult found = SearchBot(ride).search(budget);
    // slowDown works on found in place. It is called on a second SearchBot, so what it needs from
    // the search has to come through found and the shared ride.
    SearchBot(ride).slowDown(found, budget.paces, 8);
    ASSERT_EQ(found.paced.size(), 2u);
    float before = found.best.time;
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(found.paced[i]) << "pace " << i;
        const RideOutcome& paced = *found.paced[i];
        EXPECT_EQ(paced.kind, RideOutcome::Kind::Finished);
        EXPECT_LT(paced.time, budget.paces[i]);
        // Starts from the bot's best time and moves on to each paced ride, so the same ride cannot
        // stand for both paces.
        EXPECT_GT(paced.time, before);
        // Close to the pace: within half a second of it on this short level.
        EXPECT_GT(paced.time, budget.paces[i] - 0.5f);
        ASSERT_TRUE(paced.recording);
        EXPECT_GT(paced.recording->GetRecordingStepsForUpload().back().x, 250.0f);
        before = paced.time;
    }
}

// A loop of two arcs that take turns: the throttle alone takes the bike in under the way
// down, up and over the top (upside down) and out along the ground to the goal.
TEST(LevelCheck, TheThrottleRidesRoundALoopAndOnToTheGoal) {
    Content content;
    // The ground drops by 8 between x = 60 and 100 and then runs flat to 260, so the loop at 120
    // and the goal at 190 both stand on the flat part.
    content.level("looped",
                  "level looped\norigin 0,-0.95\nterrain -60,0\n  to 60,0\n  slope 40 -8\n"
                  "  flat 160\nend\nstart at=0.668,2.15\nloop 120,ground radius=10\n"
                  "goal 190,ground\n");
    ASSERT_TRUE(checkLevelStructure(content.path, "looped").ok());
    HeadlessRide ride(content.path, "looped");
    BikeControls throttle;
    throttle.bikeSpeedUp = true;
    // One set of controls is enough for the whole ride: HeadlessRide::ride keeps using the last
    // entry once the list has run out.
    const RideOutcome outcome = ride.ride({throttle}, 0.1f, 20.0f);
    ASSERT_EQ(outcome.kind, RideOutcome::Kind::Finished);
    ASSERT_TRUE(outcome.recording);
    // The loop's foot is at y = -8 on this course, its top at 12.
    float highest = -100.0f;
    for (const auto& step : outcome.recording->GetRecordingStepsForUpload()) {
        // The loop's radius is 10 around x = 120, so samples outside 110 to 130 belong to the
        // ground before or after it.
        if (step.x > 110 && step.x < 130) {
            highest = std::max(highest, step.y);
        }
    }
    // The loop's centre is at y = 2, ten above its foot; a bike that only rolled up the side and
    // back would stay lower than this.
    EXPECT_GT(highest, 6.0f) << "over the top half of the loop";
}

// A ramp so steep that the throttle alone turns the bike over in the air: the bot's second
// ride, the careful rider who leans against the turn, lands it and gets to the goal.
TEST(LevelCheck, TheCarefulRiderLandsTheRampTheThrottleAloneDoesNot) {
    Content content;
    content.level("steep",
                  "level steep\norigin 0,-0.95\nterrain -60,0\n  to 60,0\n"
                  "  kicker 8 35 10 4\n  flat 160\nend\nstart at=0.668,2.15\n"
                  "goal 190,ground\n");
    HeadlessRide ride(content.path, "steep");
    SearchBudget budget;
    budget.rides = 2;
    budget.maxRideSeconds = 20.0f;
    const SearchResult found = SearchBot(ride).search(budget);
    EXPECT_EQ(found.throttle.kind, RideOutcome::Kind::Crashed);
    ASSERT_EQ(found.best.kind, RideOutcome::Kind::Finished);
    // Its choices ride the same way again.
    const RideOutcome again = ride.ride(found.controls, SearchBot::kSegmentSeconds, 20.0f);
    ASSERT_EQ(again.kind, RideOutcome::Kind::Finished);
    EXPECT_NEAR(again.time, found.best.time, 0.05f);
}

// The menu's backdrop placed in a scene: three layers, panned in the first frames.
TEST(ParallaxBackgroundScene, LoadsWithItsThreeLayersAndPans) {
    Content content;
    // The component names its layers by full path although they stand further down in the file, as
    // children of its own object. The front layer is the widest at 3200, so it has the furthest to
    // pan.
    std::ofstream(content.path / "levels" / "menuback.json") << R"({"format": 1, "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "stretch": true}],
       "children": [{"name": "MenuBackground", "components": [
         {"type": "RectTransform", "stretch": true},
         {"type": "ParallaxBackground", "back": "/Canvas/MenuBackground/Back",
          "middle": "/Canvas/MenuBackground/Middle", "front": "/Canvas/MenuBackground/Front"}],
        "children": [
         {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [2200, 1080]}]},
         {"name": "Middle", "components": [{"type": "RectTransform", "sizeDelta": [2600, 1080]}]},
         {"name": "Front", "components": [{"type": "RectTransform", "sizeDelta": [3200, 1080]}]}]}]}]})";
    GameWorldSetup setup;
    setup.contentFolder = content.path;
    // With frames this long, the 20 frames run below add up to 10 s of game time.
    setup.frameLength = 0.5;
    GameWorld game(std::move(setup));
    ASSERT_NE(game.library->load("menuback"), nullptr) << game.library->lastError();
    auto* background =
        game.world.find("/Canvas/MenuBackground")->getComponent<ParallaxBackground>();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->back && background->middle && background->front);
    auto* front = background->front->getComponent<engine::RectTransform>();
    game.runFrame();
    // Read after one frame, so that a position set up in the first frame is not taken for panning.
    const float start = front->anchoredPosition.x;
    for (int i = 0; i < 20; ++i) game.runFrame();
    // The layer moves left, x going down, to show its right side, while Position goes up.
    EXPECT_LT(front->anchoredPosition.x, start) << "panning towards the right edges";
    EXPECT_GT(background->Position, 0.0f);
}

TEST(LevelCheck, FinishingBeatsGettingFurtherAndFasterBeatsSlower) {
    RideOutcome fast{RideOutcome::Kind::Finished, 9.0f, 250.0f};
    RideOutcome slow{RideOutcome::Kind::Finished, 10.0f, 250.0f};
    RideOutcome far{RideOutcome::Kind::Crashed, 5.0f, 200.0f};
    RideOutcome near{RideOutcome::Kind::Timeout, 60.0f, 20.0f};
    EXPECT_TRUE(SearchBot::better(fast, slow));
    // Time counts only between two finishes: the slow finish took 10 s and the crash came after 5
    // s, yet the finish is better. Between two unfinished rides the distance decides, 200 against
    // 20.
    EXPECT_TRUE(SearchBot::better(slow, far));
    EXPECT_TRUE(SearchBot::better(far, near));
    EXPECT_FALSE(SearchBot::better(near, slow));
}

}  // namespace
}  // namespace Trelvex::levelsource
