/*
 * Draws one level button from the fields its region sets. Awake first looks up the layout parts
 * that were not assigned, and refresh then writes the whole state each time, so a button can turn
 * from locked to open or back without a separate reset.
 */
#include "game/ui/UiRefsSingleplayerLevelBtn.h"

#include <cmath>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

int UiRefsSingleplayerLevelBtn::runningNumber() const {
    // Region 3, level 4 is number 64 as a career level and 24 as a crazy one.
    const int perRegion = type == PlayerLevel::Type::Crazy ? 10 : 30;
    return (Region - 1) * perRegion + Level;
}

void UiRefsSingleplayerLevelBtn::Awake() {
    engine::GameObject& self = screenObject();
    auto find = [&self](engine::Handle<engine::GameObject>& part, std::string_view name) {
        if (!part) {
            part = self.findChild(name);
        }
    };
    if (!NumberLbl) {
        if (engine::GameObject* o = self.findChild("NumberLbl")) {
            NumberLbl = o->getComponent<engine::Label>();
        }
    }
    find(StarImgs[0], "Star1");
    find(StarImgs[1], "Star2");
    find(StarImgs[2], "Star3");
    find(StarSlots, "StarSlots");
    find(LockImg, "LockImg");
    find(LeaderMark, "LeaderMark");
    find(AlertMark, "AlertMark");
}

void UiRefsSingleplayerLevelBtn::refresh() {
    writeText(NumberLbl, std::to_string(runningNumber()));
    for (int i = 0; i < 3; ++i) {
        // Two stars light indexes 0 and 1; a locked level lights none, whatever its star count.
        showPart(StarImgs[static_cast<size_t>(i)], !Locked && Stars > i);
    }
    // A locked level shows its lock where its stars would be.
    showPart(StarSlots, !Locked);
    showPart(LockImg, Locked);
    showPart(LeaderMark, !Locked && PlayerIsGlobalLeader.value_or(false));
    showPart(AlertMark, !Locked && PlayerWasLeader);
    if (auto* g = group()) {
        g->alpha = Locked ? LOCKED_ALPHA : 1.0f;
    }
    // The dimming above is only visual; this is what stops the press.
    if (auto* button = screenObject().getComponent<engine::Button>()) {
        button->interactable = !Locked;
    }
    // Only the amount of speed counts, not its direction. A speed of 0.5 gives a width of 1.1 and
    // a height of about 0.97; below 0.01 the button returns to exactly 1.
    const float v = std::fabs(MovementSpeed);
    const engine::Vec3 scale =
        v >= 0.01f ? engine::Vec3{1.0f + v / 5.0f, 1.0f - v / 15.0f, 1.0f} : engine::Vec3{1, 1, 1};
    if (transform().localScale().x != scale.x || transform().localScale().y != scale.y) {
        transform().setLocalScale(scale);
    }
}

}  // namespace Trelvex
