#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
}

namespace Trelvex {

// The base of every screen controller. Screens are passive views: the controller sets their
// public fields and shows or hides them. Showing activates the screen's object and selects its
// default element for keyboard and controller navigation, hiding deactivates it; subclasses
// add their own set-up in OnShowMe / OnHideMe.
class UiRefs : public engine::Component {
public:
    static constexpr std::string_view GAME_OBJECT_REFUSAL =
        "Thou shall not access the gameObject through UiRefs!";

    bool isShown() const { return isShown_; }
    // OnShowMe when it was hidden, OnHideMe when it was shown; nothing otherwise.
    void setIsShown(bool shown);

    // The interactable flag of the screen's group (true, and not writable, when it has none).
    bool isInteractable() const;
    void setIsInteractable(bool interactable);
    // False when any enclosing group is not interactable, unless the screen's group ignores
    // its parents.
    bool isInteractableInHierarchy() const;

    // What keyboard and controller navigation starts on when the screen is shown.
    engine::Handle<engine::GameObject> defaultSelected;

    // Looks up localisation keys; set by the controller. Without it keys show as they are.
    std::function<std::string(std::string_view)> localize;
    // The text of a key through `localize`.
    std::string text(std::string_view key) const;
    // Gives every label of the screen that names a fixed text key (captions of the layout) its
    // text. Showing the screen does this.
    void localizeTexts();

    // Screens are driven through their fields, never through their object: this always
    // throws std::logic_error with GAME_OBJECT_REFUSAL.
    engine::GameObject& gameObject() const;

protected:
    virtual void OnShowMe();
    virtual void OnHideMe();
    virtual void onInteractableChanged() {}

    // The screen's own object, for the screen itself.
    engine::GameObject& screenObject() const { return engine::Component::gameObject(); }
    engine::CanvasGroup* group() const;

private:
    bool isShown_ = false;
};

}  // namespace Trelvex
