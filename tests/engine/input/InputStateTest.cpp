/*
 * Feeds hand-made SDL events to an InputSystem frame by frame and checks what its InputState then
 * reports. The builder functions fill in the event fields a case needs, Rig starts a frame and
 * hands the events over, and the assertions read the state as it stands until the next frame. A
 * test that needs frames builds its own Rig, so nothing carries over between tests. Within a test
 * the order counts, since later steps build on keys, touches and positions left by earlier ones.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/InputSystem.h"

namespace {

using engine::ControllerButton;
using engine::InputSystem;
using engine::Key;
using engine::TouchPhase;

constexpr double kFrame = 1.0 / 60.0;

// Drives an InputSystem with synthesised SDL events at a fixed frame length.
struct Rig {
    InputSystem input;
    int frame = 0;
    // The frame is begun before its events go in, so the presses and releases of the last frame
    // are gone and the new ones stay readable until the next call. Times are absolute: the first
    // frame is at 1/60 s, the sixth at 0.1 s.
    void next(const std::vector<SDL_Event>& events = {}) {
        ++frame;
        input.beginFrame(frame * kFrame);
        for (const SDL_Event& e : events) input.handleEvent(e);
    }
    const engine::InputState& state() const { return input.state(); }
};

SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// Coordinates are window pixels with y growing downwards, so an expected position has to be
// flipped by the screen height.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the screen, 0 to 1 from the top left, not pixels. The touch device is
// fixed at 1, so fingers differ by id alone.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event controllerButton(Uint32 type, SDL_JoystickID which, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST(Input, KeysArePressedAndReleasedForExactlyOneFrameAndHeldBetween) {
    Rig rig;
    rig.next({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)});
    EXPECT_TRUE(rig.state().keyPressed(Key::W));
    EXPECT_TRUE(rig.state().key(Key::W));
    rig.next({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, /*repeat=*/1)});  // auto-repeat is no press
    EXPECT_FALSE(rig.state().keyPressed(Key::W));
    EXPECT_TRUE(rig.state().key(Key::W));
    // No event arrives here, yet the key stays down: holding is remembered, not renewed by
    // repeats.
    rig.next();
    EXPECT_TRUE(rig.state().key(Key::W));
    rig.next({keyEvent(SDL_KEYUP, SDL_SCANCODE_W)});
    EXPECT_TRUE(rig.state().keyReleased(Key::W));
    EXPECT_FALSE(rig.state().key(Key::W));
    rig.next();
    EXPECT_FALSE(rig.state().keyReleased(Key::W));

    // A tap inside one frame is seen as both pressed and released in that frame.
    rig.next({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)});
    EXPECT_TRUE(rig.state().keyPressed(Key::Space));
    EXPECT_TRUE(rig.state().keyReleased(Key::Space));
    EXPECT_FALSE(rig.state().key(Key::Space));

    // Losing focus lets go of held keys.
    rig.next({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    rig.next({focus});
    // No key-up was sent; the focus event alone has to yield both the lifted key and its one-frame
    // release.
    EXPECT_FALSE(rig.state().key(Key::Up));
    EXPECT_TRUE(rig.state().keyReleased(Key::Up));
}

TEST(Input, KeyNames) {
    struct Case {
        const char* name;
        Key key;
    };
    // The cases cover lower case, short forms such as Esc, names with and without the space, and a
    // bare digit, which maps to Num7.
    for (const Case c :
         {Case{"Up", Key::Up}, Case{"W", Key::W}, Case{"w", Key::W}, Case{"Space", Key::Space},
          Case{"Escape", Key::Escape}, Case{"Esc", Key::Escape}, Case{"Left Shift", Key::LeftShift},
          Case{"LeftShift", Key::LeftShift}, Case{"Return", Key::Return},
          Case{"Enter", Key::Return}, Case{"F5", Key::F5}, Case{"7", Key::Num7}}) {
        ASSERT_TRUE(engine::keyFromName(c.name).has_value()) << c.name;
        EXPECT_EQ(*engine::keyFromName(c.name), c.key) << c.name;
    }
    EXPECT_FALSE(engine::keyFromName("NoSuchKey").has_value());
    EXPECT_FALSE(engine::keyFromName("").has_value());
    EXPECT_EQ(engine::keyName(Key::Space), "Space");
    EXPECT_EQ(*engine::keyFromName(engine::keyName(Key::Right)), Key::Right);
}

TEST(Input, MouseActsAsOneTouchThroughEveryPhase) {
    Rig rig;
    rig.input.setScreenSize(1000, 500);  // SDL's y down becomes the screen's y up
    rig.next({mouseMotion(10, 10)});
    EXPECT_EQ(rig.state().touchCount(), 0);  // hovering is no touch
    EXPECT_TRUE(rig.state().mousePresent());

    rig.next({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    ASSERT_EQ(rig.state().touchCount(), 1);
    const auto& t = rig.state().touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.id, engine::kMouseTouchId);
    EXPECT_TRUE(t.fromMouse);
    EXPECT_EQ(t.position.x, 100.0f);
    // The flip in numbers: 500 - 200 = 300.
    EXPECT_EQ(t.position.y, 300.0f);

    rig.next();
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Stationary);
    // From (100, 200) to (110, 190) is 10 to the right and 10 up: y goes from 300 to 500 - 190 =
    // 310, so both deltas are positive.
    rig.next({mouseMotion(110, 190)});
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(rig.state().touches()[0].delta.x, 10.0f);
    EXPECT_EQ(rig.state().touches()[0].delta.y, 10.0f);
    rig.next();
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Stationary);
    // No motion event leads to this point, so x = 120 has to come from the button event itself.
    // The ended touch stays listed for this one frame.
    rig.next({mouseButton(SDL_MOUSEBUTTONUP, 120, 180)});
    ASSERT_EQ(rig.state().touchCount(), 1);
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(rig.state().touches()[0].position.x, 120.0f);
    rig.next();
    EXPECT_EQ(rig.state().touchCount(), 0);

    // A click within one frame: Began now, Ended in the next frame, then gone.
    rig.next({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), mouseButton(SDL_MOUSEBUTTONUP, 5, 5)});
    ASSERT_EQ(rig.state().touchCount(), 1);
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Began);
    rig.next();
    ASSERT_EQ(rig.state().touchCount(), 1);
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Ended);
    rig.next();
    EXPECT_EQ(rig.state().touchCount(), 0);

    // Mouse events SDL makes up from a finger are not a second touch.
    rig.next({mouseMotion(1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(rig.state().mouseX(), 5.0f);
}

TEST(Input, FingersKeepIdsOrderAndPhases) {
    Rig rig;
    rig.input.setScreenSize(1000, 500);
    rig.next({finger(SDL_FINGERDOWN, 7, 0.1f, 0.2f)});
    // Finger 3 has the lower id and its event comes first, but finger 7 landed a frame earlier and
    // keeps index 0.
    rig.next({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 7, 0.2f, 0.2f)});
    ASSERT_EQ(rig.state().touchCount(), 2);
    EXPECT_EQ(rig.state().touches()[0].id, 7);
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(rig.state().touches()[0].position.x, 200.0f);
    EXPECT_EQ(rig.state().touches()[1].id, 3);
    EXPECT_EQ(rig.state().touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(rig.state().touches()[1].position.y, 250.0f);
    EXPECT_EQ(rig.state().touches()[0].position.y, 400.0f);  // 0.2 from the top
    EXPECT_FALSE(rig.state().touches()[1].fromMouse);

    rig.next({finger(SDL_FINGERUP, 7, 0.2f, 0.2f)});
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(rig.state().touches()[1].phase, TouchPhase::Stationary);
    // The ended finger drops out and finger 3 moves up to index 0, so a touch has to be followed
    // by its id, not by its index.
    rig.next();
    ASSERT_EQ(rig.state().touchCount(), 1);
    EXPECT_EQ(rig.state().touches()[0].id, 3);

    // Called on the state directly, the cancel shows at once, without a new frame; the touch is
    // then removed like an ended one.
    rig.input.state().touchCancel(3);
    EXPECT_EQ(rig.state().touches()[0].phase, TouchPhase::Canceled);
    rig.next();
    EXPECT_EQ(rig.state().touchCount(), 0);
}

TEST(Input, TextAndCancel) {
    Rig rig;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof(text.text.text));
    SDL_Event more = text;
    SDL_strlcpy(more.text.text, "!", sizeof(more.text.text));
    // Two text events in one frame are joined in the order they arrive, and the text is empty
    // again in the next frame.
    rig.next({text, more});
    EXPECT_EQ(rig.state().text(), "h\xC3\xA9!");
    EXPECT_FALSE(rig.state().cancelPressed());
    rig.next();
    EXPECT_EQ(rig.state().text(), "");

    rig.next({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(rig.state().cancelPressed());
    rig.next();  // held, not pressed again
    EXPECT_FALSE(rig.state().cancelPressed());
    rig.next({keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});

    // B and Back both count as cancel, as Escape does; A, tried after the loop, does not.
    for (const auto button : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        rig.next({controllerButton(SDL_CONTROLLERBUTTONDOWN, 4, button)});
        EXPECT_TRUE(rig.state().cancelPressed()) << button;
        rig.next({controllerButton(SDL_CONTROLLERBUTTONUP, 4, button)});
        EXPECT_FALSE(rig.state().cancelPressed());
    }
    rig.next({controllerButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_FALSE(rig.state().cancelPressed());
}

TEST(Input, ControllersButtonsAxesAndDisconnect) {
    Rig rig;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 2;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest SDL axis value must give exactly -1.0; dividing by 32767 alone would give
    // -1.00003.
    axis.caxis.value = -32768;
    SDL_Event trigger = axis;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    trigger.caxis.value = 16384;
    rig.next(
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_A), axis, trigger});
    // No device-added event was sent: the first events from id 2 are enough to make the controller
    // known and connected.
    EXPECT_EQ(rig.state().controllerCount(), 1);
    EXPECT_TRUE(rig.state().controllerConnectedThisFrame());
    EXPECT_TRUE(rig.state().controllerButtonPressed(ControllerButton::A));
    EXPECT_TRUE(rig.state().controllerButton(ControllerButton::A, 2));
    EXPECT_FALSE(rig.state().controllerButton(ControllerButton::A, 3));
    EXPECT_EQ(rig.state().controllerAxis(engine::ControllerAxis::LeftX), -1.0f);
    EXPECT_NEAR(rig.state().controllerAxis(engine::ControllerAxis::TriggerRight), 0.5f, 1e-4f);
    rig.next();
    EXPECT_FALSE(rig.state().controllerButtonPressed(ControllerButton::A));
    EXPECT_TRUE(rig.state().controllerButton(ControllerButton::A));
    rig.next({controllerButton(SDL_CONTROLLERBUTTONUP, 2, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(rig.state().controllerButtonReleased(ControllerButton::A));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 2;
    rig.next({removed});
    EXPECT_EQ(rig.state().controllerCount(), 0);
    EXPECT_TRUE(rig.state().controllerDisconnectedThisFrame());
    // No event centred the stick; the removal itself makes the axis read 0, so a lost controller
    // does not leave its last tilt behind.
    EXPECT_EQ(rig.state().controllerAxis(engine::ControllerAxis::LeftX), 0.0f);
    EXPECT_EQ(engine::controllerButtonFromName("dpup"), ControllerButton::DPadUp);
    EXPECT_EQ(engine::controllerAxisFromName("RightTrigger"), engine::ControllerAxis::TriggerRight);
}

TEST(Input, KeyboardStandInTiltsTheAccelerometerUntilASensorSpeaks) {
    Rig rig;
    EXPECT_TRUE(rig.state().hasAccelerometer());
    EXPECT_EQ(rig.state().acceleration().x, 0.0f);
    EXPECT_EQ(rig.state().acceleration().z, -1.0f);  // lying flat
    rig.next({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_E)});
    // The frame with the key-down is not counted, since its beginFrame ran before the event. Six
    // more give 0.3 * 0.1 / 0.25 = 0.12; one frame too many would add 0.02 and fail.
    for (int i = 0; i < 6; ++i) rig.next();  // 0.1 s of 0.25 s to full tilt
    EXPECT_NEAR(rig.state().acceleration().x, 0.3f * 0.1f / 0.25f, 1e-4f);
    for (int i = 0; i < 20; ++i) rig.next();
    EXPECT_FLOAT_EQ(rig.state().acceleration().x, 0.3f);
    rig.next({keyEvent(SDL_KEYUP, SDL_SCANCODE_E), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q)});
    // The way from 0.3 to -0.3 takes 0.5 s, or 30 frames, at the same rate, so 40 are enough.
    for (int i = 0; i < 40; ++i) rig.next();
    EXPECT_FLOAT_EQ(rig.state().acceleration().x, -0.3f);

    // Q is still held and would keep the tilt at -0.3.
    rig.input.state().setAcceleration({0.05f, 0.0f, -0.99f});
    rig.next();
    EXPECT_FLOAT_EQ(rig.state().acceleration().x, 0.05f);  // the reading wins over the keys

    engine::InputState noSensor;
    noSensor.setTiltStandIn({.enabled = false});
    EXPECT_FALSE(noSensor.hasAccelerometer());
}

}  // namespace
