#pragma once
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Trelvex {

// A one-line message over whatever is on screen, gone again after its time; errors stand out
// in red. It never takes a touch meant for what lies below.
class UiRefsShortMessageOverlay final : public UiRefs {
public:
    // Shows the text for autoHideDelay seconds of real time (0 or less: until replaced or
    // hidden). A new message replaces the one on screen.
    void ShowMessage(const std::string& message, bool isError, float autoHideDelay);

    engine::Handle<engine::Label> MessageLbl;
    engine::Handle<engine::Image> Panel;
    engine::Color normalColor = engine::Color::rgba8(22, 30, 48, 235);
    engine::Color errorColor = engine::Color::rgba8(150, 28, 36, 235);

    const std::string& message() const { return message_; }
    bool isError() const { return isError_; }
    float secondsLeft() const { return left_; }

    void Update() override;

private:
    std::string message_;
    bool isError_ = false;
    float left_ = 0.0f;
};

}  // namespace Trelvex
