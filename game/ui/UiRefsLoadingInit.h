#pragma once
#include <functional>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace Trelvex {

// The screen of the first scene ("Boot"): it asks the platform's tracking-permission step,
// then has the main scene loaded in place of its own, turning its loading icon meanwhile.
class UiRefsLoadingInit final : public UiRefs {
public:
    static constexpr float ICON_DEGREES_PER_FRAME = 1.0f;

    // The platform's permission step; it answers through the callback (maybe later). None:
    // the platform has no such step and the answer is yes at once.
    std::function<void(std::function<void(bool granted)>)> requestTrackingPermission;
    // Loads "Main" in place of the boot scene. None: the world's scene "Main" is loaded and
    // the boot scene unloaded.
    std::function<void()> loadMainScene;

    engine::Handle<engine::GameObject> LoadingIcon;

    bool mainSceneRequested() const { return requested_; }

    void Start() override;
    void Update() override;

private:
    void loadMain();
    bool requested_ = false;
};

}  // namespace Trelvex
