// A save the store cannot trust loads with its values brought back into range, and says so.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "game/data/PlayerDataJson.h"

namespace Trelvex {
namespace {

// Reading pulls the values into range instead of refusing the save: coins may not go below 0, and
// upgrade counts stay within 0 to 20. So -50 coins become 0, and counts of 21 and -2 become 20 and
// 0.
TEST(StoreValues, ABadSaveLoadsClampedWithAWarning) {
    struct Case {
        const char* save;
        int coins;
        int u0, u1;
        bool warned;
    };
    const Case cases[] = {
        {R"({"coins": 120, "bikes": [{"id": 1, "l": false, "u0": 20, "u1": 0}]})", 120, 20, 0,
         false},
        {R"({"coins": -50, "bikes": [{"id": 1, "l": false, "u0": 3, "u1": 4}]})", 0, 3, 4, true},
        {R"({"coins": 7, "bikes": [{"id": 1, "l": false, "u0": 21, "u1": -2}]})", 7, 20, 0, true},
        {R"({"coins": 7, "bikes": [{"id": 1, "l": false, "u0": 2147483647, "u1": 5}]})", 7, 20, 5,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        engine::LogCapture log;
        const PlayerData data = parsePlayerData(c.save);
        EXPECT_EQ(data.coins, c.coins);
        ASSERT_NE(data.GetBike(1), nullptr);
        EXPECT_EQ(data.GetBike(1)->u0, c.u0);
        EXPECT_EQ(data.GetBike(1)->u1, c.u1);
        // Compared in both directions: a save already in range, including the limits 20 and 0,
        // must not log a warning.
        EXPECT_EQ(log.contains("savegame: "), c.warned);
    }
}

}  // namespace
}  // namespace Trelvex
