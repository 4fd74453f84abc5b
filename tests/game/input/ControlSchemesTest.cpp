#include "game/input/AccelerationInput.h"
#include "game/input/ControlInput.h"
#include "game/input/SettingsProvider.h"
#include "tests/game/input/InputFixture.h"

namespace Trelvex::testing {
namespace {

using Scheme = ControlScheme;

// The five flags as a short text, for readable tables: "S B X L R" in that order, "-" for off
// (S speed, B brake, X boost, L tilt left, R tilt right).
std::string flags(const BikeControls& c) {
    std::string out;
    out += c.bikeSpeedUp ? 'S' : '-';
    out += c.bikeBrake ? 'B' : '-';
    out += c.bikeBoost ? 'X' : '-';
    out += c.bikeTiltLeft ? 'L' : '-';
    out += c.bikeTiltRight ? 'R' : '-';
    return out;
}

BikeControls allOn() {
    return {true, true, true, true, true, 0.5f};
}

class ControlSchemesTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        driveButtons();
        control_.setTouchLayer(touchLayer_);
        control_.setHooks({
            .state = [this] { return state_; },
            .scheme = [this] { return scheme_; },
            .ignoreInput = [this] { return ignore_; },
            .onGameTap = [this] { ++gameTaps_; },
            .onWatchTap = [this] { ++watchTaps_; },
        });
        control_.keysDriveTheBike = false;
        touchLayer_->addInputReceiver(&control_);
    }

    // Fingers go down on the named buttons (or screen points) in one frame.
    void touch(const std::vector<std::string>& buttons) {
        frame([&] {
            int64_t id = 1;
            for (const std::string& b : buttons) {
                const engine::Vec2 p = at(b);
                input_.touchDown(id++, p.x, p.y);
            }
        });
        control_.InputUpdate();
    }
    void liftAll() {
        frame([&] {
            for (const engine::Touch& t : std::vector<engine::Touch>(input_.touches()))
                input_.touchUp(t.id, t.position.x, t.position.y);
        });
        control_.InputUpdate();
    }

    SettingsProvider settings_;
    ControlInput control_{&input_, &settings_};
    State state_ = State::Game;
    Scheme scheme_ = Scheme::ButtonsInverted;
    bool ignore_ = false;
    int gameTaps_ = 0;
    int watchTaps_ = 0;
};

TEST_F(ControlSchemesTest, DriveButtonsSetTheirFlagsAndFingersCombine) {
    struct Case {
        std::vector<std::string> fingers;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{"InGameSpeedUpBtn"}, "S----"},
        {{"InGameBoostBtn"}, "S-X--"},  // boost alone also speeds up
        {{"InGameSpeedUpBtn", "InGameBoostBtn"}, "S-X--"},
        {{"InGameBrakeBtn"}, "-B---"},
        {{"InGameTiltLeftBtn", "InGameTiltRightBtn"}, "---LR"},  // both: the bike tilts left
        {{"InGameTiltRightBtn", "InGameSpeedUpBtn", "InGameBrakeBtn"}, "SB--R"},
        {{"PauseBtn"}, "-----"},
    };
    for (Scheme scheme :
         {Scheme::Buttons1, Scheme::Buttons2, Scheme::ButtonsSeparate, Scheme::ButtonsInverted}) {
        scheme_ = scheme;
        for (const Case& c : cases) {
            control_.controls() = {};
            touch(c.fingers);
            EXPECT_EQ(flags(control_.controls()), c.expected)
                << "scheme " << static_cast<int>(scheme) << ", " << c.fingers.front();
            liftAll();
            // The frame the last finger lifts clears everything and sets nothing: it coasts.
            EXPECT_EQ(flags(control_.controls()), "-----");
            frame();
        }
    }
}

