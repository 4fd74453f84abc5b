/*
 * Runs the save upgrade directly on data in memory, without files. A small old save is built for a
 * given version, upgraded to the running one, and compared with a table that says which repairs
 * and gifts that version should get. Dialog requests are recorded, so the gift is checked both in
 * the coins and in the alert.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/data/SaveUpgrade.h"
#include "game/util/Utils.h"
#include "tests/game/data/DataTestSupport.h"

namespace Trelvex {
namespace {

// Owned bike 1 with no engine steps and 3 tire steps, locked bike 2 with none, one recording
// without a name, a driver name.
PlayerData oldSave(std::string version) {
    PlayerData d;
    d.gameVersion = std::move(version);
    d.coins = 40;
    d.clientPlayerName = "rider";
    PlayerBike owned(1, false);
    // One count above 0 beside counts of 0 shows whether the repair fills only the empty ones.
    owned.u0 = 3;
    d.bikes.push_back(owned);
    d.bikes.push_back(PlayerBike(2, true));
    d.recordings.push_back(Recording("Level-1-1"));
    return d;
}

TEST(SaveUpgrade, RepairsByVersion) {
    struct Case {
        const char* from;
        const char* to;
        bool namesRecordings;
        bool fillsUpgrades;
        bool pre50;
        bool gift;
    };
    // The rows sit on both sides of each limit. Recordings are named from 1.0.0 up to 6.9 but not
    // at 7.0.0, upgrades are filled at 34.0.0 but not at 35.2.1, and the gift starts above 1.0.0
    // and ends when both versions are equal.
    const Case cases[] = {
        {"0", "50.1.0", false, false, false, false},
        {"0.9", "50.1.0", false, false, false, false},
        {"1.0.0", "50.1.0", true, true, false, false},
        {"1.0.1", "50.1.0", true, true, true, true},
        {"6.9", "50.1.0", true, true, true, true},
        {"7.0.0", "50.1.0", false, true, true, true},
        {"34.0.0", "50.1.0", false, true, true, true},
        {"35.2.1", "50.1.0", false, false, true, true},
        {"49.9.9", "50.1.0", false, false, true, true},
        {"50.0.0", "50.1.0", false, false, false, true},
        {"50.1.0", "50.1.0", false, false, false, false},
    };
    for (const auto& c : cases) {
        testing::RecordedDialogs dialogs;
        auto data = oldSave(c.from);
        EXPECT_TRUE(upgradeSaveGame(data, c.from, c.to, dialogs));
        const auto& recording = data.recordings.front();
        EXPECT_EQ(recording.playerName.has_value(), c.namesRecordings) << c.from;
        const auto& owned = *data.GetBike(1);
        EXPECT_EQ(owned.u1, c.fillsUpgrades ? 10 : 0) << c.from;
        EXPECT_EQ(owned.u0, 3) << c.from;             // counts above 0 stay
        EXPECT_EQ(data.GetBike(2)->u1, 0) << c.from;  // locked bikes are left alone
        EXPECT_EQ(data.pre50User, c.pre50) << c.from;
        EXPECT_EQ(data.coins, c.gift ? 140 : 40) << c.from;
        EXPECT_EQ(dialogs.requests.size(), c.gift ? 1u : 0u) << c.from;
        if (c.gift) {
            EXPECT_EQ(dialogs.requests.front(), "alert:upgradeGiftCoins|100|ok");
        }
        EXPECT_EQ(data.gameVersion, c.from);  // stamping is the caller's job
    }
}

TEST(SaveUpgrade, VersionThatIsNotANumberFails) {
    testing::RecordedDialogs dialogs;
    auto data = oldSave("abc");
    EXPECT_THROW(upgradeSaveGame(data, "abc", "50.1.0", dialogs), VersionFormatError);
    // The exception must come before the first change, so the data still equals a fresh copy.
    EXPECT_EQ(data, oldSave("abc"));
}

}  // namespace
}  // namespace Trelvex
