/*
 * Covers ghost recordings from a single step up to the form used for transfer. Steps are rounded
 * when they are made, RecordingSteps trims and searches them by time, and Recording adds the
 * ride's details on top. A Recording starts without a steps object and must get one, either new
 * through InitUnlinkedRecordingSteps or from the shared store through ImportRecordingStepsFrom,
 * before it can record. Encoding and decoding must give back equal steps.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/ghosts/Recording.h"
#include "game/ghosts/RecordingJson.h"

namespace Trelvex {
namespace {

TEST(RecordingStep, RoundsToThousandthsWithHalvesToEven) {
    // 0.0625 and 0.1875 are exact in binary, so they are true ties: 62.5 thousandths go to the
    // even 62 and 187.5 to the even 188. 359.9999 rounds up to 360.0 and isn't wrapped back to 0.
    struct Case {
        float in;
        float out;
    };
    for (Case c : {Case{0.0625f, 0.062f}, Case{0.1875f, 0.188f}, Case{-0.0625f, -0.062f},
                   Case{12.3456f, 12.346f}, Case{359.9999f, 360.0f}}) {
        RecordingStep step(c.in, c.in, c.in, c.in, false);
        EXPECT_EQ(step.t, c.out) << c.in;
        EXPECT_EQ(step.x, c.out) << c.in;
        EXPECT_EQ(step.y, c.out) << c.in;
        EXPECT_EQ(step.r, c.out) << c.in;
    }
    RecordingStep step;
    step.time(1.0005f);
    step.boost(true);
    EXPECT_EQ(step.b, 1);
    EXPECT_TRUE(step.boost());
}

// Adds the steps in the order given, so pass the times ascending. The position follows the time,
// with 0.2 giving 2.0.
RecordingSteps stepsAt(std::initializer_list<float> times) {
    RecordingSteps steps("Level-1-1");
    for (float t : times) {
        steps.AddStep(t, t * 10.0f, 1.0f, 0.0f, false);
    }
    return steps;
}

TEST(RecordingSteps, RemoveStepsAfterKeepsTheThousandthAfterTheBound) {
    auto steps = stepsAt({9.8f, 10.0f, 10.001f, 10.002f, 11.0f});
    // The cut lies one thousandth past the bound: 10.001 stays, 10.002 and 11.0 go.
    steps.RemoveStepsAfter(10.0f);
    ASSERT_EQ(steps.steps.size(), 3u);
    EXPECT_EQ(steps.steps.back().t, 10.001f);
}

TEST(RecordingSteps, PreviousAndNextStepLookups) {
    // Null is the answer for empty steps only; the cases below show a step for times outside the
    // range as well.
    EXPECT_EQ(RecordingSteps("x").GetPreviousStep(1.0f), nullptr);
    EXPECT_EQ(RecordingSteps("x").GetNextStep(1.0f), nullptr);
    auto steps = stepsAt({0.2f, 0.4f, 0.6f});
    // A step exactly at the asked time is neither previous nor next: 0.4 gives 0.2 and 0.6. Beyond
    // the ends both lookups settle on the nearest step, so 0.0 gives the first one twice and 999
    // the last one twice.
    struct Case {
        float at;
        float previous;
        float next;
    };
    for (Case c : {Case{0.0f, 0.2f, 0.2f}, Case{0.4f, 0.2f, 0.6f}, Case{0.5f, 0.4f, 0.6f},
                   Case{999.0f, 0.6f, 0.6f}}) {
        EXPECT_EQ(steps.GetPreviousStep(c.at)->t, c.previous) << c.at;
        EXPECT_EQ(steps.GetNextStep(c.at)->t, c.next) << c.at;
    }
}

TEST(Recording, StepOperationsWithoutStepsLogAndDoNothing) {
    engine::LogCapture log;
    Recording recording("Level-1-1");
    // These calls have no steps object to work on; they must log and return instead of following a
    // null pointer.
    recording.AddStep(1, 2, 3, 4, true);
    recording.RemoveStepsAfter(0);
    recording.Clear();
    EXPECT_TRUE(
        log.contains("The recordings RecordingSteps are null - call "
                     "InitUnlinkedRecordingSteps() or ImportRecordingStepsFrom() before "
                     "you do any steps operations."));
    EXPECT_FALSE(recording.HasSteps());
    EXPECT_EQ(recording.GetNextStep(0), nullptr);
    recording.InitUnlinkedRecordingSteps();
    recording.AddStep(1, 2, 3, 4, true);
    EXPECT_TRUE(recording.HasSteps());
}

TEST(Recording, TimesInWholeMilliseconds) {
    Recording recording("Level-1-1");
    // SetTime rounds on the way in. Assigning the field directly skips that, and
    // GetTimeAsFloat1000th then cuts the rest off, so 12.3459 reads as 12.345 and not 12.346.
    recording.SetTime(45.2004f);
    EXPECT_EQ(recording.GetTime(), 45.2f);
    EXPECT_EQ(recording.GetTimeAsFloat1000th(), 45.2f);
    recording.time = 12.3459f;
    EXPECT_EQ(recording.GetTimeAsFloat1000th(), 12.345f);
}

TEST(Recording, ImportOfLostStepsResetsAClaimedTime) {
    engine::LogCapture log;
    PlayerDataRecordings shared;
    Recording lost("Level-1-4");
    lost.time = 45.2f;
    lost.bikeNr = 5;
    // The store is empty, so the time of 45.2 has no ride behind it. Time and bike fall back to
    // 9999 and 1.
    lost.ImportRecordingStepsFrom(shared);
    EXPECT_EQ(lost.time, 9999.0f);
    EXPECT_EQ(lost.bikeNr, 1);
    EXPECT_FALSE(lost.HasSteps());
    EXPECT_TRUE(
        log.contains("Recordings Steps for Recording 'Level-1-4' not found, but time is "
                     "'45.2'!"));
    // The empty steps are registered, so the next ride of the level records into them.
    EXPECT_EQ(shared.GetRecordingsObject("Level-1-4"), lost.recordingSteps);

    Recording kept("Level-1-5");
    kept.InitUnlinkedRecordingSteps();
    kept.AddStep(0.2f, 1, 2, 3, false);
    kept.SetTime(30.5f);
    // The export puts the steps into the store under their id, where the import by a second
    // Recording with the same id finds them and leaves its time alone.
    kept.ExportRecordingStepsTo(shared);
    Recording loaded("Level-1-5");
    loaded.time = 30.5f;
    loaded.ImportRecordingStepsFrom(shared);
    EXPECT_EQ(loaded.time, 30.5f);
    EXPECT_TRUE(loaded.HasSteps());
}

TEST(Recording, CopyUnderNewIdCopiesTheSteps) {
    Recording event("Event-abc-Level-1-2");
    event.playerName = "rider";
    event.decos = "3,7";
    event.SetTime(20.25f);
    event.InitUnlinkedRecordingSteps();
    event.AddStep(0.2f, 1, 2, 3, true);
    Recording level("Level-1-2", event);
    // The copy owns a separate steps object with the new id and equal contents, so recording on
    // the level can't alter the event's ride.
    EXPECT_EQ(level.recordingSteps->id, "Level-1-2");
    EXPECT_NE(level.recordingSteps, event.recordingSteps);
    EXPECT_EQ(level.recordingSteps->steps, event.recordingSteps->steps);
    EXPECT_EQ(level.playerName, event.playerName);
    EXPECT_EQ(level.time, event.time);
    EXPECT_EQ(level.decos, "3,7");
    // The decoration text is also resolved into values during the copy: 3 and 7 become the two
    // hats.
    EXPECT_EQ(level._resolvedDecorations,
              (std::vector{PlayerDecoration::CrownHat, PlayerDecoration::KnightHat}));
}

TEST(RecordingWire, RoundTripAndCompactForm) {
    RecordingSteps steps("Level-1-1");
    steps.AddStep(0.2f, 33.7f, -1.5f, 359.5f, true);
    steps.AddStep(0.4f, 34.0f, -1.25f, 0.0f, false);
    std::string json;
    appendStepsJson(json, steps.steps);
    // The text must match exactly: no spaces, a fixed key order, whole numbers keep their ".0",
    // and boost is written as 1 or 0.
    EXPECT_EQ(
        json,
        R"([{"t":0.2,"x":33.7,"y":-1.5,"r":359.5,"b":1},{"t":0.4,"x":34.0,"y":-1.25,"r":0.0,"b":0}])");
    auto decoded = decodeRecordingStepsFromWire(encodeRecordingStepsForWire(steps.steps));
    // Stops here on failure, because the result is dereferenced next.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, steps.steps);
    // Text that can't be decoded and valid base64 with the wrong kind of JSON end the same way, as
    // an empty result.
    EXPECT_FALSE(decodeRecordingStepsFromWire("not base64!"));
    EXPECT_FALSE(decodeRecordingStepsFromWire("e30="));  // {} is not a list
}

}  // namespace
}  // namespace Trelvex