TEST_F(ControlSchemesTest, EachTouchPassClearsSpeedBrakeBoostAndOnlyButtonSchemesClearTilt) {
    struct Case {
        Scheme scheme;
        const char* afterATouchOnNothingDriving;
    };
    const std::vector<Case> cases = {
        {Scheme::TiltToRotate, "---LR"},
        {Scheme::DragToRotate, "-----"},  // not dragging: every touch clears the tilt
        {Scheme::Buttons1, "-----"},
        {Scheme::Buttons2, "-----"},
        {Scheme::RotateAutomatically, "---LR"},
        {Scheme::ButtonsSeparate, "-----"},
        {Scheme::ButtonsInverted, "-----"},
    };
    for (const Case& c : cases) {
        scheme_ = c.scheme;
        control_.controls() = allOn();
        touch({"PauseBtn"});
        EXPECT_EQ(flags(control_.controls()), c.afterATouchOnNothingDriving)
            << "scheme " << static_cast<int>(c.scheme);
        liftAll();
        frame();
        // Outside a ride nothing is cleared or set.
        state_ = State::Menu;
        control_.controls() = allOn();
        touch({"InGameBrakeBtn"});
        EXPECT_EQ(flags(control_.controls()), "SBXLR");
        liftAll();
        frame();
        state_ = State::Game;
    }
}

// A tap beside the buttons is the controller's to judge; the controls report the drive
// buttons only, never another element such as the header's pause.
TEST_F(ControlSchemesTest, ADriveButtonTouchDuringARideStartsTheClockAndWatchCountsFingersDown) {
    frame([&] { input_.touchDown(1, 960, 540); });  // on no element
    EXPECT_EQ(gameTaps_, 0);
    liftAll();
    touch({"PauseBtn"});
    EXPECT_EQ(gameTaps_, 0);
    liftAll();
    touch({"InGameBrakeBtn"});
    EXPECT_EQ(gameTaps_, 1);
    frame();  // still held: every pass with the finger on an element reports again
    EXPECT_EQ(gameTaps_, 2);
    liftAll();
    EXPECT_EQ(gameTaps_, 2);  // a lifting finger is no tap

    state_ = State::Watch;
    touch({"InGameSpeedUpBtn"});
    frame();
    liftAll();
    EXPECT_EQ(watchTaps_, 1);  // only the frame it went down
    EXPECT_EQ(gameTaps_, 2);
    EXPECT_EQ(flags(control_.controls()), "-----");
}

TEST_F(ControlSchemesTest, DragToRotateTiltsByTheFingersHeightWhileTheDragButtonIsHeld) {
    scheme_ = Scheme::DragToRotate;
    struct Case {
        float screenY;  // the camera shows 1080 pixels; 540 is mid-height
        const char* tilt;
        float factor;
    };
    const std::vector<Case> cases = {
        {540.0f, "----R", 0.0f},           // v = 0: right with no strength
        {540.0f + 324.0f, "---L-", 1.0f},  // v = +0.3
        {1070.0f, "---L-", 1.0f},          // beyond: capped
        {540.0f - 162.0f, "----R", 0.5f},  // v = -0.15
        {0.0f, "----R", 1.0f},
    };
    ASSERT_TRUE(control_.OnDriveButtonDown("InGameDragToTiltBtn"));
    EXPECT_TRUE(control_.dragToTilt);
    for (const Case& c : cases) {
        frame([&] { input_.touchDown(1, 1300, c.screenY); });
        EXPECT_EQ(flags(control_.controls()), c.tilt) << c.screenY;
        EXPECT_NEAR(control_.controls().bikeTiltFactor, c.factor, 1e-4) << c.screenY;
        liftAll();  // an Up touch tilts as well: the last height counts
        EXPECT_EQ(flags(control_.controls()), c.tilt) << c.screenY;
        frame();
    }
    ASSERT_TRUE(control_.OnDriveButtonUp("InGameDragToTiltBtn"));
    frame([&] { input_.touchDown(1, 1300, 1000); });
    EXPECT_EQ(flags(control_.controls()), "-----");
}

