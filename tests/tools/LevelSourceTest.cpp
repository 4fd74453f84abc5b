/*
 * Runs the level compiler on short texts written to a temporary folder and on the repository's own
 * sources. One test compiles a small level and follows each command into the resulting scene JSON.
 * One feeds in faulty texts and looks for the expected words in the thrown SourceError. The last
 * recompiles the checked-in sources and compares the result with the scene files byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelsource/LevelSource.h"

namespace Trelvex::levelsource {
namespace {

namespace fs = std::filesystem;

// A folder that lives as long as the object. Its path holds the running test's name, so it must be
// created inside a test body: outside one, current_test_info() is null.
struct TempFolder {
    fs::path path = fs::temp_directory_path() /
                    ("trelvex-levelsource-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller compiles it.
        std::ofstream(path / name) << text;
        return path / name;
    }
};

// Searches only the direct children of the first object and returns the first match. The pointer
// points into doc, so doc must outlive it; callers assert that it isn't null before using it.
const Json* child(const Json& doc, const std::string& name) {
    for (const Json& o : doc["objects"][0]["children"]) {
        if (o["name"] == name) {
            return &o;
        }
    }
    return nullptr;
}

TEST(LevelSource, TerrainPiecesAndTriggersByNameBecomeSceneObjects) {
    TempFolder folder;
    const auto file = folder.write("small.level", R"(# a comment line
level Level-9-9
terrain -10,0 color=#112233     # the ground, with a colour
  flat 20
  mark here
  slope 10 5
  hill 10 2 segments=4
end
trigger Go 5,2 size=2,20
block @here+0,6 size=2,3 on=Go delay=0.5
bridge 40,7 60,7 links=5 break=2,3 breakat=45,8
goal @here
)");
    std::string id;
    const Json doc = compileLevel(file, &id);
    EXPECT_EQ(id, "Level-9-9");
    const Json* ground = child(doc, "Ground");
    ASSERT_NE(ground, nullptr);
    const Json& edge = (*ground)["components"][0]["points"];
    // The start and the end of "flat" give two points, "slope" one, and "hill" one for each of its
    // four segments. The ASSERT stops the test before the lines below index a shorter array.
    ASSERT_EQ(edge.size(), 2u + 1u + 4u);
    EXPECT_EQ(edge[1], Json::array({10.0, 0.0}));
    // From -10,0 the flat 20 leads to 10,0, and the slope of 10 along and 5 up leads to 20,5.
    EXPECT_EQ(edge[2], Json::array({20.0, 5.0}));
    EXPECT_EQ((*ground)["components"][1]["color"], "#112233") << "a colour is not a comment";

    const Json* go = child(doc, "Go");
    ASSERT_NE(go, nullptr);
    // The block names its trigger with on=Go, yet the link is stored on the trigger, as the path
    // of the block.
    EXPECT_EQ((*go)["components"][0]["receiversInLevel"], Json::array({"/Level/Block"}));
    const Json* block = child(doc, "Block");
    ASSERT_NE(block, nullptr);
    // The mark was set after the flat, at 10,0, so @here+0,6 is 10,6.
    EXPECT_EQ((*block)["position"], Json::array({10.0, 6.0}));
    EXPECT_EQ((*block)["components"][3]["Delay"], 0.5);

    const Json* bridge = child(doc, "Bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ((*bridge)["children"].size(), 5u);
    // Each link is a child of the bridge, and the second one is joined to the first by its scene
    // path.
    EXPECT_EQ((*bridge)["children"][1]["components"][3]["connectedBody"], "/Level/Bridge/Link0");
    const Json* cut = child(doc, "BridgeBreak");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ((*cut)["components"][0]["VectorValue"], Json::array({2.0, 3.0}));
    EXPECT_NE(child(doc, "BridgeArea"), nullptr);
    EXPECT_EQ(doc["ignoreLayerCollisions"][0], Json::array({"GameOverDetector", "LevelTriggers"}));
}

TEST(LevelSource, MistakesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"level X\nwobble 1,2\n", "small.level:2: unknown command \"wobble\""},
        {"level X\nblock 1,2 colour=red\n", "small.level:2: \"block\" has no option \"colour\""},
        {"level X\nblock 1,2 on=Nowhere\n", "no trigger or area named \"Nowhere\""},
        {"level X\nterrain 0,0\n  flat 10\n", "the last terrain line has no \"end\""},
        {"level X\nterrain 0,0\n  jump 10\nend\n",
         "small.level:3: \"jump\" is not a terrain command"},
        {"level X\ngoal @nowhere\n", "small.level:2: no mark named \"nowhere\""},
        {"level X\ngoal 5,ground\n", "small.level:2: no ground under x = 5"},
        {"block 1,2\n", "no \"level\" line"},
        {"level X\ncrate 1,x\n", "small.level:2: not a number: \"x\""},
    };
    // Each case gets a new folder at the same path; the previous one is removed at the end of its
    // turn, before the next is made.
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder.write("small.level", c.text);
        try {
            compileLevel(file, nullptr);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SourceError& e) {
            // The expected text may be just a part of the message, so cases that belong to no
            // single line can leave out the file and line.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                << e.what() << " for " << c.text;
        }
    }
}

// The scenes in assets/levels are what their sources compile to: nobody edits a scene by hand
// and a changed source is never left uncompiled.
TEST(LevelSource, EverySceneIsItsCompiledSource) {
    const fs::path levels = fs::path(TRELVEX_SOURCE_DIR) / "assets" / "levels";
    int sources = 0;
    for (const auto& entry : fs::directory_iterator(levels / "source")) {
        if (entry.path().extension() != ".level") {
            continue;
        }
        ++sources;
        std::string id;
        // The indent of 1 and the final newline must match what levelc writes, or every scene
        // would differ.
        const std::string compiled = compileLevel(entry.path(), &id).dump(1) + "\n";
        // The scene is found by the id in the source, not by the source's file name. A scene that
        // doesn't exist reads as empty text and so fails the comparison.
        std::ifstream in(levels / (id + ".json"));
        std::stringstream scene;
        scene << in.rdbuf();
        EXPECT_EQ(scene.str(), compiled) << entry.path() << " and " << id << ".json differ";
    }
    // Without a minimum, a source folder with no .level files would pass with nothing compared.
    EXPECT_GE(sources, 5);
}

}  // namespace
}  // namespace Trelvex::levelsource
