/*
 * Plays a recorded ride back as a moving picture. GhostRide keeps the clock and the recording; its
 * advance() hands both to followRecording(), which writes the pose, the driver's name and the
 * wheel and booster flags into the GhostBike. The bike's Update() then acts on those flags and
 * measures its speed, and LateUpdate() lays out the name over the finished pose. start() has to
 * come before advance(), which otherwise finds no recording and only moves the clock.
 */
#include "game/ghosts/GhostBike.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bike/HatDressing.h"
#include "game/ghosts/Recording.h"

namespace Trelvex {

namespace {
// A handle that is already set is kept, so parts assigned beforehand survive and a second Awake()
// fills only the gaps.
void findPart(engine::GameObject& root, engine::Handle<engine::GameObject>& part,
              const char* name) {
    if (!part) {
        part.reset(root.findInChildren(name, true));
    }
}
}  // namespace

void GhostBike::Awake() {
    findPart(gameObject(), Bike, "Bike");
    findPart(gameObject(), FrontWheel, "FrontWheel");
    findPart(gameObject(), BackWheel, "BackWheel");
    findPart(gameObject(), Booster, "Booster");
    findPart(gameObject(), PlayerNameLbl, "PlayerNameLbl");
    // The first Update() measures at once because the timer starts at 0; without this start value
    // it would take the distance from the origin for speed.
    const engine::Vec3 p = transform().position();
    lastPos_ = {p.x, p.y};
}

void GhostBike::SetBikeNr(int bikeNr) {
    bikeNr_ = bikeNr;
    // Bike 3 switches on index 2 and the rest off. A number without a picture, such as 0, switches
    // them all off.
    for (size_t i = 0; i < GhostSprites.size(); ++i) {
        if (GhostSprites[i]) {
            GhostSprites[i]->setActive(static_cast<int>(i) == bikeNr - 1);
        }
    }
    refreshHead();
}

void GhostBike::SetDecorations(const std::vector<PlayerDecoration>& hats) {
    hats_ = hats;
    if (HatMount) {
        dressHats(*HatMount, hats_, hatCatalogue.get(), RIDER_SORTING_ORDER);
    }
    refreshHead();
    // Applied again so that sprites the dressing may have added get the same tint and alpha as the
    // rest.
    SetAlpha(alpha_);
}

// Hats win over the helmet, but only if there is a bare head to show; otherwise the helmet of the
// bike number is used. A number outside the list leaves the head as it was.
void GhostBike::refreshHead() {
    engine::SpriteRenderer* head = HeadRenderer.get();
    if (head == nullptr) {
        return;
    }
    if (!hats_.empty() && HeadSpriteNoHelmet) {
        head->sprite = HeadSpriteNoHelmet;
    } else if (bikeNr_ >= 1 && static_cast<size_t>(bikeNr_) <= HeadSprites.size()) {
        head->sprite = HeadSprites[static_cast<size_t>(bikeNr_ - 1)];
    }
}

void GhostBike::SetAlpha(float alpha) {
    alpha_ = alpha;
    // A ghost (see-through) is drawn in one pale tint so it never reads as a second player;
    // a replay watched at full strength keeps its colours.
    const bool ghostly = alpha < 1.0f;
    for (auto* sprite : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (sprite->gameObject().name() == "PlayerNamePlate") {
            continue;  // the name's plate stays dark and readable
        }
        sprite->monochrome = ghostly;
        sprite->color =
            ghostly ? GHOST_TINT.withAlpha(alpha) : engine::Color::white().withAlpha(alpha);
    }
    // At GHOST_ALPHA the texts get 0.85, not 0.5. Even alpha 0 leaves the name visible, so hiding
    // a ghost takes setActive(false).
    for (auto* text : gameObject().getComponentsInChildren<engine::TextRenderer>(true)) {
        text->setAlpha(std::max(alpha, NAME_MIN_ALPHA));
    }
}

void GhostBike::Place(const GhostPose& pose) {
    const float z = transform().position().z;
    transform().setPosition({pose.x, pose.y, z});
    transform().setEulerZ(pose.rotation);
}

// 0 stands for more than touching the ground: an inactive ghost, a world without physics and no
// ground within 200 units below all give it too.
float GhostBike::DistanceToGround() const {
    if (!gameObject().activeInHierarchy()) {
        return 0.0f;
    }
    const auto* physics = engine::PhysicsSystem::of(world());
    if (physics == nullptr) {
        return 0.0f;
    }
    const engine::Vec3 p = transform().position();
    const auto mask = world().layers().mask({"Ground", "GroundColliding"});
    const auto hit = physics->raycast({p.x, p.y}, {0.0f, -1.0f}, 200.0f, mask);
    return hit ? hit->distance : 0.0f;
}

void GhostBike::Update() {
    const float dt = time().deltaTime();
    // The wheels turn at a fixed 720 degrees per second whatever the speed, and the back wheel
    // copies the front one's angle so both stay in step.
    if (RotateWheels && Velocity() > 0.01f && FrontWheel) {
        const float angle = FrontWheel->transform().localEulerZ() - 720.0f * dt;
        FrontWheel->transform().setLocalEulerZ(angle);
        if (BackWheel) {
            BackWheel->transform().setLocalEulerZ(angle);
        }
    }
    if (Booster) {
        Booster->setActive(ShowBooster);
    }
    if (PlayerNameLbl) {
        PlayerNameLbl->setActive(!PlayerName.empty());
        for (auto* label : PlayerNameLbl->getComponentsInChildren<engine::TextRenderer>(true)) {
            if (label->text() != PlayerName) {
                label->setText(PlayerName);
            }
        }
    }
    const engine::Vec3 p = transform().position();
    // The timer is set on one frame and counted down on later ones, so the real span is somewhat
    // over 0.2 s: 0.3 s at 0.1 s a frame. Between measurements the vector keeps its value.
    if (velocityTimer_ <= 0.0f) {
        velocityTimer_ = 0.2f;
        // The displacement over the last 0.2 s, scaled as the camera expects it.
        velocityVector_ = engine::Vec2{p.x - lastPos_.x, p.y - lastPos_.y} * (0.2f * 21.0f);
        lastPos_ = {p.x, p.y};
    } else {
        velocityTimer_ -= dt;
    }
}

void GhostBike::LateUpdate() {
    if (!PlayerNameLbl) {
        return;
    }
    auto* label = PlayerNameLbl->getComponent<engine::TextRenderer>();
    const engine::Camera* camera = NameCamera.get();
    float fontSize = label != nullptr ? label->fontSize : 1.0f;
    if (label != nullptr && camera != nullptr && camera->orthographicSize > 0.0f) {
        const int shorter = std::min(camera->screenWidth(), camera->screenHeight());
        // The size is in world units, so it grows as the camera zooms out: 1080 pixels at 54 per
        // unit give 0.034 * 1080 / 54 = 0.68. Without usable screen figures the view height stands
        // in, and an orthographic size of 10 gives the same 0.68.
        fontSize = shorter > 0 && camera->pixelsPerUnit() > 0.0f
                       ? NAME_SHARE_OF_VIEW * static_cast<float>(shorter) / camera->pixelsPerUnit()
                       : 2.0f * camera->orthographicSize * NAME_SHARE_OF_VIEW;
        for (auto* t : PlayerNameLbl->getComponentsInChildren<engine::TextRenderer>(true)) {
            t->fontSize = fontSize;
            t->size = {fontSize * 14.0f, fontSize * 1.5f};
        }
    }
    if (engine::GameObject* plate = PlayerNameLbl->findInChildren("PlayerNamePlate", true)) {
        // About the width of the name in the bold face, with a margin.
        const float chars = static_cast<float>(PlayerName.size());
        // The plate's picture is one unit square, so its scale is its size: five characters at
        // font size 1 make it 4.3 by 1.45.
        plate->transform().setLocalScale(
            {fontSize * (0.68f * chars + 0.9f), fontSize * 1.45f, 1.0f});
    }
    if (engine::GameObject* shadow = PlayerNameLbl->findInChildren("PlayerNameShadowLbl", true)) {
        shadow->transform().setLocalPosition({fontSize * 0.08f, -fontSize * 0.08f, 0.0f});
    }
    // Upright over the helmet however the ghost turns, a little higher as the name grows.
    const engine::Vec3 p = transform().transformPoint(NameAnchor);
    // At font size 1, rows 0, 1 and 2 rise 0.6, 1.9 and 3.2 above the anchor.
    const float row = static_cast<float>(NameRow);
    PlayerNameLbl->transform().setPosition(
        {p.x, p.y + fontSize * (0.6f + 1.3f * row), transform().position().z});
    PlayerNameLbl->transform().setEulerZ(0.0f);
}

// The recording is only pointed to, so it must outlive its use here. Hats are put on once, since
// followRecording() does not touch them. A ghost with a recording is not switched on until the
// first advance().
void GhostRide::start(const Recording* recording, GhostBike* ghost, float clock, float lastMovedX) {
    recording_ = recording != nullptr && recording->HasSteps() ? recording : nullptr;
    ghost_.reset(ghost);
    if (ghost != nullptr && recording_ != nullptr) {
        std::vector<PlayerDecoration> hats;
        PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(hats, recording_->decos);
        ghost->SetDecorations(hats);
    }
    clock_ = clock;
    lastGhostPositionX_ = lastMovedX;
    if (ghost != nullptr && recording_ == nullptr) {
        ghost->gameObject().setActive(false);
    }
}

void GhostRide::advance(float stepTime, bool increaseClock) {
    // Done before the early return, so the clock also counts in a ride without a ghost.
    if (increaseClock) {
        clock_ += stepTime;
    }
    GhostBike* ghost = ghost_.get();
    if (recording_ == nullptr || ghost == nullptr) {
        return;
    }
    ghost->SetAlpha(GhostBike::GHOST_ALPHA);
    followRecording(*ghost, *recording_, clock_, lastGhostPositionX_);
}

void followRecording(GhostBike& ghost, const Recording& recording, float clock, float& lastX) {
    ghost.SetBikeNr(recording.bikeNr);
    ghost.gameObject().setActive(true);
    ghost.PlayerName = recording.playerName.value_or(std::string());
    auto pose = ghostPoseAt(recording, clock);
    if (!pose) {
        // Past its finish it waits there: on the finish itself, not one physics step short.
        const auto& steps = recording.GetRecordingStepsForUpload();
        if (steps.empty()) {
            return;
        }
        pose = GhostPose{steps.back().x, steps.back().y, steps.back().r, false};
    }
    ghost.Place(*pose);
    // Smaller moves leave lastX alone, so slow ones add up until they pass 0.01. Nothing here
    // clears RotateWheels again; the speed test in Update() is what stops the wheels.
    if (std::fabs(pose->x - lastX) > 0.01f) {
        lastX = pose->x;
        ghost.RotateWheels = true;
        ghost.ShowBooster = pose->boost;
    }
}

}  // namespace Trelvex
