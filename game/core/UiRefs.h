#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Trelvex {

class DelayedExecutions;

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

    // The screen's back button, if it has one: its name goes on the controller's back-button
    // stack while the screen is shown (pushed when shown after being hidden, popped when
    // hidden). Null callbacks: nobody keeps a stack.
    std::string backButtonName;
    std::function<void(std::string_view buttonName)> onPushToBackButtonStack;
    std::function<void()> onPopFromBackButtonStack;

    // The game's named delayed work, for screens that slide and fade (set by the controller).
    // Without it they show and hide at once.
    DelayedExecutions* delayedExecutions = nullptr;
    // What slides when the screen shows animated; it rests at anchored position (0, 0).
    engine::Handle<engine::RectTransform> animatedContent;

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
    // The dialog animation: fades the group in and slides animatedContent from `fromY` to its
    // place; hiding fades out and then deactivates (at once without delayed work).
    void showAnimated(float seconds, float fromY);
    void hideAnimated(float seconds);

private:
    bool isShown_ = false;
};

}  // namespace Trelvex
