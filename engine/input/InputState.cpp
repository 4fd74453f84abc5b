/*
 * Collects input calls into a state that stays fixed for readers until the next call changes it.
 * Feeding methods update held state and add this frame's changes; beginFrame clears those changes
 * but keeps what is held, so it must run before the frame's events are fed. Touches live in
 * private records that are copied to the public list after each change, and the left mouse button
 * can drive one of them. Controllers are created on first use. Acceleration comes from the last
 * sensor reading or, until there is one, from a tilt that held keys move a little each frame.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

InputState::InputState() = default;

void InputState::beginFrame(double realTime) {
    // Clamped so that a clock running backwards cannot move the tilt the wrong way. The first
    // frame measures from 0.
    const double dt = std::max(0.0, realTime - realTime_);
    realTime_ = realTime;
    ++frameCount_;

    pressed_.reset();
    released_.reset();
    mousePressed_.reset();
    mouseReleased_.reset();
    wheelX_ = wheelY_ = 0.0f;
    text_.clear();
    controllerConnected_ = controllerDisconnected_ = false;
    for (Controller& c : controllers_) {
        c.pressed.reset();
        c.released.reset();
    }

    // Finished touches go before the pending ends are applied below. In the other order, a tap's
    // Ended would be erased before anyone could read it. A tap in frame 5 shows Began in 5 and
    // Ended in 6, and is gone in 7.
    std::erase_if(records_, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : records_) {
        r.touch.delta = {};
        if (r.endPending) {
            r.touch.phase = r.pendingPhase;
            r.endPending = false;
        } else {
            // A touch that began or moved last frame falls back to Stationary until a new move
            // arrives.
            r.touch.phase = TouchPhase::Stationary;
        }
    }
    publishTouches();
    advanceStandIn(dt);
}

void InputState::keyDown(Key key) {
    const int code = static_cast<int>(key);
    // Code 0 and codes outside the table are ignored. So is a key already held, which keeps
    // keyboard auto-repeat from counting as new presses.
    if (code <= 0 || code >= kKeyCount || held_.test(static_cast<size_t>(code)))
        return;
    held_.set(static_cast<size_t>(code));
    pressed_.set(static_cast<size_t>(code));
}

void InputState::keyUp(Key key) {
    const int code = static_cast<int>(key);
    // An up without a matching down is ignored, for example the real key-up that arrives after
    // releaseAll has already let go of the key.
    if (code <= 0 || code >= kKeyCount || !held_.test(static_cast<size_t>(code)))
        return;
    held_.reset(static_cast<size_t>(code));
    released_.set(static_cast<size_t>(code));
}

// Held buttons and keys are reported as released in this frame, so readers waiting for a release
// still get one. Axis values are left as they are.
void InputState::releaseAll() {
    released_ |= held_;
    held_.reset();
    mouseReleased_ |= mouseHeld_;
    mouseHeld_.reset();
    for (Controller& c : controllers_) {
        c.released |= c.held;
        c.held.reset();
    }
    std::vector<int64_t> live;
    for (const TouchRecord& r : records_) {
        if (!r.endPending && r.touch.phase != TouchPhase::Ended &&
            r.touch.phase != TouchPhase::Canceled) {
            live.push_back(r.touch.id);
        }
    }
    for (int64_t id : live) touchCancel(id);
}

// Finds the touch that is still down under this id. Touches that have ended or are waiting to end
// are skipped, so the same id can go down again in the same frame and get a record of its own.
InputState::TouchRecord* InputState::liveTouch(int64_t id) {
    for (TouchRecord& r : records_) {
        if (r.touch.id == id && !r.endPending && r.touch.phase != TouchPhase::Ended &&
            r.touch.phase != TouchPhase::Canceled) {
            return &r;
        }
    }
    return nullptr;
}

// Must run after every change to records_, since readers see only this copy.
void InputState::publishTouches() {
    touches_.clear();
    for (const TouchRecord& r : records_) touches_.push_back(r.touch);
}

void InputState::touchDown(int64_t id, float x, float y) {
    if (liveTouch(id) != nullptr) {
        // A second "down" for a finger we think is down: the up got lost; treat it as a move.
        touchMove(id, x, y);
        return;
    }
    TouchRecord record;
    record.touch.id = id;
    record.touch.phase = TouchPhase::Began;
    record.touch.position = {x, y};
    record.touch.fromMouse = id == kMouseTouchId;
    records_.push_back(record);
    publishTouches();
}

void InputState::touchMove(int64_t id, float x, float y) {
    TouchRecord* r = liveTouch(id);
    if (r == nullptr)
        return;
    // The delta adds up over the frame: moves from 10 to 13 and then to 18 give 8, not 5. It is
    // taken before the position is overwritten.
    r->touch.delta += Vec2{x, y} - r->touch.position;
    r->touch.position = {x, y};
    // A touch that moves in its first frame stays Began, so readers do not miss its start. A move
    // that leaves the delta at zero does not change the phase.
    if (r->touch.phase != TouchPhase::Began && r->touch.delta != Vec2{}) {
        r->touch.phase = TouchPhase::Moved;
    }
    publishTouches();
}

void InputState::endTouch(int64_t id, TouchPhase phase) {
    TouchRecord* r = liveTouch(id);
    if (r == nullptr)
        return;
    // The end of a touch that began this frame is held back, because a touch carries a single
    // phase and Ended would overwrite Began. beginFrame applies it.
    if (r->touch.phase == TouchPhase::Began) {
        r->endPending = true;
        r->pendingPhase = phase;
    } else {
        r->touch.phase = phase;
    }
    publishTouches();
}

void InputState::touchUp(int64_t id, float x, float y) {
    // The move comes first because endTouch makes the touch no longer live, and touchMove would
    // then ignore the final position.
    touchMove(id, x, y);
    endTouch(id, TouchPhase::Ended);
}

void InputState::touchCancel(int64_t id) {
    endTouch(id, TouchPhase::Canceled);
}

void InputState::mouseMove(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
    // Without the left button there is no touch to move; hovering changes only the mouse position.
    if (mouseEmulatesTouch_ && mouseHeld_.test(index(MouseButton::Left))) {
        touchMove(kMouseTouchId, x, y);
    }
}

void InputState::mouseButtonDown(MouseButton button, float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
    // The position is updated even when the repeated press is ignored.
    if (mouseHeld_.test(index(button)))
        return;
    mouseHeld_.set(index(button));
    mousePressed_.set(index(button));
    if (mouseEmulatesTouch_ && button == MouseButton::Left)
        touchDown(kMouseTouchId, x, y);
}

void InputState::mouseButtonUp(MouseButton button, float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
    if (!mouseHeld_.test(index(button)))
        return;
    mouseHeld_.reset(index(button));
    mouseReleased_.set(index(button));
    if (mouseEmulatesTouch_ && button == MouseButton::Left)
        touchUp(kMouseTouchId, x, y);
}

void InputState::mouseWheel(float dx, float dy) {
    // Several wheel events in one frame add up; beginFrame resets the sum.
    wheelX_ += dx;
    wheelY_ += dy;
}

InputState::Controller* InputState::findController(int id) {
    for (Controller& c : controllers_) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

const InputState::Controller* InputState::findController(int id) const {
    for (const Controller& c : controllers_) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// The reference points into controllers_, so it is valid only until a controller is added or
// removed. Creating one here also sets the connected flag for this frame.
InputState::Controller& InputState::controllerFor(int id) {
    if (Controller* c = findController(id))
        return *c;
    controllerAdded(id);
    return controllers_.back();
}

void InputState::controllerAdded(int id) {
    if (findController(id) != nullptr)
        return;
    Controller c;
    c.id = id;
    controllers_.push_back(c);
    controllerConnected_ = true;
}

void InputState::controllerRemoved(int id) {
    const auto before = controllers_.size();
    std::erase_if(controllers_, [id](const Controller& c) { return c.id == id; });
    // The flag is set only if the id was known, so a repeated removal is not reported. The
    // controller's held buttons and axes disappear with its record.
    if (controllers_.size() != before)
        controllerDisconnected_ = true;
}

void InputState::controllerButtonDown(int id, ControllerButton button) {
    const auto b = static_cast<size_t>(button);
    if (b >= kControllerButtonCount)
        return;
    Controller& c = controllerFor(id);
    if (c.held.test(b))
        return;
    c.held.set(b);
    c.pressed.set(b);
}

void InputState::controllerButtonUp(int id, ControllerButton button) {
    const auto b = static_cast<size_t>(button);
    if (b >= kControllerButtonCount)
        return;
    Controller& c = controllerFor(id);
    if (!c.held.test(b))
        return;
    c.held.reset(b);
    c.released.set(b);
}

void InputState::controllerAxisMoved(int id, ControllerAxis axis, float value) {
    const auto a = static_cast<size_t>(axis);
    // NaN must be stopped here, because clamp would let it through and it would stay in the axis.
    if (a >= kControllerAxisCount || !std::isfinite(value))
        return;
    const bool trigger =
        axis == ControllerAxis::TriggerLeft || axis == ControllerAxis::TriggerRight;
    // Triggers range from 0 to 1 and the other axes from -1 to 1, so -0.2 becomes 0 on a trigger
    // but is kept on a stick.
    controllerFor(id).axes[a] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

std::vector<int> InputState::controllerIds() const {
    std::vector<int> ids;
    for (const Controller& c : controllers_) ids.push_back(c.id);
    return ids;
}

// The member pointer selects which of the three bit sets to read, so one search serves all three
// queries. An id that is not connected gives false.
bool InputState::anyController(ControllerBits which, ControllerButton button, int id) const {
    const auto b = static_cast<size_t>(button);
    if (b >= kControllerButtonCount)
        return false;
    if (id >= 0) {
        const Controller* c = findController(id);
        return c != nullptr && (c->*which).test(b);
    }
    return std::any_of(controllers_.begin(), controllers_.end(),
                       [&](const Controller& c) { return (c.*which).test(b); });
}

bool InputState::controllerButton(ControllerButton button, int id) const {
    return anyController(&Controller::held, button, id);
}

bool InputState::controllerButtonPressed(ControllerButton button, int id) const {
    return anyController(&Controller::pressed, button, id);
}

bool InputState::controllerButtonReleased(ControllerButton button, int id) const {
    return anyController(&Controller::released, button, id);
}

float InputState::controllerAxis(ControllerAxis axis, int id) const {
    const auto a = static_cast<size_t>(axis);
    if (id >= 0) {
        const Controller* c = findController(id);
        return c != nullptr ? c->axes[a] : 0.0f;
    }
    float best = 0.0f;
    for (const Controller& c : controllers_) {
        // Compares magnitudes but keeps the sign: of 0.5 and -0.8 the result is -0.8. On a tie the
        // controller connected first wins.
        if (std::fabs(c.axes[a]) > std::fabs(best))
            best = c.axes[a];
    }
    return best;
}

void InputState::setAcceleration(Acceleration reading) {
    if (!std::isfinite(reading.x) || !std::isfinite(reading.y) || !std::isfinite(reading.z))
        return;
    hasSensorReading_ = true;
    sensor_ = reading;
}

void InputState::advanceStandIn(double dt) {
    if (!standIn_.enabled || hasSensorReading_)
        return;
    // Holding both keys cancels out to a target of 0, the same as holding neither.
    const float target = standIn_.fullTilt * static_cast<float>((key(standIn_.right) ? 1 : 0) -
                                                                (key(standIn_.left) ? 1 : 0));
    // The defaults give 0.3 / 0.25 = 1.2 g per second, or 0.02 per frame at 60 frames a second, so
    // full tilt takes 15 frames. A time of zero or less makes the rate so large that the tilt
    // reaches its target in one ordinary frame.
    const float rate =
        standIn_.secondsToFullTilt > 0.0f ? standIn_.fullTilt / standIn_.secondsToFullTilt : 1e9f;
    const float step = rate * static_cast<float>(dt);
    if (standInTilt_ < target) {
        // min and max stop the step at the target, so the tilt does not overshoot and swing around
        // it.
        standInTilt_ = std::min(target, standInTilt_ + step);
    } else {
        standInTilt_ = std::max(target, standInTilt_ - step);
    }
}

Acceleration InputState::acceleration() const {
    if (hasSensorReading_)
        return sensor_;
    if (!standIn_.enabled)
        return {};
    // Tilting sideways moves part of gravity from the z axis to the x axis.
    const float x = standInTilt_;
    // Keeps the length of the vector at 1: a tilt of 0.3 gives z = -sqrt(0.91), about -0.954. The
    // max keeps the root real if fullTilt is set above 1.
    return {x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))};
}

void InputState::addText(std::string_view utf8) {
    text_.append(utf8);
}

bool InputState::cancelPressed() const {
    return keyPressed(Key::Escape) || keyPressed(Key::AcBack) ||
           controllerButtonPressed(ControllerButton::B) ||
           controllerButtonPressed(ControllerButton::Back);
}

}  // namespace engine
