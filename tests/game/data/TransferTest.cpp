#include <gtest/gtest.h>

#include "engine/platform/Encoding.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/PlayerDataTransfer.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/data/SampleData.h"

namespace Trelvex {
namespace {

using testing::SaveFolder;

TEST(Transfer, TextIsIndentedSaveJsonInBase64) {
    auto data = testing::richPlayerData();
    const auto text = engine::base64Decode(GetPlayerDataBase64(data));
    ASSERT_TRUE(text);
    // Indented by four spaces, unlike the compact save file, though both parse to the same data.
    EXPECT_EQ(text->rfind("{\n    \"aMessage\": \"note\",\n    \"gameVersion\": \"50.1.0\",", 0),
              0u);
    EXPECT_NE(text->find("\n    \"touchBreak\": {\n        \"x\": 1,"), std::string::npos);
    EXPECT_EQ(parsePlayerData(*text), data);
}

TEST(Transfer, RoundTripReplacesTheDataAndSavesIt) {
    SaveFolder f;
    auto original = testing::richPlayerData();
    original.gameVersion = "50.1.0";
    const std::string text = GetPlayerDataBase64(original);

    // The local samples of the level's ride, which finished at the recording's 33.7 s.
    PlayerDataRecordings steps;
    steps.AddRecordingsObject(std::make_shared<RecordingSteps>("Level-1-3"));
    steps.GetRecordingsObject("Level-1-3")->AddStep(0.2f, 1, 2, 3, false);
    steps.GetRecordingsObject("Level-1-3")->AddStep(33.7f, 90, 2, 3, false);
    auto current = std::make_unique<PlayerData>();
    PlayerData* handedOver = nullptr;
    ASSERT_TRUE(SetPlayerDataBase64(text, current, steps, *f.saves,
                                    [&](PlayerData& d) { handedOver = &d; }));
    EXPECT_EQ(handedOver, current.get());
    EXPECT_TRUE(f.dialogs.requests.empty());  // same version: no gift

    // The same members, now merged with the catalogue and linked to the local steps.
    EXPECT_EQ(current->coins, original.coins);
    EXPECT_EQ(current->clientPlayerName, original.clientPlayerName);
    EXPECT_EQ(current->GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, 10.004f);
    EXPECT_EQ(current->GetLevel(1, 1, PlayerLevel::Type::Career)->star0Time, 11.0f);
    EXPECT_EQ(current->GetBike(4)->coins, 3100);
    ASSERT_NE(current->GetRecording("Level-1-3"), nullptr);
    EXPECT_TRUE(current->GetRecording("Level-1-3")->HasSteps());
    EXPECT_EQ(current->GetRecording("Level-1-3")->time, 33.7f);
    // A recording without samples of its own on this device has no ghost to show.
    EXPECT_EQ(current->GetRecording("Event-e1-Level-1-2"), nullptr);
    EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), serializePlayerData(*current));
}

// The text carries no samples: a transferred ride keeps the local ones of its id only when they
// are its own ride (they end at its time); else it is dropped, and the level keeps its time.
TEST(Transfer, ARecordingWhoseSamplesAreAnotherRideIsDropped) {
    struct Case {
        const char* what;
        std::vector<float> localSteps;  // times of the local samples of "Level-1-3"
        bool kept;
    };
    const Case cases[] = {
        {"its own ride", {0.2f, 33.7f}, true},
        {"a later, faster ride", {0.2f, 30.1f}, false},
        {"an older ride that went on past it", {0.2f, 33.7f, 40.0f}, false},
        {"no samples", {}, false},
    };
    const std::string text = GetPlayerDataBase64(testing::richPlayerData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFolder f;
        PlayerDataRecordings steps;
        if (!c.localSteps.empty()) {
            auto local = std::make_shared<RecordingSteps>("Level-1-3");
            for (float t : c.localSteps) {
                local->AddStep(t, t, 2, 3, false);
            }
            steps.AddRecordingsObject(local);
        }
        auto current = std::make_unique<PlayerData>();
        ASSERT_TRUE(SetPlayerDataBase64(text, current, steps, *f.saves));
        const Recording* ride = current->GetRecording("Level-1-3");
        EXPECT_EQ(ride != nullptr, c.kept);
        if (ride != nullptr) {
            EXPECT_EQ(ride->recordingSteps, steps.GetRecordingsObject("Level-1-3"));
        } else {
            EXPECT_EQ(steps.GetRecordingsObject("Level-1-3"), nullptr) << "claimed by none";
        }
        EXPECT_EQ(f.read(SaveFiles::STEPS_FILE).find("Level-1-3") != std::string::npos, c.kept)
            << "the steps file says the same at once";
        EXPECT_FLOAT_EQ(current->GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, 10.004f);
    }
}

