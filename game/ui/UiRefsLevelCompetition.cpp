/*
 * Draws the two time tabs of the level details from plain fields that their owner sets. In both,
 * refresh first shows or hides the whole tab, then writes each line into the row with the same
 * index and hides the rows left over. An info text takes the place of all rows. clear resets the
 * fields only, so the parts change at the next refresh.
 */
#include "game/ui/UiRefsLevelCompetition.h"

#include "engine/ui/CanvasGroup.h"
#include "game/ui/HouseRiderBadge.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

// The half-transparent look goes with the lost input, so a button that does not react can be told
// from one that does.
void setInteractable(const engine::Handle<engine::CanvasGroup>& group, bool interactable) {
    if (group) {
        group->interactable = interactable;
        group->alpha = interactable ? 1.0f : 0.5f;
    }
}

void writeInfo(const engine::Handle<engine::Label>& label, const std::string& text) {
    showPartOf(label, !text.empty());
    writeText(label, text);
}

}  // namespace

void UiRefsSingleplayerLevelTimeCompetition::refresh() {
    showPart(Ctn, shown);
    if (!shown) {
        return;
    }
    writeInfo(InfoLbl, infoText);
    for (size_t i = 0; i < entries.size(); ++i) {
        UiRefsSingleplayerLevelTimeCompetitionEntry& entry = entries[i];
        // With two lines and no info text, rows 0 and 1 show and row 2 is hidden. Lines beyond the
        // last row are not drawn.
        const bool used = i < lines.size() && infoText.empty();
        showPart(entry.Ctn, used);
        if (!used) {
            continue;
        }
        writeText(entry.NameLbl, nameWithHouseBadge(lines[i].name, lines[i].house));
        writeText(entry.TimeLbl, Utils::formatRaceTime(lines[i].time));
        writeText(entry.DiffLbl,
                  "(" + Utils::formatRaceTimeDifference(lines[i].difference, true) + ")");
        // With selected at -1 no index matches, so every used row can be chosen.
        setInteractable(entry.SelectBtn, static_cast<int>(i) != selected);
    }
    // The player's own time needs riders above it to compare with, so it is hidden along with
    // them. A time of 0 still counts as known; only a negative one does not.
    const bool ownLine = playerTime >= 0.0f && infoText.empty() && !lines.empty();
    showPart(PlayerTimeCtn, ownLine);
    if (ownLine) {
        writeText(PlayerTimeCaptionLbl, playerTimeCaption);
        writeText(PlayerTimeLbl, Utils::formatRaceTime(playerTime));
    }
    setInteractable(ImproveBtn, improveInteractable);
    writeText(ImproveLbl, improveText);
}

void UiRefsSingleplayerLevelTimeCompetition::clear() {
    shown = false;
    lines.clear();
    infoText.clear();
    playerTimeCaption.clear();
    playerTime = -1.0f;
    selected = -1;
    improveInteractable = false;
    improveText.clear();
    ShowWatchAllHint = false;
}

// ShowWatchButtons is not reset here: it keeps its value when the tab is emptied.
void UiRefsSingleplayerLevelGlobalTimeCompetition::clear() {
    shown = false;
    lines.clear();
    infoText.clear();
    headerText.clear();
    ShowAdIcons = false;
    ShowWatchAllHint = false;
}

void UiRefsSingleplayerLevelGlobalTimeCompetition::refresh() {
    showPart(Ctn, shown);
    if (!shown) {
        return;
    }
    writeInfo(InfoLbl, infoText);
    writeText(HeaderLbl, headerText);
    for (size_t i = 0; i < entries.size(); ++i) {
        UiRefsSingleplayerLevelGlobalTimeEntry& entry = entries[i];
        const bool used = i < lines.size() && infoText.empty();
        showPart(entry.Ctn, used);
        if (!used) {
            continue;
        }
        // Ranks come from the position in the list, so the lines must arrive sorted, best first.
        writeText(entry.RankLbl, std::to_string(i + 1) + ".");
        writeText(entry.NameLbl, nameWithHouseBadge(lines[i].name, lines[i].house));
        writeText(entry.TimeLbl, Utils::formatRaceTime(lines[i].time));
        showPart(entry.WatchBtn, ShowWatchButtons);
        showPart(entry.AdIcon, ShowWatchButtons && ShowAdIcons);
    }
    showPart(WatchAllBtn, ShowWatchButtons && !lines.empty() && infoText.empty());
}

}  // namespace Trelvex
