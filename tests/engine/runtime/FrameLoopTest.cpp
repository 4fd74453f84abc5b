/*
 * Pins down the order of work inside one frame and the ways a loop ends. A component and three
 * fake subsystems append to one shared journal, so a single comparison shows how scene callbacks,
 * physics, timers, tweens and rendering interleave. Fixed frame lengths replace the real clock,
 * which makes the number of physics steps per frame predictable.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

struct Phases : Component {
    Journal* journal = nullptr;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override {
        journal->push_back("Update");
        // Both callbacks capture the journal pointer by value, not the component, so they do not
        // depend on it being alive when they run.
        world().scheduler().delay(0.0, [j = journal] { j->push_back("delayed"); });
        world().tweens().value(0.0f, 1.0f, 1.0f, [j = journal](float) { j->push_back("tween"); });
    }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnDestroy() override { journal->push_back("destroyed"); }
};

struct Input final : IInputSystem {
    Journal* journal;
    int events = 0;
    explicit Input(Journal& j) : journal(&j) {}
    void beginFrame(double) override { journal->push_back("input"); }
    void handleEvent(const SDL_Event&) override { ++events; }
};
struct Physics final : IPhysicsSystem {
    Journal* journal;
    float lastDt = 0.0f;
    explicit Physics(Journal& j) : journal(&j) {}
    void step(float dt) override {
        lastDt = dt;
        journal->push_back("step");
    }
    void dispatchTriggers() override { journal->push_back("triggers"); }
};
struct Render final : IRenderSystem {
    Journal* journal;
    explicit Render(Journal& j) : journal(&j) {}
    void renderWorld() override { journal->push_back("world"); }
    void renderUi() override { journal->push_back("ui"); }
    void present() override { journal->push_back("present"); }
};

TEST(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    Journal journal;
    World world;
    // Locals are destroyed in reverse order, so the loop goes before the systems it points to, and
    // the journal goes last.
    Input input(journal);
    Physics physics(journal);
    Render render(journal);
    FrameLoop loop(world, {&input, &physics, &render});
    loop.setPollSdlEvents(false);
    world.time().setFixedFrameLength(0.04);  // two fixed steps per frame
    loop.addFrameStartHook([&] { journal.push_back("hook"); });

    GameObject& o = world.createObject("O");
    // The journal is still null while addComponent runs, so Phases must not override a callback
    // that fires there, such as Awake.
    o.addComponent<Phases>().journal = &journal;
    // Destroyed during the frame, so the deferred destroy shows up in its place.
    world.scheduler().delay(0.0, [&] { world.destroy(o); });

    loop.runFrame();
    // A 0.04 frame holds two steps of 0.02, hence the repeated FixedUpdate, step, triggers group;
    // Update and what follows it run once.
    EXPECT_EQ(journal, (Journal{"hook", "input", "FixedUpdate", "step", "triggers", "FixedUpdate",
                                "step", "triggers", "Update", "delayed", "LateUpdate", "tween",
                                "destroyed", "world", "ui", "present"}));
    EXPECT_FLOAT_EQ(physics.lastDt, 0.02f);
}

TEST(FrameLoopTest, RunsWithoutSubsystemsAndCountsFrames) {
    World world;
    FrameLoop loop(world);
    loop.setPollSdlEvents(false);
    world.time().setFixedFrameLength(1.0 / 60.0);
    int hookCalls = 0;
    HookId hook = loop.addFrameStartHook([&] { ++hookCalls; });
    EXPECT_EQ(loop.run(30), 30);
    EXPECT_EQ(world.time().frameCount(), 30);
    EXPECT_TRUE(loop.removeFrameStartHook(hook));
    // An id works for one removal; the second attempt reports false.
    EXPECT_FALSE(loop.removeFrameStartHook(hook));
    loop.run(5);
    EXPECT_EQ(hookCalls, 30);
    loop.requestQuit();
    // The quit request sticks: the next frame reports false and run() then counts no frames.
    EXPECT_FALSE(loop.runFrame());
    EXPECT_EQ(loop.run(10), 0);
}

TEST(FrameLoopTest, QuitAndWindowCloseEventsEndTheLoopHeadless) {
    SdlContext sdl(true);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    EXPECT_EQ(sdl.videoDriver(), "dummy");

    Journal journal;
    World world;
    Input input(journal);
    // SDL polling stays on here, unlike in the other tests, so pushed events reach the loop
    // through SDL's own queue.
    FrameLoop loop(world, {&input});
    world.time().setFixedFrameLength(0.02);
    EXPECT_TRUE(loop.runFrame());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_FALSE(loop.runFrame());
    EXPECT_GE(input.events, 1);  // the input system sees the event too

    FrameLoop second(world);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The frame that reads the quit event is still counted, so the result is 1 and not 0. The
    // earlier loop's quit does not carry over to this one.
    EXPECT_EQ(second.run(100), 1);
}

}  // namespace
}  // namespace engine
