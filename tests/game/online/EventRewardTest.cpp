// The prize rule of events, rank by rank.
#include <gtest/gtest.h>

#include "game/core/MainEventsRules.h"

namespace Trelvex {
namespace {

TEST(EventReward, RanksPayTheTableAndTheFallingShare) {
    struct Case {
        const char* type;
        const char* prize;
        int rank;
        int coins;
    };
    // Ranks up to ten have fixed prizes; past them the amount falls with the rank, as daily 11
    // pays 120, 49 pays 52 and 60 pays 50. Ranks below 1 and prizes other than default pay
    // nothing. An unknown type pays 0 at rank 1 but 50 at rank 11.
    const Case cases[] = {
        {"weekly", "default", 1, 3000}, {"daily", "default", 1, 500},
        {"daily", "default", 5, 400},   {"weekly", "default", 2, 2000},
        {"daily", "default", 10, 300},  {"daily", "default", 11, 120},
        {"weekly", "default", 11, 284}, {"daily", "default", 49, 52},
        {"daily", "default", 60, 50},   {"daily", "default", 0, 0},
        {"daily", "default", -1, 0},    {"daily", "special", 1, 0},
        {"monthly", "default", 1, 0},   {"monthly", "default", 11, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calcEventReward(c.type, c.prize, c.rank), c.coins)
            << c.type << " " << c.prize << " rank " << c.rank;
    }
}

}  // namespace
}  // namespace Trelvex
