#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/input/Key.h"

namespace engine {

// What the player is doing this frame, independent of where it came from: SDL events, a
// scripted timeline or a test feed the same calls. "Pressed" and "released" are true for
// exactly the frame in which they happened; beginFrame() starts the next frame.
//
// Touches keep the order in which they went down. A touch that goes down and up within one
// frame still reports Began in that frame and Ended in the next, so no tap is lost.
class InputState final {
public:
    // A keyboard stand-in for the accelerometer where the device has none (desktops): holding
    // a key tilts the reading sideways towards ±fullTilt, releasing it lets it settle back.
    struct TiltStandIn {
        bool enabled = true;
        Key left = Key::Q;
        Key right = Key::E;
        float fullTilt = 0.3f;  // in g, beyond the game's full-tilt threshold
        float secondsToFullTilt = 0.25f;
    };

    InputState();

    // --- the frame ---
    void beginFrame(double realTime);
    double realTime() const { return realTime_; }
    int64_t frameCount() const { return frameCount_; }

    // --- feeding ---
    void keyDown(Key key);
    void keyUp(Key key);
    // Lets go of every held key and mouse button and cancels every touch (focus lost).
    void releaseAll();

    void touchDown(int64_t id, float x, float y);
    void touchMove(int64_t id, float x, float y);
    void touchUp(int64_t id, float x, float y);
    void touchCancel(int64_t id);

    void mouseMove(float x, float y);
    void mouseButtonDown(MouseButton button, float x, float y);
    void mouseButtonUp(MouseButton button, float x, float y);
    void mouseWheel(float dx, float dy);
    // The mouse's left button acts as one touch (id kMouseTouchId); on by default.
    void setMouseEmulatesTouch(bool on) { mouseEmulatesTouch_ = on; }
    void setMousePresent(bool present) { mousePresent_ = present; }

    void controllerAdded(int id);
    void controllerRemoved(int id);
    // Events of a controller never announced (a test, a script) make it known.
    void controllerButtonDown(int id, ControllerButton button);
    void controllerButtonUp(int id, ControllerButton button);
    void controllerAxisMoved(int id, ControllerAxis axis, float value);

    // A reading from a real sensor or a script; from then on the stand-in is not used.
    void setAcceleration(Acceleration reading);
    void setTiltStandIn(const TiltStandIn& standIn) { standIn_ = standIn; }
    const TiltStandIn& tiltStandIn() const { return standIn_; }

    void addText(std::string_view utf8);

    // --- reading ---
    bool key(Key key) const { return test(held_, key); }
    bool keyPressed(Key key) const { return test(pressed_, key); }
    bool keyReleased(Key key) const { return test(released_, key); }
    bool anyKeyPressed() const { return pressed_.any(); }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    bool mousePresent() const { return mousePresent_; }
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }
    bool mouseButton(MouseButton b) const { return mouseHeld_.test(index(b)); }
    bool mouseButtonPressed(MouseButton b) const { return mousePressed_.test(index(b)); }
    bool mouseButtonReleased(MouseButton b) const { return mouseReleased_.test(index(b)); }
    float wheelX() const { return wheelX_; }
    float wheelY() const { return wheelY_; }

    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    std::vector<int> controllerIds() const;
    bool controllerConnectedThisFrame() const { return controllerConnected_; }
    bool controllerDisconnectedThisFrame() const { return controllerDisconnected_; }
    // id -1: any connected controller (buttons) or the one pushed furthest (axes).
    bool controllerButton(ControllerButton button, int id = -1) const;
    bool controllerButtonPressed(ControllerButton button, int id = -1) const;
    bool controllerButtonReleased(ControllerButton button, int id = -1) const;
    float controllerAxis(ControllerAxis axis, int id = -1) const;

    bool hasAccelerometer() const { return hasSensorReading_ || standIn_.enabled; }
    Acceleration acceleration() const;

    // UTF-8 typed this frame.
    const std::string& text() const { return text_; }

    // The back/cancel action: Escape, the Android back key, or a controller's B or Back.
    bool cancelPressed() const;

private:
    struct TouchRecord {
        Touch touch;
        bool endPending = false;  // went up in the frame it went down
        TouchPhase pendingPhase = TouchPhase::Ended;
    };
    struct Controller {
        int id = 0;
        std::bitset<kControllerButtonCount> held, pressed, released;
        std::array<float, kControllerAxisCount> axes{};
    };

    static bool test(const std::bitset<kKeyCount>& bits, Key key) {
        const int code = static_cast<int>(key);
        return code > 0 && code < kKeyCount && bits.test(static_cast<size_t>(code));
    }
    static size_t index(MouseButton b) { return static_cast<size_t>(b); }
    TouchRecord* liveTouch(int64_t id);
    void endTouch(int64_t id, TouchPhase phase);
    Controller* findController(int id);
    const Controller* findController(int id) const;
    Controller& controllerFor(int id);
    using ControllerBits = std::bitset<kControllerButtonCount> Controller::*;
    // One controller's (id >= 0) or any controller's bit of held, pressed or released.
    bool anyController(ControllerBits which, ControllerButton button, int id) const;
    void advanceStandIn(double dt);

    double realTime_ = 0.0;
    int64_t frameCount_ = 0;

    std::bitset<kKeyCount> held_, pressed_, released_;

    std::vector<Touch> touches_;  // what readers see; mirrors records_
    std::vector<TouchRecord> records_;
    void publishTouches();

    bool mouseEmulatesTouch_ = true;
    bool mousePresent_ = true;
    float mouseX_ = 0.0f, mouseY_ = 0.0f;
    std::bitset<kMouseButtonCount> mouseHeld_, mousePressed_, mouseReleased_;
    float wheelX_ = 0.0f, wheelY_ = 0.0f;

    std::vector<Controller> controllers_;  // in order of connection
    bool controllerConnected_ = false;
    bool controllerDisconnected_ = false;

    bool hasSensorReading_ = false;
    Acceleration sensor_{};
    TiltStandIn standIn_{};
    float standInTilt_ = 0.0f;

    std::string text_;
};

}  // namespace engine
