#pragma once
#include <array>

#include "engine/scene/Component.h"

namespace Trelvex {

// The menu's background: three layers, each wider than the background, panned slowly to and
// fro so that the wider ones sweep further. The layers are children of the background's
// object, each with a RectTransform, as is the background itself.
class ParallaxBackground final : public engine::Component {
public:
    struct Limits {
        float min = 0.0f;
        float max = 0.0f;
    };

    engine::Handle<engine::GameObject> back;
    engine::Handle<engine::GameObject> middle;
    engine::Handle<engine::GameObject> front;
    float Position = 0.0f;
    bool Autopan = true;
    float PanDuration = 30.0f;
    float _panDirection = 1.0f;
    float _panScale = 1.0f;
    bool _initialized = false;
    std::array<Limits, 3> limits{};

    void Update() override;

private:
    void initialize();
    void pan(float dt);
};

}  // namespace Trelvex
