/*
 * Checks when delayed, repeating and per-frame tasks run, and when they are dropped. The fixture
 * advances the clock by a fixed real length and then updates the scheduler, so due times can be
 * counted in whole frames. The time scale shrinks or stops the clock of scaled tasks, while
 * unscaled ones follow real time. The last test uses the scheduler and clock of a World instead,
 * to tie a task to an object's life.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Drives a Time and a Scheduler through frames of 0.1 real seconds.
struct SchedulerTest : ::testing::Test {
    Time time;
    // Built from the clock above, which therefore has to be declared first.
    Scheduler scheduler{time};

    void SetUp() override { time.setFixedFrameLength(0.1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the scheduler sees the time of the current frame.
            time.beginFrameFromClock();
            scheduler.update();
        }
    }
};

TEST_F(SchedulerTest, ScaledDelayWaitsGameTimeAndStandsStillWhilePaused) {
    int fired = 0;
    time.setTimeScale(0.5f);
    scheduler.delay(1.0, [&] { ++fired; });
    frames(19);  // 0.95 game seconds
    EXPECT_EQ(fired, 0);
    time.setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(fired, 0);
    time.setTimeScale(0.5f);
    // One more frame adds 0.05 game seconds to the 0.95 already counted and reaches the delay of
    // 1.0; the 100 paused frames added nothing.
    frames(1);
    EXPECT_EQ(fired, 1);
    frames(20);
    EXPECT_EQ(fired, 1);  // once only
}

TEST_F(SchedulerTest, DelayScheduledWhilePausedFiresOnlyAfterResuming) {
    time.setTimeScale(0.0f);
    bool fired = false;
    scheduler.delay(0.25, [&] { fired = true; });
    frames(50);
    EXPECT_FALSE(fired);
    time.setTimeScale(1.0f);
    // Two frames give 0.2 game seconds, short of 0.25; the third gives 0.3 and fires the task.
    frames(2);
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired);
}

TEST_F(SchedulerTest, UnscaledDelayIgnoresTheTimeScale) {
    time.setTimeScale(0.0f);
    bool fired = false;
    scheduler.delay(
        0.3, [&] { fired = true; }, TimeBase::Unscaled);
    frames(2);
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired);
}

TEST_F(SchedulerTest, CancelById) {
    int a = 0;
    int b = 0;
    TaskId first = scheduler.delay(0.2, [&] { ++a; });
    TaskId second = scheduler.delay(0.2, [&] { ++b; });
    EXPECT_NE(first, second);
    EXPECT_TRUE(scheduler.pending(first));
    EXPECT_TRUE(scheduler.cancel(first));
    // A cancelled id is no longer known, so cancelling it again reports false, as does the id that
    // stands for no task.
    EXPECT_FALSE(scheduler.cancel(first));
    EXPECT_FALSE(scheduler.cancel(kNoTask));
    frames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(scheduler.pending(second));  // done
    EXPECT_FALSE(scheduler.cancel(second));
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndCancelWhileRunning) {
    std::vector<int> order;
    // Captured by reference, because the first callback is created before the second task has an
    // id. By the time it runs, the id is set.
    TaskId victim = kNoTask;
    scheduler.delay(0.1, [&] {
        order.push_back(1);
        scheduler.cancel(victim);
        // A zero delay from inside a callback waits for the next frame.
        scheduler.delay(0.0, [&] { order.push_back(3); });
    });
    victim = scheduler.delay(0.1, [&] { order.push_back(2); });
    frames(1);
    // Both tasks are due in this frame. The one scheduled first runs first and cancels the other
    // before its turn.
    EXPECT_EQ(order, (std::vector<int>{1}));
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(SchedulerTest, RoutineRunsEveryFrameWithItsDeltaUntilDone) {
    float total = 0.0f;
    int calls = 0;
    time.setTimeScale(0.5f);
    scheduler.start([&](float dt) {
        total += dt;
        // Returning false ends the routine. The fourth call does so, after 4 steps of 0.1 * 0.5 =
        // 0.05, which makes 0.2 in total.
        return ++calls < 4;
    });
    frames(10);
    EXPECT_EQ(calls, 4);
    EXPECT_NEAR(total, 0.2f, 1e-5f);

    int every = 0;
    TaskId repeating = scheduler.every(
        0.2,
        [&] {
            ++every;
            return true;
        },
        TimeBase::Unscaled);
    frames(10);
    // Ten frames are one real second, which holds five periods of 0.2. The time scale is still
    // 0.5, but this task runs on unscaled time.
    EXPECT_EQ(every, 5);
    scheduler.cancel(repeating);
    frames(10);
    EXPECT_EQ(every, 5);
}

TEST(SchedulerOwnerTest, TasksOfADestroyedOwnerAreDropped) {
    World world;
    world.time().setFixedFrameLength(0.1);
    GameObject& o = world.createObject("Owner");
    bool fired = false;
    world.scheduler().delay(
        0.1, [&] { fired = true; }, TimeBase::Scaled, &o);
    // The owner goes before the task is due, so the update below must discard the task without
    // calling it.
    world.destroyImmediate(o);
    world.time().beginFrameFromClock();
    world.scheduler().update();
    EXPECT_FALSE(fired);
    EXPECT_EQ(world.scheduler().size(), 0u);
}

}  // namespace
}  // namespace engine
