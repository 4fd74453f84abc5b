#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class CanvasGroup;
class InputField;
class Label;
}  // namespace engine

namespace Trelvex {

// The newsletter sign-up: an e-mail field, "NewsletterYesBtn" to sign up and
// "NewsletterNoBtn" to close; an error line, or the success part once signed up.
class UiRefsNewsletterOverlay final : public UiRefs {
public:
    std::string Email;  // the field's text, copied every frame
    bool yesEnabled = true;
    std::string errorText;  // empty = hidden
    bool showSuccess = false;

    engine::Handle<engine::InputField> EmailInput;
    engine::Handle<engine::CanvasGroup> YesBtn;
    engine::Handle<engine::Label> ErrorLbl;
    engine::Handle<engine::GameObject> SuccessCtn;

    void refresh();
    void LateUpdate() override { refresh(); }
};

}  // namespace Trelvex
