// Every catalogue level through the game's own ride (the level checker's headless ride):
// how long a (re)start of the level takes — the scene built and one frame ridden — and the
// CPU time of a ride frame over a throttle-only ride, against the practice level measured in
// the same run. Prints each level's figures and the slowest level of each (goals: a start
// under 100 ms, a frame under 4 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"
#include "tools/levelsource/HeadlessRide.h"

namespace {

using namespace Trelvex;
using namespace Trelvex::levelsource;
using Clock = std::chrono::steady_clock;

struct Figures {
    std::string id;
    double startMs = 0.0;
    double frameMs = 0.0;
};

Figures measure(const std::string& id) {
    HeadlessRide ride(TRELVEX_SOURCE_DIR "/assets", id);
    BikeControls throttle;
    throttle.bikeSpeedUp = true;
    const std::vector<BikeControls> controls{throttle};
    ride.ride(controls, 0.1f, 0.02f);  // the game comes up once; not counted
    Figures f{id};
    constexpr int kStarts = 5;
    const auto started = Clock::now();
    for (int i = 0; i < kStarts; ++i) ride.ride(controls, 0.1f, 0.02f);
    f.startMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count() / kStarts;
    const auto rideStarted = Clock::now();
    const RideOutcome outcome = ride.ride(controls, 0.1f, 60.0f);
    const double rideMs =
        std::chrono::duration<double, std::milli>(Clock::now() - rideStarted).count();
    f.frameMs = outcome.frames > 0 ? (rideMs - f.startMs) / outcome.frames : 0.0;
    return f;
}

}  // namespace

int main() {
    engine::Log::setEnabled(false);
    std::vector<std::string> ids;
    const int careerCounts[] = {30, 30, 7};
    for (int r = 1; r <= 3; ++r) {
        for (int n = 1; n <= careerCounts[r - 1]; ++n) {
            ids.push_back(*getRecordingId(PlayerLevel::Type::Career, r, n));
        }
    }
    for (int r = 1; r <= 2; ++r) {
        for (int n = 1; n <= Catalogue::crazyLevelCount(r); ++n) {
            ids.push_back(*getRecordingId(PlayerLevel::Type::Crazy, r, n));
        }
    }
    const Figures base = measure("practice");
    std::printf("practice (baseline): start %.2f ms, frame %.3f ms\n", base.startMs, base.frameMs);
    Figures slowStart = base;
    Figures slowFrame = base;
    slowStart.startMs = slowFrame.frameMs = 0.0;
    for (const std::string& id : ids) {
        const Figures f = measure(id);
        std::printf("%-16s start %6.2f ms (%.2fx practice), frame %.3f ms (%.2fx practice)\n",
                    id.c_str(), f.startMs, f.startMs / base.startMs, f.frameMs,
                    f.frameMs / base.frameMs);
        if (f.startMs > slowStart.startMs)
            slowStart = f;
        if (f.frameMs > slowFrame.frameMs)
            slowFrame = f;
    }
    std::printf("slowest start: %s, %.2f ms (goal under 100 ms)\n", slowStart.id.c_str(),
                slowStart.startMs);
    std::printf("slowest frame: %s, %.3f ms (goal under 4 ms)\n", slowFrame.id.c_str(),
                slowFrame.frameMs);
    return 0;
}
