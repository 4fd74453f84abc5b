#pragma once
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Trelvex {

class Bike;

using OnGameOverDetected = std::function<void(engine::Collider2D*)>;

// A sensor that travels along with the bike at its own height; the first thing it meets (the
// level's "Goal", a death zone) is reported once per ride.
class GameOverDetector final : public engine::Component {
public:
    OnGameOverDetected onGameOverDetected;
    bool GameOverTriggered = false;

    void SetBike(Bike* bike);
    Bike* GetBike() const;
    void ResetGameOverTrigger() { GameOverTriggered = false; }

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Handle<Bike> bike_;
};

}  // namespace Trelvex