TEST_F(ControlSchemesTest, TiltByAccelerationFollowsTheDeviceAndQuickTurnsOverride) {
    struct Case {
        const char* before;
        float value;
        float deltaAll;
        const char* after;
        float factor;
    };
    const std::vector<Case> cases = {
        {"-----", 0.5f, 0.1f, "----R", 0.85f},   {"-----", -1.0f, -0.2f, "---L-", 1.0f},
        {"-----", 0.5f, -0.1f, "---L-", 0.7f},    // turned back quickly: the turn wins
        {"-----", 0.5f, -0.05f, "----R", 0.85f},  // a slow turn back does not
        {"---L-", 0.0f, 0.0f, "---L-", 0.7f},     // level and still: keeps the last direction
        {"---L-", 0.0f, 0.1f, "----R", 0.7f},    {"---LR", -0.2f, -0.01f, "---L-", 0.76f},
    };
    for (const Case& c : cases) {
        BikeControls start;
        start.bikeTiltLeft = c.before[3] == 'L';
        start.bikeTiltRight = c.before[4] == 'R';
        control_.controls() = start;
        control_.tiltByAcceleration(c.value, c.deltaAll);
        EXPECT_EQ(flags(control_.controls()), c.after) << c.value << " " << c.deltaAll;
        EXPECT_NEAR(control_.controls().bikeTiltFactor, c.factor, 1e-5);
    }
}

TEST_F(ControlSchemesTest, TheDevicesTiltDrivesTiltToRotateFrameByFrame) {
    input_.setAcceleration({0.0f, 0.0f, -1.0f});
    auto& filter = world_.createObject("Acceleration").addComponent<AccelerationInput>(&input_);
    control_.setAccelerationInput(&filter);
    scheme_ = Scheme::TiltToRotate;
    frame();
    control_.InputUpdate();
    EXPECT_EQ(flags(control_.controls()), "-----");  // lying flat: nothing
    input_.setAcceleration({0.3f, 0.0f, -0.95f});
    frame();
    control_.InputUpdate();
    EXPECT_EQ(flags(control_.controls()), "----R");
    EXPECT_FLOAT_EQ(control_.controls().bikeTiltFactor, 1.0f);
    // The same in another scheme leaves the tilt alone.
    scheme_ = Scheme::ButtonsInverted;
    input_.setAcceleration({-0.3f, 0.0f, -0.95f});
    for (int i = 0; i < 20; ++i) {
        frame();
        control_.InputUpdate();
    }
    EXPECT_EQ(flags(control_.controls()), "----R");
}

TEST_F(ControlSchemesTest, WithoutAnAccelerometerTiltButtonsSetTiltAndNothingClearsIt) {
    ASSERT_FALSE(input_.hasAccelerometer());
    auto& filter = world_.createObject("Acceleration").addComponent<AccelerationInput>(&input_);
    control_.setAccelerationInput(&filter);
    scheme_ = Scheme::TiltToRotate;
    frame();
    EXPECT_FALSE(filter.enabled());  // turned itself off at start
    touch({"InGameTiltLeftBtn"});
    liftAll();
    for (int i = 0; i < 10; ++i) {
        frame();
        control_.InputUpdate();
    }
    EXPECT_EQ(flags(control_.controls()), "---L-");
}

TEST_F(ControlSchemesTest, RotateAutomaticallyLeansWithSpeedAndBrakeUntilTheirRelease) {
    scheme_ = Scheme::RotateAutomatically;
    ASSERT_TRUE(control_.OnDriveButtonDown("InGameSpeedUpBtn"));
    touch({"InGameSpeedUpBtn"});
    EXPECT_EQ(flags(control_.controls()), "S---R");
    // The finger slides off the button: speed goes with the next pass, the lean stays.
    frame([&] { input_.touchMove(1, 960, 540); });
    EXPECT_EQ(flags(control_.controls()), "----R");
    ASSERT_TRUE(control_.OnDriveButtonUp("InGameSpeedUpBtn"));
    EXPECT_EQ(flags(control_.controls()), "-----");
    liftAll();

    ASSERT_TRUE(control_.OnDriveButtonDown("InGameBrakeBtn"));
    EXPECT_EQ(flags(control_.controls()), "-B-L-");
    ASSERT_TRUE(control_.OnDriveButtonUp("InGameBrakeBtn"));
    EXPECT_EQ(flags(control_.controls()), "-B---");  // brake is the touch pass's to clear

    // In other schemes the presses are handled (so their releases come) but change nothing.
    scheme_ = Scheme::ButtonsInverted;
    control_.controls() = {};
    EXPECT_TRUE(control_.OnDriveButtonDown("InGameSpeedUpBtn"));
    EXPECT_EQ(flags(control_.controls()), "-----");
    EXPECT_FALSE(control_.OnDriveButtonDown("PauseBtn"));
}

