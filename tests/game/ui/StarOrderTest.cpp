// The star times read the same on every screen that shows them: the same order (fastest
// first) with the same count of stars beside each time, so the three-star time is plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelRun.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex::testing {
namespace {

// A scripted session walks from the level details through the ride and the pause panel to the
// results, and turns the star times on each into one line of text. An Entry is one time with its
// place and star count. read() gathers entries and sorts them by place, and describe() prints
// them, so one string comparison covers order, counts and times. The details text is checked
// against literal values and then serves as the expectation for the other three screens. All steps
// share one running game, so each needs the screen that the step before left open.
struct Entry {
    float along = 0.0f;  // reading order: left to right, or top to bottom
    int stars = 0;
    std::string time;
};

// The stars drawn in a row: the star images in it that are drawn at all.
int starsIn(const engine::GameObject& row) {
    int n = 0;
    for (const engine::Image* image : row.getComponentsInChildren<engine::Image>(false)) {
        const engine::Rect r = engine::uiRectOf(image->gameObject());
        // Any alpha above zero counts, so a star at alpha 0.2 weighs the same as a full one. An
        // image with zero width or height does not count.
        n += image->color.a > 0.0f && r.width > 0.0f && r.height > 0.0f ? 1 : 0;
    }
    return n;
}

// The centre is taken through the canvas transform because the compared objects sit under
// different parents, where local positions would not share an axis.
float canvasX(const engine::GameObject& o) {
    return engine::uiLocalToCanvas(o).apply(engine::uiRectOf(o).center()).x;
}
float canvasY(const engine::GameObject& o) {
    return engine::uiLocalToCanvas(o).apply(engine::uiRectOf(o).center()).y;
}

// Each pair names the object that holds the stars and the label that holds the time. A missing
// holder gives an empty list and a missing pair is left out, both with a recorded failure. ASSERT
// macros need a void function, so the null checks return or continue by hand.
std::vector<Entry> read(engine::World& world, const std::string& holder,
                        const std::vector<std::pair<std::string, std::string>>& rows,
                        bool vertical) {
    std::vector<Entry> entries;
    engine::GameObject* root = world.findByName(holder, false);
    EXPECT_NE(root, nullptr) << holder;
    if (root == nullptr) {
        return entries;
    }
    for (const auto& [stars, time] : rows) {
        engine::GameObject* s = root->findInChildren(stars, false);
        engine::GameObject* t = root->findInChildren(time, false);
        EXPECT_TRUE(s != nullptr && t != nullptr) << holder << ": " << stars << ", " << time;
        if (s == nullptr || t == nullptr) {
            continue;
        }
        // Canvas y grows upwards, so it is negated to sort the top row first: 300 and 100 become
        // -300 and -100.
        entries.push_back({vertical ? -canvasY(*t) : canvasX(*t), starsIn(*s),
                           t->getComponent<engine::Label>()->text()});
    }
    // Sorting by place makes the order of the rows argument irrelevant: the details call lists one
    // star first, yet its text starts with three.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.along < b.along; });
    return entries;
}

std::string describe(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries) {
        // The max keeps a negative count from becoming a huge size_t. Each entry ends in two
        // spaces, which the expected literal needs too.
        out += std::string(static_cast<size_t>(std::max(e.stars, 0)), '*') + " " + e.time + "  ";
    }
    return out;
}

TEST(StarOrder, DetailsRideBarPauseAndResultsAgree) {
    TempFolder folder;
    ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SingleplayerBtn") +
              "," + press(game.at(3.0), "LevelBtn", 0));
    game.runFor(4.0);
    ASSERT_EQ(game.failure, "");
    const std::string details = describe(read(
        game.game->world, "StarTimes",
        {{"Star1Row", "Star1TimeLbl"}, {"Star2Row", "Star2TimeLbl"}, {"Star3Row", "Star3TimeLbl"}},
        true));
    EXPECT_EQ(details, "*** 10.00  ** 10.50  * 11.00  ");

    game.play(press(game.at(0.2), "SinglePlayerStartLevelBtn") + "," +
              press(game.at(1.8), "HandpostureOkBtn") + "," +
              press(game.at(2.4), "InGameStartLevelBtn"));
    game.runFor(3.0);
    ASSERT_EQ(game.failure, "");
    ASSERT_EQ(game.main().state(), State::Game);
    // Each ride bar entry is its own object rather than a row under one holder, so the list is
    // built here instead of by read().
    std::vector<Entry> header;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* entry =
            game.game->world.findByName("StarEntry" + std::to_string(i), false);
        ASSERT_NE(entry, nullptr);
        engine::GameObject* time = entry->findInChildren("StarTimeLbl", false);
        engine::GameObject* stars = entry->findInChildren("StarImg", false);
        ASSERT_TRUE(time != nullptr && stars != nullptr);
        header.push_back(
            {canvasX(*time), starsIn(*stars), time->getComponent<engine::Label>()->text()});
    }
    std::sort(header.begin(), header.end(),
              [](const Entry& a, const Entry& b) { return a.along < b.along; });
    EXPECT_EQ(describe(header), details) << "ride bar";

    game.play(press(game.at(0.1), "InGamePauseBtn"));
    game.runFor(1.0);
    ASSERT_EQ(game.failure, "");
    const std::string pause = describe(read(game.game->world, "StarTimesCtn",
                                            {{"Star2Entry", "Star2TimeLbl"},
                                             {"Star1Entry", "Star1TimeLbl"},
                                             {"Star0Entry", "Star0TimeLbl"}},
                                            false));
    EXPECT_EQ(pause, details) << "pause";
    game.play(press(game.at(0.1), "InGamePauseResumeBtn") + "," + key(game.at(0.3), "Up", true));
    // The Up key stays held while the ride runs, for at most 40 steps of one second. The loop ends
    // on any change of state, so the assertion after it checks that the ride was really finished.
    for (int i = 0; i < 40 && game.main().state() == State::Game; ++i) {
        game.runFor(1.0);
    }
    ASSERT_EQ(game.main().state(), State::LevelFinished);
    game.play(key(game.at(0.0), "Up", false));
    game.runFor(3.0);  // every star and label has come in
    std::vector<Entry> results = read(
        game.game->world, "LevelFinishedCtn",
        {{"Star2Img", "Star2TimeLbl"}, {"Star1Img", "Star1TimeLbl"}, {"Star0Img", "Star0TimeLbl"}},
        false);
    // Unearned stars are drawn faint, not hidden: what is drawn at all counts.
    EXPECT_EQ(describe(results), details) << "results";
}

}  // namespace
}  // namespace Trelvex::testing
