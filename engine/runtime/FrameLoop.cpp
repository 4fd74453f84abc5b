/*
 * Drives a world through one frame at a time: hooks, clock, input, fixed steps, updates,
 * destruction, then rendering. The order matters, as each stage sees the results of those before
 * it. A quit request only sets a flag, so the current frame still finishes before the loop stops.
 */
#include "engine/runtime/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/World.h"

namespace engine {

FrameLoop::FrameLoop(World& world, FrameSystems systems) : world_(&world), systems_(systems) {}

HookId FrameLoop::addFrameStartHook(std::function<void()> hook) {
    // Ids count up and are not reused, so an old id cannot remove a newer hook.
    HookId id = nextHookId_++;
    frameStartHooks_.push_back({id, std::move(hook)});
    return id;
}

bool FrameLoop::removeFrameStartHook(HookId id) {
    auto before = frameStartHooks_.size();
    std::erase_if(frameStartHooks_, [id](const Hook& h) { return h.id == id; });
    return frameStartHooks_.size() != before;
}

void FrameLoop::pollInput() {
    Time& time = world_->time();
    // Comes before the poll so that clearing the per-frame flags does not wipe out this frame's
    // events. It runs even when polling is off.
    if (systems_.input)
        systems_.input->beginFrame(time.unscaledTime());
    if (!pollSdlEvents_ || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT)
            quit_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quit_ = true;
        }
        if (systems_.input)
            systems_.input->handleEvent(event);
    }
}

bool FrameLoop::runFrame() {
    // A hook may remove itself; run a copy of the list.
    if (!frameStartHooks_.empty()) {
        auto hooks = frameStartHooks_;
        for (auto& h : hooks) h.fn();
    }

    World& world = *world_;
    Time& time = world.time();
    // May be zero, in which case the frame has no fixed step.
    const int steps = time.beginFrameFromClock();

    pollInput();

    world.runStarts();
    for (int i = 0; i < steps; ++i) {
        time.beginFixedStep();
        world.fixedUpdate();
        if (systems_.physics) {
            systems_.physics->step(time.fixedDeltaTime());
            systems_.physics->dispatchTriggers();
        }
        time.endFixedStep();
    }

    // Gives objects created during the fixed steps their start before their first update.
    world.runStarts();
    world.update();
    world.scheduler().update();
    world.lateUpdate();
    world.tweens().update(time.unscaledDeltaTime(), time.deltaTime());
    // Destroyed objects go before rendering, so they are not drawn.
    world.flushDestroys();

    if (systems_.render) {
        systems_.render->renderWorld();
        systems_.render->renderUi();
        systems_.render->present();
    }
    return !quit_;
}

int64_t FrameLoop::run(int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    auto next = Clock::now();
    while (!quit_ && (maxFrames < 0 || frames < maxFrames)) {
        runFrame();
        ++frames;
        if (targetFrameRate_ > 0 && !quit_) {
            // Each deadline builds on the last one, not on the current time, so small oversleeps
            // do not add up. At 50 fps the deadlines lie 20 ms apart.
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / targetFrameRate_));
            auto now = Clock::now();
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else {
                next = now;  // behind: do not try to catch up
            }
        }
    }
    return frames;
}

}  // namespace engine