TEST_F(ControlSchemesTest, IgnoredInputChangesNothing) {
    ignore_ = true;
    scheme_ = Scheme::RotateAutomatically;
    control_.controls() = allOn();
    touch({"PauseBtn"});
    EXPECT_FALSE(control_.OnDriveButtonDown("InGameSpeedUpBtn"));
    EXPECT_FALSE(control_.OnDriveButtonDown("InGameDragToTiltBtn"));
    EXPECT_EQ(control_.controls(), allOn());
    EXPECT_FALSE(control_.dragToTilt);
    EXPECT_EQ(gameTaps_, 0);
}

TEST_F(ControlSchemesTest, HeldKeysDriveARideAlongsideTheFingers) {
    control_.keysDriveTheBike = true;
    auto keysFrame = [&](const std::function<void()>& feed) {
        frame(feed);
        control_.InputUpdate();
    };
    keysFrame([&] { input_.keyDown(engine::Key::Up); });
    EXPECT_EQ(flags(control_.controls()), "S----");
    // A finger on the brake while the key is held: both count, in every pass.
    keysFrame([&] { input_.touchDown(1, at("InGameBrakeBtn").x, at("InGameBrakeBtn").y); });
    EXPECT_EQ(flags(control_.controls()), "SB---");
    keysFrame([&] {
        input_.keyUp(engine::Key::Up);
        input_.keyDown(engine::Key::A);  // the alternative tilt-left key
    });
    EXPECT_EQ(flags(control_.controls()), "-B-L-");
    EXPECT_FLOAT_EQ(control_.controls().bikeTiltFactor, 1.0f);
    keysFrame([&] {
        input_.keyUp(engine::Key::A);
        input_.touchUp(1, at("InGameBrakeBtn").x, at("InGameBrakeBtn").y);
    });
    EXPECT_EQ(flags(control_.controls()), "-----");
    keysFrame([&] { input_.keyDown(engine::Key::Space); });
    EXPECT_EQ(flags(control_.controls()), "S-X--");
    // Outside a ride the keys leave the flags alone.
    state_ = State::Menu;
    keysFrame([&] { input_.keyUp(engine::Key::Space); });
    EXPECT_EQ(flags(control_.controls()), "S-X--");
}

struct JournalBike {
    std::string calls;
    void SpeedUp() { calls += "speed "; }
    void SlowDown() { calls += "slow "; }
    void Brake() { calls += "brake "; }
    void DontBrake() { calls += "nobrake "; }
    void TiltLeft(float f) { calls += "left" + std::to_string(f).substr(0, 3) + " "; }
    void TiltRight(float f) { calls += "right" + std::to_string(f).substr(0, 3) + " "; }
    void StopTilt() { calls += "notilt "; }
    void Boost() { calls += "boost "; }
    void DontBoost() { calls += "noboost "; }
};

TEST(ApplyBikeControls, EveryFlagHasItsCallAndTiltLeftWins) {
    JournalBike bike;
    ApplyBikeControls(BikeControls{true, false, true, true, true, 0.7f}, bike);
    EXPECT_EQ(bike.calls, "speed nobrake left0.7 boost ");
    bike.calls.clear();
    ApplyBikeControls(BikeControls{false, true, false, false, true, 0.5f}, bike);
    EXPECT_EQ(bike.calls, "slow brake right0.5 noboost ");
    bike.calls.clear();
    ApplyBikeControls(BikeControls{}, bike);
    EXPECT_EQ(bike.calls, "slow nobrake notilt noboost ");
}

}  // namespace
}  // namespace Trelvex::testing
