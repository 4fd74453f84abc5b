/*
 * Runs the loop to its end, then returns finish's value, or 0 without one.
 */
#include "engine/platform/MainLoop.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {

int runMainLoop(FrameLoop& loop, int64_t maxFrames, std::function<int()> finish) {
    loop.run(maxFrames);
    return finish ? finish() : 0;
}

bool playerCanQuit() {
    return true;
}

}  // namespace engine
