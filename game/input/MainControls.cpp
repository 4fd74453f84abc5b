/*
 * Ties the control logic to the scene objects it needs, which may appear later than this object
 * does. bind is meant to be called repeatedly: it searches at intervals while something is missing
 * and hooks up what it finds, and the destructor undoes the registration with the touch layer.
 */
#include "game/input/MainControls.h"

#include "engine/scene/World.h"
#include "game/input/AccelerationInput.h"
#include "game/input/InputController.h"

namespace Trelvex {

// control_ receives the address of settings_, so settings_ has to stay declared before it.
MainControls::MainControls(const engine::InputState* input, engine::Preferences* preferences)
    : settings_(preferences), control_(input, &settings_) {}

namespace {
constexpr int kFramesBetweenSearches = 60;
}

MainControls::~MainControls() {
    if (InputController* layer = touchLayer_.get()) {
        // The touch layer keeps a plain pointer to control_, which would dangle after this object
        // is gone.
        layer->removeInputReceiver(&control_);
    }
}

void MainControls::bind(engine::World& world) {
    if (touchLayer_ && acceleration_ && highlightObject_) {
        return;
    }
    // The counter starts at 0, so the first call searches at once; after that 60 calls are skipped
    // before the next search.
    if (framesToNextSearch_-- > 0) {
        return;
    }
    framesToNextSearch_ = kFramesBetweenSearches;
    if (!touchLayer_) {
        if (auto* layer = world.findObjectOfType<InputController>(true)) {
            touchLayer_.reset(layer);
            control_.setTouchLayer(layer);
            // Registered just when the layer is newly found, because a receiver added twice is
            // called twice.
            layer->addInputReceiver(&control_);
        }
    }
    if (!acceleration_) {
        if (auto* acceleration = world.findObjectOfType<AccelerationInput>(true)) {
            acceleration_.reset(acceleration);
            control_.setAccelerationInput(acceleration);
        }
    }
    if (!highlightObject_) {
        highlightObject_.reset(world.findByName(SELECTION_HIGHLIGHT, true));
    }
}

}  // namespace Trelvex
