#include <cmath>

#include "tests/game/core/MainTestFixture.h"

namespace Trelvex::testing {
namespace {

using MainStateMachineTest = MainFixture;

// Counts the physics steps the world runs.
class StepCounter final : public engine::Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST_F(MainStateMachineTest, StartsInInitAndReachesTheMenuWithInputEnabled) {
    Main& main = createMain();
    EXPECT_TRUE(main.ignoreInput);
    runFrames(1);
    ASSERT_FALSE(steps_.empty());
    EXPECT_EQ(steps_.front(), (Step{State::Init, true, false}));
    runToMenu();
    EXPECT_FALSE(main.ignoreInput);
    // Set by leaving Init, taken by the menu's first frame (the introductions).
    EXPECT_FALSE(main.mainMenuShownJustNow);
    EXPECT_EQ(main.previousState(), State::Init);

    // The controller can be found through the shared reference.
    auto ref = main.variables().get<engine::Handle<engine::GameObject>>(Main::MAIN_OBJECT_REF);
    ASSERT_TRUE(ref->Value);
    EXPECT_EQ(ref->Value->getComponent<Main>(), &main);
}

TEST_F(MainStateMachineTest, TwoChangesInOneFrameEnterOnlyTheLastAndExitTheOneBefore) {
    Main& main = createMain();
    runToMenu();
    main.ChangeStateTo(State::Reset);
    main.ChangeStateTo(State::Game);
    runFrames(1);
    // Reset was never entered, yet it is the one whose exit runs; Menu gets no exit at all.
    EXPECT_EQ(steps_, (std::vector<Step>{{State::Reset, false, true}, {State::Game, true, false}}))
        << describe(steps_);
    steps_.clear();
    runFrames(2);
    EXPECT_EQ(steps_, (std::vector<Step>{{State::Game, false, false}, {State::Game, false, false}}))
        << describe(steps_);
}

TEST_F(MainStateMachineTest, AChangeInAnEnterStepExitsNextFrameWithoutPerFrameWork) {
    Main& main = createMain();
    runToMenu();
    main.setStateStepListenerForTesting([&](State s, bool enter, bool exit) {
        steps_.push_back({s, enter, exit});
        if (s == State::GameRewind && enter)
            main.ChangeStateTo(State::Reset);
    });
    main.ChangeStateTo(State::GameRewind);
    runFrames(1);
    EXPECT_EQ(steps_,
              (std::vector<Step>{{State::Menu, false, true}, {State::GameRewind, true, false}}))
        << describe(steps_);
    steps_.clear();
    runFrames(1);
    // One exit/enter pair per frame, and GameRewind never ran its per-frame step.
    EXPECT_EQ(steps_,
              (std::vector<Step>{{State::GameRewind, false, true}, {State::Reset, true, false}}))
        << describe(steps_);
    EXPECT_EQ(main.state(), State::Reset);
    EXPECT_EQ(main.previousState(), State::GameRewind);
}

TEST_F(MainStateMachineTest, PauseKeepsTheStepLengthAndResumeScalesTheOneReadAtStart) {
    Main& main = createMain();
    auto& counter = world_.createObject("Counter").addComponent<StepCounter>();
    runToMenu();
    engine::Time& time = world_.time();
    ASSERT_FLOAT_EQ(main.defaultFixedDeltaTime(), 0.02f);

    main.updateTimeScale(0.5f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.01f);
    main.updateTimeScale(0.0f);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.01f);  // paused: unchanged
    counter.steps = 0;
    runFrames(60);
    EXPECT_EQ(counter.steps, 0);

    main.updateTimeScale(0.85f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.017f);
    // The same number of physics steps per real second at every time scale.
    for (float scale : {0.85f, 1.0f, 0.3f}) {
        main.updateTimeScale(scale);
        runFrames(6);  // settle the step debt of the change
        counter.steps = 0;
        runFrames(60);
        EXPECT_NEAR(counter.steps, 50, 1) << "time scale " << scale;
    }
}

TEST_F(MainStateMachineTest, OnlyResumesAfterTheFirstPingAndOnlyWhileOffline) {
    Main& main = createMain();
    runToMenu();
    const int atStart = main.pingRequestsSent();
    EXPECT_EQ(atStart, 1) << "the start-up pings once";
    main.OnApplicationPause(false);  // delivered right after launch
    EXPECT_EQ(main.pingRequestsSent(), atStart);
    main.OnApplicationPause(true);  // going to the background changes nothing
    EXPECT_EQ(main.applicationResumes(), 1);
    main.OnApplicationPause(false);
    EXPECT_EQ(main.pingRequestsSent(), atStart + 1);
    main.IsOnline = true;
    main.OnApplicationPause(false);
    EXPECT_EQ(main.pingRequestsSent(), atStart + 1);
    EXPECT_EQ(main.applicationResumes(), 3);
}

TEST_F(MainStateMachineTest, ADelayedCallMadeWhilePausedFiresOnlyAfterResuming) {
    Main& main = createMain();
    runToMenu();
    main.updateTimeScale(0.0f);
    int calls = 0;
    main.ExecuteDelayed([&] { ++calls; }, 0.5f);
    runFrames(120);
    EXPECT_EQ(calls, 0);
    main.updateTimeScale(1.0f);
    runFrames(27);  // 0.45 s of game time
    EXPECT_EQ(calls, 0);
    runFrames(6);
    EXPECT_EQ(calls, 1);
    runFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(MainStateMachineTest, QuitAndDebugConsole) {
    Main& main = createMain();
    runToMenu();
    main.DebugConsoleLog("not a debug build");
    EXPECT_TRUE(main.debugConsoleLines().empty());
    main.QuitGame();
    EXPECT_EQ(quitRequests_, 1);
}

}  // namespace
}  // namespace Trelvex::testing
