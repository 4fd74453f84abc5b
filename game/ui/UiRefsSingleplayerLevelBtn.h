#pragma once
#include <array>
#include <optional>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"
#include "game/data/PlayerLevel.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
}  // namespace engine

namespace Trelvex {

// One level of a level list ("LevelBtn" for career levels, "CrazyLevelBtn" for crazy ones):
// its running number, its stars, a lock, the crown of the global best time and the alert
// mark of a lost one. Locked, it is dimmed and cannot be chosen. While the list scrolls it is
// squashed along the motion.
class UiRefsSingleplayerLevelBtn final : public UiRefs {
public:
    static constexpr float LOCKED_ALPHA = 0.7f;

    int Region = 1;
    int Level = 1;
    PlayerLevel::Type type = PlayerLevel::Type::Career;
    bool Locked = true;
    int Stars = 0;
    std::optional<bool> PlayerIsGlobalLeader;
    bool PlayerWasLeader = false;
    float MovementSpeed = 0.0f;  // the list's scroll speed (thousands of canvas units a second)

    engine::Handle<engine::Label> NumberLbl;
    std::array<engine::Handle<engine::GameObject>, 3> StarImgs;
    engine::Handle<engine::GameObject> StarSlots, LockImg, LeaderMark, AlertMark;

    // (region - 1) * 30 + level for career levels, (region - 1) * 10 + level for crazy ones.
    int runningNumber() const;

    // Called by its region every frame.
    void refresh();
    // Parts not given are found among the button's children by name ("NumberLbl", "Star1" to
    // "Star3", "StarSlots", "LockImg", "LeaderMark", "AlertMark"): many buttons share one
    // layout.
    void Awake() override;
};

}  // namespace Trelvex
