#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "BikeRig.h"

namespace Trelvex::testing {
namespace {

TEST(BikeDrive, FullThrottleReachesTopSpeedAndStaysUnderIt) {
    BikeRig rig;
    ASSERT_NE(rig.bike, nullptr) << rig.library->lastError();
    rig.run(30);  // settle on the suspension
    rig.controls.speedUp = true;
    float top = 0.0f;
    float reachedAt = -1.0f;
    for (int i = 0; i < 600; ++i) {
        rig.run(1);
        top = std::max(top, rig.speed());
        if (reachedAt < 0.0f && rig.speed() >= rig.bike->maxVelocity * 0.98f) {
            reachedAt = static_cast<float>(i) * BikeRig::kStep;
        }
    }
    std::printf("[figure] top speed %.2f of maxVelocity %.2f, 98%% after %.2f s, slope %.1f\n",
                top, rig.bike->maxVelocity, reachedAt, rig.bike->SlopeInDegrees());
    EXPECT_GT(reachedAt, 0.0f);
    EXPECT_LE(top, rig.bike->maxVelocity * 1.02f);
    EXPECT_TRUE(rig.rider->isConnectedToBike);
}

}  // namespace
}  // namespace Trelvex::testing
