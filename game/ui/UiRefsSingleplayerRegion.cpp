/*
 * Fills one region of a level list from the player data and shows what a locked region still
 * requires. A refresh writes the title, pairs the data's levels with the buttons by position, then
 * refreshes each button and finally the lock overlay. Subclasses steer it through the level type,
 * the text keys and the way a button is filled.
 */
#include "game/ui/UiRefsSingleplayerRegion.h"

#include <string>

#include "game/data/PlayerRegion.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {
namespace {

// "40 stars (12 / 40)": a line shows only for a requirement above 0 that the player's value
// can be held against; the check mark once it is met.
void requirementLine(const UiRefs& screen, const engine::Handle<engine::GameObject>& line,
                     const engine::Handle<engine::Label>& label,
                     const engine::Handle<engine::GameObject>& check, const char* key,
                     std::optional<int> required, std::optional<int> have) {
    const bool shown = required.has_value() && *required > 0 && have.has_value();
    showPart(line, shown);
    if (!shown) {
        return;
    }
    const std::string need = std::to_string(*required);
    writeText(label, formatText("{0} {1} ({2} / {3})",
                                {need, screen.text(key), std::to_string(*have), need}));
    // Reaching the number exactly is enough: 40 of 40 sets the check mark, 39 does not.
    showPart(check, *have >= *required);
}

}  // namespace

std::vector<UiRefsSingleplayerLevelBtn*> UiRefsSingleplayerRegion::levelButtons() const {
    std::vector<UiRefsSingleplayerLevelBtn*> out;
    if (!LevelsCtn) {
        return out;
    }
    for (const auto& child : LevelsCtn->children()) {
        // Children without the button component are skipped, so other objects in the container do
        // not shift the numbering.
        if (auto* b = child->getComponent<UiRefsSingleplayerLevelBtn>()) {
            out.push_back(b);
        }
    }
    return out;
}

void UiRefsSingleplayerRegion::fillButton(UiRefsSingleplayerLevelBtn& button,
                                          const PlayerLevel& level) const {
    button.Locked = level.locked();
    button.Stars = level.stars();
}

void UiRefsSingleplayerRegion::refresh() {
    const std::string nameKey = nameKeyPrefix() + std::to_string(RegionNr);
    const std::string name = text(nameKey);
    // An empty text or the key itself counts as no name, and the numbered title is used instead.
    writeText(TitleLbl, !name.empty() && name != nameKey
                            ? name
                            : formatText(text(titleKey()), {std::to_string(RegionNr)}));
    const std::vector<UiRefsSingleplayerLevelBtn*> buttons = levelButtons();
    size_t next = 0;
    if (playerRegion != nullptr) {
        for (const PlayerLevel& level : playerRegion->levels) {
            // A level of another type uses up no button, and levels beyond the last button are
            // dropped. Pairing goes by order alone, so the data must list its levels in the
            // layout's order.
            if (level.type != levelType() || next >= buttons.size()) {
                continue;
            }
            fillButton(*buttons[next], level);
            ++next;
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        UiRefsSingleplayerLevelBtn& b = *buttons[i];
        b.type = levelType();
        b.Region = RegionNr;
        // The number comes from the button's place, not from the data: the first button is level
        // 1. Buttons without a matching level still get it, but keep their lock and stars.
        b.Level = static_cast<int>(i) + 1;
        b.MovementSpeed = MovementSpeed;
        b.refresh();
    }
    showPart(LockOverlay, locked);
    // While the region is not available for unlocking, the requirements are passed as none, which
    // hides all three lines and leaves just the overlay.
    const bool details = locked && AvailableForUnlock;
    const std::optional<int> none;
    requirementLine(*this, StarsLine, StarsLineLbl, StarsLineCheck, "stars",
                    details ? requiredStars : none, Stars);
    requirementLine(*this, WinsLine, WinsLineLbl, WinsLineCheck, "multiplayerWins",
                    details ? requiredWins : none, Wins);
    requirementLine(*this, GhostsLine, GhostsLineLbl, GhostsLineCheck, "highscores",
                    details ? requiredBeatenGhosts : none, BeatenGhosts);
    showPart(UnlockBtn, details && ShowUnlockForCoins && Price.has_value());
    if (Price) {
        writeText(UnlockLbl, formatText(text("regionUnlockForCoins"),
                                        {"<sprite name=coin> " + Utils::formatNumber(*Price)}));
    }
}

}  // namespace Trelvex
