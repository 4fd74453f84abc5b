// The service keeps its own list of the game's levels (it does not link the game); this holds
// the two together: the same levels, and events aim at the game's three-star times.
#include <gtest/gtest.h>

#include <cmath>

#include "backend/src/service/Catalogue.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"

namespace {

TEST(CatalogueAgreement, SameLevelsAndThreeStarTimesAsTheGame) {
    using Type = Trelvex::PlayerLevel::Type;
    size_t gameLevels = 0;
    for (Type type : {Type::Career, Type::Crazy}) {
        for (int region = 1; region <= 4; ++region) {
            for (int level = 1; level <= 31; ++level) {
                auto id = Trelvex::getRecordingId(type, region, level);
                ASSERT_TRUE(id);
                auto times = Trelvex::Catalogue::starTimes(type, region, level);
                EXPECT_EQ(Trelvex::Service::isCatalogueLevel(*id), times.has_value()) << *id;
                if (!times)
                    continue;
                ++gameLevels;
                EXPECT_EQ(Trelvex::Service::threeStarMillis(*id),
                          static_cast<int>(std::lround(times->three * 1000.0f)))
                    << *id;
            }
        }
    }
    EXPECT_EQ(gameLevels, Trelvex::Service::catalogueLevelIds().size());
}

}  // namespace
