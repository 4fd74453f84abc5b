/*
 * Checks saving from the JSON text up to whole program starts. The SaveFormat tests turn player
 * data into text and back without touching a disk. The SaveFiles tests work in a SaveFolder, where
 * the main file, its hash preference, the steps file and the cache file share one storage, and
 * restart() stands for a new start over what is already there. A start loads the steps first, then
 * the main file, and Init then joins the two. The failure tests check three things together: the
 * returned result, the dialog or log line, and the bytes left on disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/RecordingStepsFile.h"
#include "game/data/SaveHash.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/data/SampleData.h"

namespace Trelvex {
namespace {

using testing::SaveFolder;

TEST(SaveFormat, MembersInTheirOrderAndFloatsInShortForm) {
    const std::string text = serializePlayerData(PlayerData());
    // rfind with position 0 can match only at the very beginning, so a result of 0 means the text
    // starts with this prefix. A moved, renamed or added member among these first ones gives npos
    // instead.
    EXPECT_EQ(
        text.rfind(
            R"({"aMessage":"Soooo, you are looking at my savegames' raw json? Interesting.",)"
            R"("gameVersion":"0","gas":7,"coins":500,"lggt":0,"gma":7,"sbi":1,"sr":1,"sl":-1,)"
            R"("touchScale":1.0,"touchBreak":{"x":0,"y":0,"z":0,"w":0},)",
            0),
        0u)
        << text;
    // The closing brace in the searched text pins events as the last member. Names without a value
    // are written as null and empty lists as [], so neither is left out of the file.
    EXPECT_NE(text.find(R"("bootups":0,"lastHighscorePlayerName":null,"clientUniqueId":null,)"
                        R"("clientPlayerName":null,"adsShownForCoinRewardToday":0,"recordings":[],)"
                        R"("regions":[],"bikes":[],"events":[]})"),
              std::string::npos)
        << text;
    // Not saved members stay out of the file.
    for (const char* key : {"selectedLevelType", "selectedCrazyRegionNr", "levelLoadsInThisSession",
                            "star0Time", "topspeed", "recordingSteps"}) {
        // Each key is searched without quotes, so a longer member name that merely contains it
        // would fail the check as well.
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    }
    // Floats must be written with the fewest digits that read back as the same float. Widened to
    // double, 33.7f would print as 33.70000076..., and 10.004f would grow a similar tail. The
    // samples also cover a large value, 123456.79, and a tiny one that needs an exponent, 1e-07.
    auto data = testing::richPlayerData();
    const std::string rich = serializePlayerData(data);
    EXPECT_NE(rich.find(R"("time":33.7,)"), std::string::npos);
    EXPECT_NE(rich.find(R"({"type":0,"nr":1,"l":false,"pbt":10.004})"), std::string::npos);
    EXPECT_NE(rich.find(R"("pbt":123456.79})"), std::string::npos);
    EXPECT_NE(rich.find(R"("p":"500","r":3,"pbt":1e-07,"pu":false})"), std::string::npos) << rich;
    // Compact: the same text as a compact re-dump of itself.
    EXPECT_EQ(OrderedJson::parse(rich).dump(), rich);
}

TEST(SaveFormat, WrittenAndReadBackEqualsTheOriginal) {
    const auto original = testing::richPlayerData();
    const auto back = parsePlayerData(serializePlayerData(original));
    EXPECT_EQ(back, original);
    // Every saved member differs from its default, so a member the writer or the reader
    // forgot shows up here.
    EXPECT_NE(parsePlayerData(serializePlayerData(PlayerData())), original);
    // Comparing the texts as well catches a saved member that the comparison operator might leave
    // out.
    EXPECT_EQ(serializePlayerData(back), serializePlayerData(original));

    PlayerDataRecordings steps;
    // largeGame fills steps as well as returning the player data. The samples have a writer and
    // reader of their own, so they need a round trip of their own.
    auto large = testing::largeGame(steps, 3, 50);
    EXPECT_EQ(parseRecordingSteps(serializeRecordingSteps(steps)), steps);
}

TEST(SaveFormat, UnknownMembersIgnoredAndMissingOnesKeepDefaults) {
    // The unknown members sit at the top level, with nested content, and inside a region, so
    // skipping has to work at both depths. The null for bikes stands where a list belongs and must
    // read as an empty list, not as an error.
    auto data =
        parsePlayerData(R"({"gas":3,"somethingNew":{"deep":[1,2]},"regions":[{"nr":2,"extra":1,)"
                        R"("levels":[{"nr":4}]}],"lastHighscorePlayerName":null,"bikes":null})");
    EXPECT_EQ(data.gas, 3);
    EXPECT_EQ(data.coins, 500);
    ASSERT_EQ(data.regions.size(), 1u);
    // Entries made by the reader start from their type's defaults: the region names no l and gets
    // true, the level names no pbt and gets 999.
    EXPECT_TRUE(data.regions.front().l);
    EXPECT_EQ(data.regions.front().levels.front().pbt, 999.0f);
    EXPECT_TRUE(data.bikes.empty());
    EXPECT_FALSE(data.lastHighscorePlayerName);
}

// Files from before the touch layout's flag know a stored layout only by a brake place off
// the corner; with the flag, a brake in the corner is a layout of its own.
TEST(SaveFormat, TheTouchLayoutsFlagAndFilesWithoutIt) {
    struct Case {
        const char* text;
        bool stored;
    };
    // The first row has no flag but a brake off the corner, so the layout counts as stored. The
    // second and the last have the same brake of all zeros and differ only in the flag, which
    // alone decides between them.
    const Case cases[] = {
        {R"({"touchBreak":{"x":1000,"y":0,"z":-369000,"w":0}})", true},
        {R"({"touchBreak":{"x":0,"y":0,"z":0,"w":0}})", false},
        {R"({})", false},
        {R"({"touchBreak":{"x":0,"y":0,"z":0,"w":0},"touchLayoutStored":true})", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePlayerData(c.text).touchLayoutStored, c.stored) << c.text;
    }
    // A brake of all zeros equals the default one, so after a round trip only the written flag can
    // tell that the player put it there.
    PlayerData parked;
    parked.TouchBrake({0, 0, 0, 0});
    EXPECT_TRUE(parsePlayerData(serializePlayerData(parked)).touchLayoutStored);
}

TEST(SaveFormat, MembersOfTheWrongKindAreErrors) {
    // Each text breaks one rule: a string for a number, 3000000000 above the 32-bit limit of
    // 2147483647, a number for a bool, an object for a list, a level type that is not accepted,
    // 1e300 beyond the float range of about 3.4e38, a root that is no object, and a number where a
    // recording object belongs.
    for (const char* text : {R"({"coins":"many"})", R"({"coins":3000000000})", R"({"soundOn":1})",
                             R"({"regions":{}})", R"({"regions":[{"levels":[{"type":2}]}]})",
                             R"({"touchScale":1e300})", R"([1,2])", R"({"recordings":[7]})"}) {
        EXPECT_THROW(parsePlayerData(text), JsonFieldError) << text;
    }
    // A number written with a fraction part is still accepted for an integer member when its value
    // is whole.
    EXPECT_EQ(parsePlayerData(R"({"coins":7.0})").coins, 7);
}

TEST(SaveFiles, FirstStartCreatesOnlyTheMainFile) {
    SaveFolder f;
    engine::LogCapture log;
    // The steps come first because Init below needs them to link the recordings. A missing file
    // counts as success here and gives an empty set, not a null pointer.
    auto steps = f.saves->loadPlayerDataRecordingSteps();
    EXPECT_TRUE(steps.success);
    auto loaded = f.saves->loadPlayerData();
    EXPECT_TRUE(loaded.success);
    // Success together with saveGameExists == false is how a first start differs from a failed
    // load, which reports false and true.
    EXPECT_FALSE(loaded.saveGameExists);
    // What the start-up sequence does next.
    loaded.data->Init(*steps.data);
    loaded.data->bootups += 1;
    ASSERT_TRUE(f.saves->savePlayerData(*loaded.data));
    f.saves->loadLevelData(*loaded.data);
    f.saves->loadBikeData(*loaded.data);
    auto cache = f.saves->loadInitialDataCache();
    EXPECT_TRUE(cache->GlobalHighscores.empty());
    for (const char* line :
         {"Load SaveGame Recording Steps", "Load SaveGame-RecordingSteps: no file found.",
          "Load SaveGame", "Load SaveGame: no file found.", "Load SaveGame Initial Data Cache",
          "Load SaveGame-InitialDataCache: no file found."}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    EXPECT_TRUE(f.dialogs.requests.empty());

    auto saved = parsePlayerData(f.read(SaveFiles::MAIN_FILE));
    EXPECT_EQ(saved.coins, 500);
    EXPECT_EQ(saved.bootups, 1);
    // With no file there is nothing to upgrade, so the first start keeps the default version "0"
    // and writes it out.
    EXPECT_EQ(saved.gameVersion, "0");
    // A default PlayerData has no regions and no bikes, so these entries were added by Init. They
    // must be in the file already, because loadLevelData and loadBikeData ran only after the save.
    EXPECT_FALSE(saved.GetRegion(1)->l);
    EXPECT_FALSE(saved.GetLevel(1, 1, PlayerLevel::Type::Career)->l);
    EXPECT_FALSE(saved.GetBike(1)->l);
    // The save was given neither steps nor a cache, so neither file may appear.
    EXPECT_FALSE(f.files.exists(SaveFiles::STEPS_FILE));
    EXPECT_FALSE(f.files.exists(SaveFiles::CACHE_FILE));

    // The next start stamps the running version; version "0" earns no gift.
    f.restart();
    auto second = f.saves->loadPlayerData();
    EXPECT_TRUE(second.success);
    EXPECT_TRUE(second.saveGameExists);
    EXPECT_EQ(second.data->gameVersion, "50.1.0");
    EXPECT_EQ(second.data->coins, 500);
    EXPECT_EQ(f.saves->lastHashCheck(), SaveFiles::HashCheck::Matched);
    // Nothing was saved explicitly since the restart: the load itself wrote the stamped version
    // back.
    EXPECT_EQ(parsePlayerData(f.read(SaveFiles::MAIN_FILE)).gameVersion, "50.1.0");
}

TEST(SaveFiles, EverySaveStoresTheHashOfItsText) {
    SaveFolder f;
    PlayerData data;
    ASSERT_TRUE(f.saves->savePlayerData(data));
    const std::string first = f.preferences->getString("savegamehash");
    // The hash is taken over the exact text on disk, so a change of format alone, with equal data,
    // would change it too.
    EXPECT_EQ(first, saveGameHash(f.read(SaveFiles::MAIN_FILE)));
    // Base64 turns each started group of 3 bytes into 4 characters: 20 bytes make 7 groups, the
    // last one padded, and so 28 characters.
    EXPECT_EQ(first.size(), 28u);  // Base64 of 20 bytes
    // Unchanged data must give the same text and so the same hash. One more coin must change both.
    ASSERT_TRUE(f.saves->savePlayerData(data));
    EXPECT_EQ(f.preferences->getString("savegamehash"), first);
    data.coins += 1;
    ASSERT_TRUE(f.saves->savePlayerData(data));
    EXPECT_NE(f.preferences->getString("savegamehash"), first);
    EXPECT_EQ(f.preferences->getString("savegamehash"), saveGameHash(f.read(SaveFiles::MAIN_FILE)));
}

TEST(SaveFiles, HashMismatchIsReportedButNeverLocksThePlayerOut) {
    SaveFolder f;
    auto data = testing::richPlayerData();
    ASSERT_TRUE(f.saves->savePlayerData(data));
    // As after a crash between the new file and its hash: the preference holds an older hash.
    f.preferences->setString("savegamehash", "b2xkIGhhc2ggb2YgYW4gb2xkZXIgZmlsZQ==");
    f.restart();
    engine::LogCapture log;
    auto loaded = f.saves->loadPlayerData();
    EXPECT_TRUE(loaded.success);
    // The data is taken from the file in spite of the mismatch, which shows only in
    // lastHashCheck() and the log.
    EXPECT_EQ(loaded.data->coins, data.coins);
    EXPECT_EQ(f.saves->lastHashCheck(), SaveFiles::HashCheck::Mismatched);
    EXPECT_TRUE(log.contains("Hash compare mismatch"));
    EXPECT_TRUE(f.dialogs.requests.empty());
    // The re-save of the load stores the right hash again.
    f.restart();
    f.saves->loadPlayerData();
    EXPECT_EQ(f.saves->lastHashCheck(), SaveFiles::HashCheck::Matched);

    // A missing hash is a result of its own, not a mismatch. lastHashCheck() tells of the latest
    // load, so no restart is needed in between.
    f.preferences->deleteKey("savegamehash");
    f.saves->loadPlayerData();
    EXPECT_EQ(f.saves->lastHashCheck(), SaveFiles::HashCheck::NoHashStored);
}

TEST(SaveFiles, NotJsonGivesTheFatalDialogAndLeavesTheFileUntouched) {
    // The texts fail at different depths: no JSON at all, an empty file, JSON cut off in the
    // middle, valid JSON with the wrong root, and a member of the wrong kind. All must end in the
    // same way.
    for (const char* broken : {"this is not json", "", "{\"coins\":", "[]", "{\"coins\":\"x\"}"}) {
        SaveFolder f;
        ASSERT_TRUE(f.files.write(SaveFiles::MAIN_FILE, broken));
        engine::LogCapture log;
        auto loaded = f.saves->loadPlayerData();
        EXPECT_FALSE(loaded.success) << broken;
        // The file was there, so the caller must not take this for a first start. The data is
        // still a usable default object, so it can be read without a null check.
        EXPECT_TRUE(loaded.saveGameExists);
        ASSERT_NE(loaded.data, nullptr);
        EXPECT_EQ(*loaded.data, PlayerData());
        ASSERT_EQ(f.dialogs.requests.size(), 1u) << broken;
        // The parser's words are in the log only.
        EXPECT_EQ(f.dialogs.requests.front(), "fatal:playerdata_load_failed") << broken;
        EXPECT_TRUE(log.contains("Load SaveGame: error \n"));
        EXPECT_TRUE(log.contains("Load SaveGame: error."));
        EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), broken);
        // A successful load saves again and stores a hash. No hash here shows that the failed load
        // skipped that save, which would have replaced the player's file with defaults.
        EXPECT_FALSE(f.preferences->hasKey("savegamehash"));
    }
}

TEST(SaveFiles, UnparsableStoredVersionFailsTheLoad) {
    SaveFolder f;
    // The JSON and its member kinds are fine, so reading passes and the failure comes from the
    // version text. It must count as a failed load all the same and leave the file as it was.
    const std::string text = R"({"gameVersion":"abc","coins":12})";
    ASSERT_TRUE(f.files.write(SaveFiles::MAIN_FILE, text));
    auto loaded = f.saves->loadPlayerData();
    EXPECT_FALSE(loaded.success);
    EXPECT_TRUE(f.dialogs.hasFatalStartingWith("playerdata_load_failed"));
    EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), text);
}

TEST(SaveFiles, OldSaveIsUpgradedAndSavedAtOnce) {
    SaveFolder f;
    ASSERT_TRUE(
        f.files.write(SaveFiles::MAIN_FILE,
                      R"({"gameVersion":"34.0.0","coins":10,"bikes":[{"id":1,"l":false}]})"));
    auto loaded = f.saves->loadPlayerData();
    ASSERT_TRUE(loaded.success);
    EXPECT_EQ(loaded.data->gameVersion, "50.1.0");
    // The upgrade from 34.0.0 adds the gift of 100 to the stored 10 coins, and the alert below
    // names the same amount.
    EXPECT_EQ(loaded.data->coins, 110);
    EXPECT_TRUE(loaded.data->pre50User);
    EXPECT_EQ(f.dialogs.requests, std::vector<std::string>{"alert:upgradeGiftCoins|100|ok"});
    auto onDisk = parsePlayerData(f.read(SaveFiles::MAIN_FILE));
    // The file must hold the upgraded data at once. If the old version stayed on disk, the next
    // start would upgrade it and give the coins again.
    EXPECT_EQ(onDisk, *loaded.data);
}

TEST(SaveFiles, RecordingWhoseStepsAreMissingIsRepairedAtStart) {
    SaveFolder f;
    PlayerDataRecordings steps;
    auto data = testing::largeGame(steps, 3, 10);
    // The recording keeps a real time while its samples are removed, which is the contradiction
    // Init has to find. The value 45.2 comes back in the log line below.
    data.GetRecording("Level-1-2")->SetTime(45.2f);
    steps.RemoveRecordingsObject("Level-1-2");
    ASSERT_TRUE(f.saves->savePlayerData(data, &steps));
    f.restart();
    engine::LogCapture log;
    auto loadedSteps = f.saves->loadPlayerDataRecordingSteps();
    auto loaded = f.saves->loadPlayerData();
    ASSERT_TRUE(loadedSteps.success && loaded.success);
    loaded.data->Init(*loadedSteps.data);
    const auto* repaired = loaded.data->GetRecording("Level-1-2");
    // The repair resets the recording to time 9999 and bike 1 and keeps its entry, so GetRecording
    // still finds it.
    EXPECT_EQ(repaired->time, 9999.0f);
    EXPECT_EQ(repaired->bikeNr, 1);
    EXPECT_FALSE(repaired->HasSteps());
    EXPECT_TRUE(
        log.contains("Recordings Steps for Recording 'Level-1-2' not found, but time is "
                     "'45.2'!"));
    // Neighbours with samples stay linked. The 10 samples are the count passed to largeGame above.
    EXPECT_TRUE(loaded.data->GetRecording("Level-1-1")->HasSteps());
    EXPECT_EQ(loaded.data->GetRecording("Level-1-1")->recordingSteps->steps.size(), 10u);
    // The level keeps its best time.
    EXPECT_EQ(loaded.data->GetLevel(1, 2, PlayerLevel::Type::Career)->pbt,
              data.GetLevel(1, 2, PlayerLevel::Type::Career)->pbt);

    // Without the steps file every recording is repaired the same way.
    ASSERT_TRUE(f.files.remove(SaveFiles::STEPS_FILE));
    f.restart();
    // An absent steps file still loads as success with an empty set, so the repair is left to Init
    // and not treated as a load error.
    auto noSteps = f.saves->loadPlayerDataRecordingSteps();
    auto again = f.saves->loadPlayerData();
    ASSERT_TRUE(noSteps.success && again.success);
    again.data->Init(*noSteps.data);
    for (const auto& r : again.data->recordings) {
        EXPECT_EQ(r.time, 9999.0f) << r.id;
    }
}

// A broken steps file is reported as damaged, for the start to ask about, and schedules no
// dialog of its own; kept aside, it is renamed byte for byte, beside any kept before.
TEST(SaveFiles, ABrokenStepsFileIsReportedDamagedAndCanBeKeptAside) {
    for (const char* content :
         {"", "{\"recordingStepsObjects\":[{\"steps\":[{\"t\":\"x\"}]}]}", "not json"}) {
        SaveFolder f;
        engine::LogCapture log;
        ASSERT_TRUE(f.files.write(SaveFiles::STEPS_FILE, content));
        auto loaded = f.saves->loadPlayerDataRecordingSteps();
        EXPECT_FALSE(loaded.success) << content;
        EXPECT_TRUE(loaded.damaged) << content;
        ASSERT_NE(loaded.data, nullptr);
        EXPECT_TRUE(loaded.data->recordingStepsObjects.empty());
        EXPECT_TRUE(f.dialogs.requests.empty()) << content;
        EXPECT_EQ(f.read(SaveFiles::STEPS_FILE), content);
        // Two rounds show that a second damaged file does not replace the first: round 1 gives the
        // plain name, round 2 the same name with ".2".
        for (int n = 1; n <= 2; ++n) {
            const auto kept = f.saves->setDamagedStepsFileAside();
            ASSERT_TRUE(kept.has_value());
            EXPECT_EQ(*kept, std::string(SaveFiles::DAMAGED_STEPS_FILE) + (n == 1 ? "" : ".2"));
            EXPECT_EQ(f.read(*kept), content);
            EXPECT_FALSE(f.files.exists(SaveFiles::STEPS_FILE));
            // Setting aside moved the file away, so it is written again to give the next round
            // something to move.
            ASSERT_TRUE(f.files.write(SaveFiles::STEPS_FILE, content));
        }
    }
    SaveFolder intact;
    EXPECT_FALSE(intact.saves->loadPlayerDataRecordingSteps().damaged) << "no file is no damage";
}

TEST(SaveFiles, CacheIsWrittenOnlyWhenGivenAndABrokenOneReadsAsEmpty) {
    SaveFolder f;
    engine::LogCapture log;
    const auto cache = testing::sampleCache();
    // nullptr leaves the steps file out of this save while the cache is still written. The
    // argument order is data, steps, cache.
    ASSERT_TRUE(f.saves->savePlayerData(PlayerData(), nullptr, &cache));
    auto loaded = f.saves->loadInitialDataCache();
    EXPECT_EQ(*loaded, cache);
    ASSERT_NE(loaded->GetGlobalHighscoreForLevel("Level-1-2"), nullptr);
    EXPECT_EQ((*loaded->GetGlobalHighscoreForLevel("Level-1-2"))["time"], 10002);
    // A level without an entry gives nullptr, so callers have to check before they use the result.
    EXPECT_EQ(loaded->GetGlobalHighscoreForLevel("Level-9-9"), nullptr);
    EXPECT_EQ(
        f.read(SaveFiles::CACHE_FILE).rfind(R"({"GlobalHighscores":[{"levelId":"Level-1-1",)", 0),
        0u);

    // These are an empty file, text that is no JSON, and JSON with a number in place of the list.
    // Unlike a broken main file, none of them asks for a dialog.
    for (const char* broken : {"", "garbage", "{\"GlobalHighscores\":3}"}) {
        ASSERT_TRUE(f.files.write(SaveFiles::CACHE_FILE, broken));
        EXPECT_TRUE(f.saves->loadInitialDataCache()->GlobalHighscores.empty()) << broken;
    }
    EXPECT_TRUE(f.dialogs.requests.empty());
}

TEST(SaveFiles, FailedSaveReturnsFalseAndKeepsTheOldFilesLoadable) {
    using Stage = engine::FileStorage::Stage;
    struct Case {
        const char* what;
        Stage stage;
        int failingWrite;  // 1 = main file, 2 = hash preference, 3 = steps file
    };
    // The numbers follow the order of one save: main file, hash, steps file. The stages differ so
    // that opening, writing and renaming each fail once.
    for (Case c :
         {Case{"disk full on the main file", Stage::Write, 1},
          Case{"read-only folder", Stage::Open, 1}, Case{"hash cannot be stored", Stage::Rename, 2},
          Case{"disk full on the steps file", Stage::Write, 3}}) {
        SaveFolder f;
        PlayerDataRecordings steps;
        auto data = testing::largeGame(steps, 2, 5);
        ASSERT_TRUE(f.saves->savePlayerData(data, &steps));
        // Both old texts come from a complete save made before any fault is set, so they are what
        // must survive.
        const std::string oldMain = f.read(SaveFiles::MAIN_FILE);
        const std::string oldSteps = f.read(SaveFiles::STEPS_FILE);

        int writes = 0;
        // A write opens its file first, so counting Open calls numbers the writes of this save.
        // For the steps case the count reaches 3 when the steps file is opened, and its Write
        // stage then fails. The >= makes later writes fail at that stage too, so no later attempt
        // could hide the fault.
        f.files.setFaultInjectorForTesting([&](Stage stage) {
            if (stage == Stage::Open) {
                ++writes;
            }
            return writes >= c.failingWrite && stage == c.stage;
        });
        engine::LogCapture log;
        // Both the main data and the steps change, so a file that was replaced despite the fault
        // would differ from its old text.
        data.coins = 1;
        steps.recordingStepsObjects.front()->Clear();
        EXPECT_FALSE(f.saves->savePlayerData(data, &steps)) << c.what;
        EXPECT_TRUE(log.contains("Save SaveGame error: \n")) << c.what;
        EXPECT_TRUE(f.dialogs.hasFatalStartingWith("playerdata_save_fail")) << c.what;
        EXPECT_EQ(data.coins, 1);  // memory unchanged
        // The faults must end before the restart, because a load saves again and would fail for
        // the wrong reason.
        f.files.setFaultInjectorForTesting({});

        // Whatever did not land is the old file, whole.
        if (c.failingWrite == 1) {
            EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), oldMain) << c.what;
        }
        // The steps file comes last of the three writes, so the old one survives whichever of them
        // fails.
        if (c.failingWrite <= 3) {
            EXPECT_EQ(f.read(SaveFiles::STEPS_FILE), oldSteps) << c.what;
        }
        // The files may now be of different saves, such as a new main file beside an old hash or
        // old steps. Every such mix must still load.
        f.restart();
        EXPECT_TRUE(f.saves->loadPlayerDataRecordingSteps().success) << c.what;
        EXPECT_TRUE(f.saves->loadPlayerData().success) << c.what;
        // A failed write must not leave its temporary file behind in the folder.
        for (const auto& entry : std::filesystem::directory_iterator(f.folder.path)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << entry.path();
        }
    }
}

TEST(SaveFiles, RealReadOnlyFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root; the fault-injected case covers it";
    }
    SaveFolder f;
    PlayerData data;
    ASSERT_TRUE(f.saves->savePlayerData(data));
    const std::string old = f.read(SaveFiles::MAIN_FILE);
    // Read and execute without write lets the owner still open the files inside but not create or
    // rename any. So the save fails while the old main file can be read for the comparison below.
    std::filesystem::permissions(
        f.folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    data.coins = 3;
    EXPECT_FALSE(f.saves->savePlayerData(data));
    EXPECT_TRUE(f.dialogs.hasFatalStartingWith("playerdata_save_fail"));
    EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), old);
}

TEST(SaveFiles, CacheWriteFailureIsOnlyLogged) {
    using Stage = engine::FileStorage::Stage;
    SaveFolder f;
    int opens = 0;
    // Main file, preference, then the cache file fails.
    f.files.setFaultInjectorForTesting([&](Stage s) { return s == Stage::Open && ++opens == 3; });
    engine::LogCapture log;
    const auto cache = testing::sampleCache();
    // The player data is safely down by then, so a lost cache neither turns the result to false
    // nor asks for a dialog.
    EXPECT_TRUE(f.saves->savePlayerData(PlayerData(), nullptr, &cache));
    EXPECT_TRUE(log.contains("Save SaveGame error while saving initial data cache error: \n"));
    EXPECT_TRUE(f.dialogs.requests.empty());
    EXPECT_TRUE(f.files.exists(SaveFiles::MAIN_FILE));
    EXPECT_FALSE(f.files.exists(SaveFiles::CACHE_FILE));
}

}  // namespace
}  // namespace Trelvex
