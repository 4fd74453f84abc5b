/*
 * Follows a ride from recording to playback. RideRecorder samples poses into a Recording at
 * intervals, ghostPoseAt interpolates between those samples, and GhostRide moves a GhostBike along
 * them by its own clock. Sample times and the playback clock must count the same ride time, while
 * their frame lengths may differ.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/scene/World.h"
#include "game/ghosts/GhostBike.h"
#include "game/ghosts/RideRecorder.h"

namespace Trelvex {
namespace {

// The steps are set up in the recording itself, without a PlayerDataRecordings to link to, so
// samples can be added at once.
Recording unlinked(const char* id = "Level-1-1") {
    Recording r(id);
    r.InitUnlinkedRecordingSteps();
    return r;
}

TEST(RideRecorder, FirstStepInTheFirstFrameThenEveryThresholdAndOneAfterACheckpoint) {
    Recording rec = unlinked();
    RideRecorder recorder;
    recorder.restart();
    float clock = 0.0f;
    const float dt = 0.85f / 60.0f;
    for (int frame = 0; frame < 60; ++frame) {
        clock += dt;
        if (frame == 30) {
            recorder.checkpointReached();
        }
        // In pass 30 the checkpoint is reported just before this call, whose clock is 31 * dt,
        // about 0.439. That is the sample looked for below.
        recorder.frame(rec, dt, clock, {clock * 10.0f, 1.0f, 5.0f, false});
    }
    const auto& steps = rec.GetRecordingStepsForUpload();
    ASSERT_GE(steps.size(), 4u);
    EXPECT_FLOAT_EQ(steps[0].t, roundToThousandths(dt)) << "the first running frame";
    bool sawCheckpointStep = false;
    for (size_t i = 1; i < steps.size(); ++i) {
        const float gap = steps[i].t - steps[i - 1].t;
        if (std::fabs(steps[i].t - roundToThousandths(31 * dt)) < 0.0015f) {
            sawCheckpointStep = true;  // the frame after the checkpoint, off the rhythm
            continue;
        }
        // A sample falls on the first frame past 0.2, so a gap may be up to one dt longer. The
        // 0.002 allows for times rounded to thousandths.
        EXPECT_GE(gap, 0.2f - 0.002f) << "step " << i;
        EXPECT_LE(gap, 0.2f + dt + 0.002f) << "step " << i;
    }
    EXPECT_TRUE(sawCheckpointStep);
}

// The angles run 350, 10, 20 to cross zero between the first two samples, and only the middle one
// has boost.
Recording threeSteps() {
    Recording rec = unlinked();
    rec.AddStep(0.2f, 0.0f, 0.0f, 350.0f, false);
    rec.AddStep(0.4f, 2.0f, 1.0f, 10.0f, true);
    rec.AddStep(0.6f, 4.0f, 0.0f, 20.0f, false);
    rec.SetTime(0.6f);
    return rec;
}

TEST(GhostPlacement, InterpolatesTheShortWayAndStandsStillOutsideTheRecording) {
    const Recording rec = threeSteps();
    const auto mid = ghostPoseAt(rec, 0.3f);
    ASSERT_TRUE(mid);
    // 0.3 lies halfway between the samples at 0.2 and 0.4, so x is (0 + 2) / 2 = 1 and y is 0.5.
    EXPECT_NEAR(mid->x, 1.0f, 1e-4);
    EXPECT_NEAR(mid->y, 0.5f, 1e-4);
    EXPECT_NEAR(std::fmod(mid->rotation + 360.0f, 360.0f), 0.0f, 1e-3) << "350 to 10 goes via 0";
    EXPECT_TRUE(mid->boost) << "the later sample's flame";

    const auto before = ghostPoseAt(rec, 0.0f);
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before->x, 0.0f) << "before the first sample it stands on it";
    EXPECT_FALSE(ghostPoseAt(rec, 0.61f)) << "after the finish the ghost is not moved";
    EXPECT_FALSE(ghostPoseAt(unlinked(), 0.3f));
    // The plain difference is 340, and taking off a full turn gives the shorter -20. An exact half
    // turn stays +180.
    EXPECT_FLOAT_EQ(shortestAngleStep(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(shortestAngleStep(0.0f, 180.0f), 180.0f);
}

TEST(GhostRide, ThePlayedGhostPassesEachSampleAndHidesWithoutARecording) {
    engine::World world;
    world.time().setFixedFrameLength(0.02);
    auto& ghostObject = world.createObject("GhostBike");
    ghostObject.transform().setPosition({0.0f, 0.0f, 3.0f});
    auto& ghost = ghostObject.addComponent<GhostBike>();
    // A ride sampled on its own frames and played back on physics steps of another length.
    Recording rec = unlinked();
    RideRecorder recorder;
    float clock = 0.0f;
    const float frame = 0.85f / 60.0f;
    // 300 frames last about 4.25, so the angle reaches about 382 and wraps past 360 once during
    // the ride.
    auto poseAt = [](float t) {
        return BikePose{t * 9.0f, std::sin(t) * 2.0f, std::fmod(t * 90.0f, 360.0f), false};
    };
    for (int i = 0; i < 300; ++i) {
        clock += frame;
        recorder.frame(rec, frame, clock, poseAt(clock));
    }
    rec.SetTime(clock);
    rec.playerName = "Ada";

    GhostRide ride;
    ride.start(&rec, &ghost, 0.0f, 0.0f);
    const float step = 0.85f * 0.02f;
    while (ride.clock() < clock) {
        ride.advance(step, true);
    }
    // At each sample's time (a hair after it, as a physics step lands) the ghost stands on it.
    for (const auto& sample : rec.GetRecordingStepsForUpload()) {
        // The ghost must stand where the set clock says: 0.0001 later moves x by 0.0009, while a
        // whole step of 0.017 would move it by 0.15 and miss the tolerance.
        ride.setClock(sample.t + 0.0001f);
        ride.advance(step, false);
        const auto p = ghostObject.transform().position();
        EXPECT_NEAR(p.x, sample.x, 0.01f) << sample.t;
        EXPECT_NEAR(p.y, sample.y, 0.01f) << sample.t;
        // Angles are compared by the shorter turn, since 359.95 and 0.05 are nearly the same
        // direction.
        EXPECT_NEAR(shortestAngleStep(sample.r, ghostObject.transform().eulerZ()), 0.0f, 0.1f);
    }
    EXPECT_FLOAT_EQ(ghostObject.transform().position().z, 3.0f) << "depth kept";
    EXPECT_NEAR(ghost.alpha(), GhostBike::GHOST_ALPHA, 1e-6);
    // Half see-through and in one tint, so it never reads as a second player.
    for (const auto* sprite : ghostObject.getComponentsInChildren<engine::SpriteRenderer>(true)) {
        EXPECT_TRUE(sprite->monochrome);
        EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    }
    EXPECT_EQ(ghost.PlayerName, "Ada");
    EXPECT_TRUE(ghost.RotateWheels);

    // Starting without a recording must hide the ghost left over from the ride before.
    ride.start(nullptr, &ghost, 0.0f, 0.0f);
    EXPECT_FALSE(ghostObject.activeSelf());
}

}  // namespace
}  // namespace Trelvex
