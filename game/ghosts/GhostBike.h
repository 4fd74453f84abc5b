#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "game/data/PlayerDecoration.h"
#include "game/ghosts/GhostPlacement.h"
#include "game/level/ICameraman2DObject.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Trelvex {

class PlayerDecorationInfos;

// A recorded ride drawn as a half-transparent bike without physics: placed on the line between
// two samples every physics step, wheels turning while it moves, booster flame and the
// driver's name. Its rider sits still in the riding pose, in the helmet of its bike or, bare
// headed, in the hats the ride was recorded with. The camera can follow it (watch mode).
class GhostBike final : public engine::Component, public ICameraman2DObject {
public:
    static constexpr float GHOST_ALPHA = 0.5f;
    static constexpr engine::Color GHOST_TINT = engine::Color::rgba8(190, 225, 255);
    // The driver's name keeps this share of the screen's shorter side whatever the zoom, upright
    // over the ghost, and never fainter than NAME_MIN_ALPHA: a name at the ghost's own alpha is
    // lost against the sky.
    static constexpr float NAME_SHARE_OF_VIEW = 0.034f;
    static constexpr float NAME_MIN_ALPHA = 0.85f;

    // Parts of the picture, found by name below the ghost when not set.
    engine::Handle<engine::GameObject> Bike;
    engine::Handle<engine::GameObject> FrontWheel;
    engine::Handle<engine::GameObject> BackWheel;
    engine::Handle<engine::GameObject> Booster;
    engine::Handle<engine::GameObject> PlayerNameLbl;
    // One bike picture per bike id (index id - 1); children of Bike switched on one at a time.
    std::vector<engine::Handle<engine::GameObject>> GhostSprites;
    // The rider's head (one helmet per bike id, index id - 1, or the bare head under hats) and
    // the mount its hats go on; none: a ghost without a rider.
    engine::Handle<engine::SpriteRenderer> HeadRenderer;
    engine::Handle<engine::GameObject> HatMount;
    std::vector<std::shared_ptr<const engine::VectorSprite>> HeadSprites;
    std::shared_ptr<const engine::VectorSprite> HeadSpriteNoHelmet;
    std::shared_ptr<const PlayerDecorationInfos> hatCatalogue;
    static constexpr int RIDER_SORTING_ORDER = 4;  // over the ghost bike, under the player's

    bool RotateWheels = false;
    bool ShowBooster = false;
    std::string PlayerName;
    // The camera the name stays readable in (none: a fixed size); where over the ghost the
    // name sits (over the rider's helmet), in the ghost's own units.
    engine::Handle<engine::Camera> NameCamera;
    engine::Vec3 NameAnchor{0.0f, 9.0f, 0.0f};
    // Ghosts riding together put their names in rows (0, 1, 2) so that they stay apart.
    int NameRow = 0;

    void SetBikeNr(int bikeNr);
    void SetDecorations(const std::vector<PlayerDecoration>& hats);
    const std::vector<PlayerDecoration>& decorations() const { return hats_; }
    int bikeNr() const { return bikeNr_; }
    void SetAlpha(float alpha);
    float alpha() const { return alpha_; }

    // Puts the ghost on `pose`, keeping its depth.
    void Place(const GhostPose& pose);

    // What the camera reads when it follows the ghost.
    engine::Vec2 VelocityVector() const override { return velocityVector_; }
    float Velocity() const override { return velocityVector_.length(); }
    float DistanceToGround() const override;
    engine::GameObject* GetTorso() const override { return &gameObject(); }
    bool IsActiveInScene() const override { return gameObject().activeInHierarchy(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    float velocityTimer_ = 0.0f;
    engine::Vec2 lastPos_;
    engine::Vec2 velocityVector_;
    int bikeNr_ = 1;
    float alpha_ = 1.0f;
    std::vector<PlayerDecoration> hats_;
    void refreshHead();
};

// Shows the ghost with the recording's bike and driver and puts it where the recording is at
// `clock`; the wheels turn and the booster follows once it has moved from `lastX`.
void followRecording(GhostBike& ghost, const Recording& recording, float clock, float& lastX);

// Plays a ride's ghost recording along the ghost clock; the controller calls advance() every
// physics step of a ride (and once without advancing after a rewind).
class GhostRide final {
public:
    // No recording (or one without samples) means no ghost.
    void start(const Recording* recording, GhostBike* ghost, float clock, float lastMovedX);
    void advance(float stepTime, bool increaseClock);
    float clock() const { return clock_; }
    void setClock(float clock) { clock_ = clock; }
    float lastGhostPositionX() const { return lastGhostPositionX_; }
    const Recording* recording() const { return recording_; }

private:
    const Recording* recording_ = nullptr;
    engine::Handle<GhostBike> ghost_;
    float clock_ = 0.0f;
    float lastGhostPositionX_ = 0.0f;
};

}  // namespace Trelvex
