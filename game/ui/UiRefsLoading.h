#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Trelvex {

// The loading screen that covers every level load and every return to the menu. Hiding it
// slowly either plays the transition — the bike drives off to the right, then the curtain
// slides away to the left — or fades it out; a show request meanwhile cancels the hide.
class UiRefsLoading final : public UiRefs {
public:
    static constexpr float TRANSITION_SECONDS = 2.2f;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float BIKE_SECONDS = 1.0f;
    static constexpr float CONTENT_DELAY = 0.5f;
    static constexpr float CONTENT_SECONDS = 1.5f;
    static constexpr float TRANSITION_ENDS_AFTER = 2.1f;
    static constexpr float WHEEL_DEGREES_PER_FRAME = 10.0f;
    static constexpr engine::Vec2 BIKE_TARGET{1750.0f, 220.0f};
    static constexpr engine::Vec2 CONTENT_TARGET{-4000.0f, 0.0f};

    bool ShowTransition = false;
    bool HideSlowlyNextTime = true;

    engine::Handle<engine::RectTransform> BikePicture, Content;
    engine::Handle<engine::GameObject> BackWheel, FrontWheel, LoadingIcon, Logo;
    engine::Vec2 bikeStartPosition;  // where the bike waits (from the layout)

    // The transition is playing (the screen is on its way out).
    bool isTransitionShowing() const { return transitionShowing_; }

    void Update() override;

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    void finishHiding();
    void runTransition();
    std::string hideId() const;
    bool transitionShowing_ = false;
};

}  // namespace Trelvex
