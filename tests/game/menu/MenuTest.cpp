#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "game/core/DialogQueue.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;

void unlockCareerLevels(PlayerData& data, int upTo) {
    for (int nr = 1; nr <= upTo; ++nr) {
        data.GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
    }
}

std::vector<std::string> dialogIds(const Main& main) {
    std::vector<std::string> ids;
    for (const DialogData& d : main.dialogs().entries()) ids.push_back(d.Id);
    return ids;
}

void enterMenuAgain(GameRig& rig) {
    rig.main().ChangeStateTo(State::Menu);
    rig.frames(2);
}

// A player whose total reaches 8 in one ride: the store, the crazy levels and the events open
// on the next menu entry, which introduces them in that order wherever the menu opens, each
// once; the events only once the service is there to hold them.
TEST(Menu, FeaturesOpenWithProgressAndAreIntroducedOnce) {
    GameRig rig;
    rig.startUp();
    PlayerData& data = rig.data();
    EXPECT_FALSE(data.crazyLevelsAvailable);
    unlockCareerLevels(data, 8);
    rig.main().screenToShowOnMenuEnter = MenuScreen::SinglePlayer;
    enterMenuAgain(rig);
    EXPECT_TRUE(data.bikeShopAvailable);
    EXPECT_TRUE(data.crazyLevelsAvailable);
    EXPECT_TRUE(data.eventsAvailable);
    EXPECT_EQ(rig.main().screenToShowOnMenuEnter, MenuScreen::SinglePlayer)
        << "the menu opens where the player was going";
    EXPECT_EQ(dialogIds(rig.main()),
              (std::vector<std::string>{"bikeShopIntro", "crazyLevelsIntro"}));
    EXPECT_TRUE(data.bikeShopIntroShown);
    EXPECT_TRUE(data.crazyLevelsShownAtLeastOnce);
    EXPECT_FALSE(data.eventsIntroShown) << "offline there are no events to show";
    rig.main().mainMenuShownJustNow = true;
    rig.frames(1);
    enterMenuAgain(rig);
    EXPECT_EQ(rig.main().dialogs().size(), 2u) << "each introduction once";
}

// The rating prompts come only after a new best, in their order, each once; a skipped
// threshold queues more than one on one entry, and "yes" ends them for good.
TEST(Menu, RatingPromptsFollowProgressInOrderAndAYesEndsThem) {
    GameRig rig;
    rig.startUp();
    PlayerData& data = rig.data();
    unlockCareerLevels(data, 12);
    enterMenuAgain(rig);
    EXPECT_FALSE(data.ratingDialogShown1) << "not without a new best time";
    rig.main().lastLevelFinishedWithNewHighscore = true;
    enterMenuAgain(rig);
    EXPECT_TRUE(data.ratingDialogShown1);
    EXPECT_TRUE(data.ratingDialogShown2);
    EXPECT_FALSE(data.ratingDialogShown3);
    int prompts = 0;
    for (const DialogData& d : rig.main().dialogs().entries()) prompts += d.Id == "store-rating";
    EXPECT_EQ(prompts, 2);
    rig.main().OnButtonActionConfirmed("store-rating", true);
    EXPECT_TRUE(data.ratingDone);
    unlockCareerLevels(data, 20);
    enterMenuAgain(rig);
    EXPECT_FALSE(data.ratingDialogShown3) << "no prompt after a yes";
}

// Bikes given for progress never include one with a price; a region opens on stars alone when
// it asks for no beaten ghosts.
TEST(Menu, ProgressUnlocksFreeBikesAndRegionsButNeverSells) {
    GameRig rig;
    rig.startUp();
    PlayerData& data = rig.data();
    int priced = 0;
    for (PlayerBike& bike : data.bikes) {
        if (bike.id == 1) {
            continue;
        }
        bike.l = true;
        if (bike.coins && *bike.coins > 0) {
            ++priced;
        }
    }
    ASSERT_GT(priced, 0);
    data.beatenGhosts = 1000;
    data.multiplayerWins = 1000;
    data.daysPlayed = 1000;
    data.daysPlayedInARowMax = 1000;
    data.watchedAds = 1000;
    enterMenuAgain(rig);
    for (const PlayerBike& bike : data.bikes) {
        if (bike.coins && *bike.coins > 0) {
            EXPECT_TRUE(bike.l) << "bike " << bike.id << " has a price";
        }
    }
    // 40 stars open region 2 while a level list is shown.
    ASSERT_TRUE(data.GetRegion(2)->l);
    for (int nr = 1; nr <= 14; ++nr) {
        PlayerLevel* level = data.GetLevel(1, nr, PlayerLevel::Type::Career);
        level->l = false;
        level->pbt = level->star2Time - 0.1f;
    }
    rig.frames(2);
    EXPECT_TRUE(data.GetRegion(2)->l) << "not while the main menu is shown";
    rig.click("SingleplayerBtn");
    rig.frames(2);
    EXPECT_FALSE(data.GetRegion(2)->l);
}

