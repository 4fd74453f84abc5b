// The browser calls back once per animation frame; each call runs one frame of the game.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <memory>

#include "engine/platform/MainLoop.h"
#include "engine/platform/Persistence.h"
#include "engine/runtime/FrameLoop.h"

namespace engine {
namespace {

// The page hears of the first frame (its start-up figure), of the frames run (checks wait for
// them) and of the end of the game.
EM_JS(void, trelvex_report_first_frame, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});
EM_JS(void, trelvex_report_loop_start, (), { Module.loopStarted = true; });
EM_JS(void, trelvex_report_frames, (double frames), { Module.framesRun = frames; });
EM_JS(void, trelvex_report_exit, (int code), {
    if (Module.onGameExit)
        Module.onGameExit(code);
});

struct BrowserLoop {
    FrameLoop* loop = nullptr;
    int64_t maxFrames = -1;
    int64_t frames = 0;
    std::function<int()> finish;
};

void oneFrame(void* arg) {
    BrowserLoop& s = *static_cast<BrowserLoop*>(arg);
    // A save made in the last frame is not durable until IndexedDB has it; the game waits.
    if (persistencePending()) {
        return;
    }
    if (s.loop->quitRequested() || (s.maxFrames >= 0 && s.frames >= s.maxFrames)) {
        emscripten_cancel_main_loop();
        const int code = s.finish ? s.finish() : 0;
        trelvex_report_exit(code);
        return;
    }
    s.loop->runFrame();
    trelvex_report_frames(static_cast<double>(++s.frames));
    if (s.frames == 1) {
        trelvex_report_first_frame();
    }
}

}  // namespace

int runMainLoop(FrameLoop& loop, int64_t maxFrames, std::function<int()> finish) {
    // Lives as long as the page: the browser keeps calling back into it.
    auto* state = std::make_unique<BrowserLoop>(BrowserLoop{&loop, maxFrames, 0, std::move(finish)})
                      .release();
    // 0 frames per second: the browser's own animation rate. Simulating an endless loop keeps
    // the caller's stack (and everything the game was built from) alive.
    trelvex_report_loop_start();
    emscripten_set_main_loop_arg(&oneFrame, state, 0, 1);
    return 0;  // not reached
}

bool playerCanQuit() {
    return false;
}

}  // namespace engine
