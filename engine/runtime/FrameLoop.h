#pragma once
// Runs the frames of a World in the fixed order written down in docs/frame-order.md.
// Subsystems are optional: a loop without any runs the scene, clocks and routines only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/runtime/Systems.h"

namespace engine {

class World;

struct FrameSystems {
    IInputSystem* input = nullptr;
    IPhysicsSystem* physics = nullptr;
    IRenderSystem* render = nullptr;
};

using HookId = uint64_t;

class FrameLoop final {
public:
    explicit FrameLoop(World& world, FrameSystems systems = {});

    World& world() const { return *world_; }
    FrameSystems& systems() { return systems_; }
    void setInput(IInputSystem* input) { systems_.input = input; }
    void setPhysics(IPhysicsSystem* physics) { systems_.physics = physics; }
    void setRender(IRenderSystem* render) { systems_.render = render; }

    // Runs at the very start of every frame, before input; the place for work that arrives
    // from other threads (HTTP completions) to enter the main thread.
    HookId addFrameStartHook(std::function<void()> hook);
    bool removeFrameStartHook(HookId id);

    // SDL events are polled only when SDL's event subsystem is running; tests without SDL
    // skip the poll.
    void setPollSdlEvents(bool poll) { pollSdlEvents_ = poll; }

    // One whole frame. False once quit has been requested (by the window or the game).
    bool runFrame();
    // Frames until quit, or until maxFrames have run (< 0: no limit). Returns frames run.
    // Paced to the target frame rate when one is set.
    int64_t run(int64_t maxFrames = -1);
    // run() sleeps away what is left of each 1/fps seconds; 0 (the default) runs flat out,
    // which deterministic runs want. A renderer with vsync paces frames by itself.
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }
    int targetFrameRate() const { return targetFrameRate_; }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void pollInput();

    World* world_;
    FrameSystems systems_;
    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    std::vector<Hook> frameStartHooks_;
    HookId nextHookId_ = 1;
    int targetFrameRate_ = 0;
    bool pollSdlEvents_ = true;
    bool quit_ = false;
};

}  // namespace engine
