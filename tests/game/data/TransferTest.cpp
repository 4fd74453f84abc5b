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

    PlayerDataRecordings steps;
    steps.AddRecordingsObject(std::make_shared<RecordingSteps>("Level-1-3"));
    steps.GetRecordingsObject("Level-1-3")->AddStep(0.2f, 1, 2, 3, false);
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
    EXPECT_TRUE(current->GetRecording("Level-1-3")->HasSteps());
    EXPECT_EQ(current->GetRecording("Level-1-3")->time, 33.7f);
    // The recording with no local steps claimed no time and keeps its defaults.
    EXPECT_FALSE(current->GetRecording("Event-e1-Level-1-2")->HasSteps());
    EXPECT_EQ(f.read(SaveFiles::MAIN_FILE), serializePlayerData(*current));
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
    sent.recordings.front().playerName = "Ka\x07i";
    auto current = std::make_unique<PlayerData>();
    PlayerDataRecordings steps;
    ASSERT_TRUE(SetPlayerDataBase64(GetPlayerDataBase64(sent), current, steps, *f.saves));
    EXPECT_EQ(current->clientPlayerName, "Kai[2J");
    EXPECT_EQ(current->lastHighscorePlayerName, std::string(40, 'x'));
    EXPECT_EQ(current->recordings.front().playerName, "Kai");
    EXPECT_EQ(current->coins, sent.coins);
}

}  // namespace
}  // namespace Trelvex
