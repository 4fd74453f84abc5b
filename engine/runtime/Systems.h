#pragma once
// The seams between the frame loop and the subsystems it drives. The loop owns none of the
// libraries behind them; each subsystem implements its interface and is handed to the loop.

union SDL_Event;

namespace engine {

// Polled first in every frame.
class IInputSystem {
public:
    virtual ~IInputSystem() = default;
    // Clears the pressed/released-this-frame flags and advances any scripted timeline to the
    // given unscaled time (seconds since start-up).
    virtual void beginFrame(double realTime) = 0;
    // Every SDL event of the frame, in order, after beginFrame.
    virtual void handleEvent(const SDL_Event& event) = 0;
};

// One fixed step of the world, called as often as scaled time asks.
class IPhysicsSystem {
public:
    virtual ~IPhysicsSystem() = default;
    // Advances the simulation by dt seconds (the current fixed step length).
    virtual void step(float dt) = 0;
    // Turns the contacts buffered during the step into enter/stay/exit calls.
    virtual void dispatchTriggers() = 0;
};

// Drawn at the end of every frame.
class IRenderSystem {
public:
    virtual ~IRenderSystem() = default;
    virtual void renderWorld() = 0;
    virtual void renderUi() = 0;
    virtual void present() = 0;
};

}  // namespace engine