// The menu's buttons by name: a locked level does nothing, an open one opens its details in
// the reduced form offline; the sound switch reaches the mixer.
TEST(Menu, LevelButtonsOpenTheDetailsAndTheSoundSwitchMutes) {
    engine::Mixer mixer;
    GameRig rig({}, testing::gameAssets(), [&](MainSetup& setup) { setup.mixer = &mixer; });
    rig.startUp();
    rig.click("SingleplayerBtn");
    rig.frames(20);
    auto* list = rig.world().findObjectOfType<UiRefsSingleplayer>(true);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isShown());
    UiRefsSingleplayerLevelBtn* locked = list->levelButton(1, 5);
    UiRefsSingleplayerLevelBtn* open = list->levelButton(1, 1);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    rig.main().OnButtonDownFrom(locked->engine::Component::gameObject());
    rig.main().OnButtonUpFrom(locked->engine::Component::gameObject());
    EXPECT_FALSE(list->isLevelDetailsShown()) << "a locked level does nothing";
    rig.main().OnButtonDownFrom(open->engine::Component::gameObject());
    rig.main().OnButtonUpFrom(open->engine::Component::gameObject());
    rig.frames(2);
    ASSERT_TRUE(list->isLevelDetailsShown());
    EXPECT_EQ(list->LevelDetails->uiCtnState, UiRefsSingleplayerLevelDetails::UiCtnState::Reduced)
        << "offline";
    EXPECT_EQ(list->LevelDetails->Level, 1);
    EXPECT_EQ(rig.data().sl, 1);
    rig.click("LevelDetailsBackBtn");
    EXPECT_FALSE(list->isLevelDetailsShown());

    EXPECT_FLOAT_EQ(mixer.masterVolume(), 1.0f);
    rig.click("SoundBtn");
    EXPECT_FALSE(rig.data().soundOn);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.0f);
    rig.click("SoundBtn");
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 1.0f);
}

TEST(Menu, ANewerMajorOrMinorVersionOfTheServiceIsNewsButAPatchIsNot) {
    struct Case {
        const char* service;
        const char* build;
        bool newer;
    };
    for (const Case c : {Case{"1.5.0", "1.4.9", true}, Case{"1.4.12", "1.4.9", false},
                         Case{"2.0", "1.9.9", true}, Case{"1.4.9", "1.4.9", false},
                         Case{"0.9", "1.0.0", false}, Case{"not a version", "1.0.0", false}}) {
        EXPECT_EQ(Main::isNewerVersion(c.service, c.build), c.newer) << c.service << " " << c.build;
    }
}

// A game whose screen layout went missing (a damaged install): its button says so in a
// dialog and the menu stays, instead of hiding the menu in front of nothing.
TEST(Menu, AButtonWhoseScreenFileIsMissingSaysSoAndTheMenuStays) {
    for (const char* layout : {"Singleplayer", "CrazyLevels", "Events"}) {
        SCOPED_TRACE(layout);
        // The game's content, all but the one layout.
        testing::TempFolder root;
        const std::filesystem::path content = root.path / "content";
        const std::filesystem::path data = root.path / "data";
        std::filesystem::create_directories(content / "ui");
        std::filesystem::create_directories(data);
        for (const auto& entry : std::filesystem::directory_iterator(testing::gameAssets())) {
            if (entry.path().filename() != "ui") {
                std::filesystem::create_directory_symlink(entry.path(),
                                                          content / entry.path().filename());
            }
        }
        for (const auto& entry :
             std::filesystem::directory_iterator(testing::gameAssets() / "ui")) {
            if (entry.path().filename() != std::string(layout) + ".json") {
                std::filesystem::copy_file(entry.path(), content / "ui" / entry.path().filename());
            }
        }
        GameRig rig(data, content);
        rig.startUp();
        auto* menu = rig.world().findObjectOfType<UiRefsMainMenu>(true);
        ASSERT_NE(menu, nullptr);
        rig.click(std::string(layout) == "Singleplayer"  ? "SingleplayerBtn"
                  : std::string(layout) == "CrazyLevels" ? "CrazyLevelsBtn"
                                                         : "EventsBtn");
        rig.frames(2);
        EXPECT_TRUE(menu->isShown()) << "the menu stays";
        ASSERT_EQ(dialogIds(rig.main()), std::vector<std::string>{"screen-missing"});
        const std::string text = rig.main().dialogs().front()->Text;
        EXPECT_NE(text.find(std::string(layout) + ".json"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace Trelvex