TEST(Transfer, OlderDataIsUpgradedButKeepsItsVersion) {
    SaveFolder f;
    PlayerData old;
    old.gameVersion = "34.0.0";
    old.coins = 10;
    PlayerDataRecordings steps;
    auto current = std::make_unique<PlayerData>();
    ASSERT_TRUE(SetPlayerDataBase64(GetPlayerDataBase64(old), current, steps, *f.saves));
    EXPECT_EQ(current->coins, 110);
    // Unlike loading the save file, an import does not stamp the running version, although it does
    // give the gift.
    EXPECT_EQ(current->gameVersion, "34.0.0");
    EXPECT_EQ(f.dialogs.requests, std::vector<std::string>{"alert:upgradeGiftCoins|100|ok"});
}

TEST(Transfer, BadTextLeavesTheCurrentDataUnchanged) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The dialog names what failed, never the parser's own words.
    const std::string prefixParse = "playerdata_transfer_unreadable";
    const std::string prefixRead = "playerdata_transfer_invalid";
    const std::string prefixSetUp = "playerdata_transfer_setup_failed";
    const Case cases[] = {
        {"%%% not base64 %%%", prefixParse.c_str()},
        {engine::base64Encode("\xff\xfe{}"), prefixParse.c_str()},
        {engine::base64Encode("{\"coins\":"), prefixParse.c_str()},
        {engine::base64Encode("{\"coins\":\"many\"}"), prefixRead.c_str()},
        {engine::base64Encode("[1]"), prefixRead.c_str()},
        {engine::base64Encode("{\"gameVersion\":\"abc\"}"), prefixSetUp.c_str()},
    };
    for (const auto& c : cases) {
        SaveFolder f;
        auto kept = testing::richPlayerData();
        ASSERT_TRUE(f.saves->savePlayerData(kept));
        const std::string fileBefore = f.read(SaveFiles::MAIN_FILE);
        auto current = std::make_unique<PlayerData>(kept);
        PlayerData* before = current.get();
        PlayerDataRecordings steps;
        EXPECT_FALSE(SetPlayerDataBase64(c.text, current, steps, *f.saves)) << c.text;
        EXPECT_EQ(current.get(), before);
        EXPECT_EQ(*current, kept);
        EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), fileBefore);
        ASSERT_EQ(f.dialogs.requests.size(), 1u) << c.text;
        EXPECT_EQ(f.dialogs.requests.front(), std::string("fatal:") + c.message);
    }
}

// A save that arrives from the service keeps its progress but not what its names should never
// hold: controls, overrides, invisible characters, more than the service's 40 characters.
TEST(Transfer, NamesOfATransferredSaveAreCleaned) {
    SaveFolder f;
    auto sent = testing::richPlayerData();
    sent.clientPlayerName =
        "\xe2\x80\xae"
        "Kai\x1b[2J\xe2\x80\x8b";
    sent.lastHighscorePlayerName = std::string(100, 'x');
    ASSERT_FALSE(sent.recordings.empty());
    Recording& ride = sent.recordings.front();
    ride.playerName = "Ka\x07i";
    auto current = std::make_unique<PlayerData>();
    // The ride's own samples are on this device, so it is kept.
    PlayerDataRecordings steps;
    steps.AddRecordingsObject(std::make_shared<RecordingSteps>(ride.id));
    steps.GetRecordingsObject(ride.id)->AddStep(ride.time, 1, 2, 3, false);
    ASSERT_TRUE(SetPlayerDataBase64(GetPlayerDataBase64(sent), current, steps, *f.saves));
    EXPECT_EQ(current->clientPlayerName, "Kai[2J");
    EXPECT_EQ(current->lastHighscorePlayerName, std::string(40, 'x'));
    EXPECT_EQ(current->recordings.front().playerName, "Kai");
    EXPECT_EQ(current->coins, sent.coins);
}

}  // namespace
}  // namespace Trelvex
