#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
}  // namespace engine

namespace Trelvex {

// One proposed rider of the time competition: "TimeRaceSelect<Index>Btn" races them.
struct UiRefsSingleplayerLevelTimeCompetitionEntry {
    int Index = 0;
    engine::Handle<engine::GameObject> Ctn;
    engine::Handle<engine::Label> NameLbl, TimeLbl, DiffLbl;
    engine::Handle<engine::CanvasGroup> SelectBtn;  // its group decides whether it reacts
};

// One line of the global top list: "TimeRaceGlobalWatch<Index>Btn" watches the ride.
struct UiRefsSingleplayerLevelGlobalTimeEntry {
    int Index = 0;
    engine::Handle<engine::GameObject> Ctn, WatchBtn, AdIcon;
    engine::Handle<engine::Label> RankLbl, NameLbl, TimeLbl;
};

// The time competition tab of the level details: up to three faster riders to race, the
// player's own time under them and the button to race oneself instead.
struct UiRefsSingleplayerLevelTimeCompetition {
    struct Line {
        std::string name;
        float time = 0.0f;
        float difference = 0.0f;  // the rider's time minus the player's
        bool house = false;       // a house rider: the name carries the badge
    };
    static constexpr size_t kEntries = 3;

    bool shown = false;
    std::vector<Line> lines;  // in the service's order; slots beyond are hidden
    std::string infoText;     // loading, empty or failure text; empty = hidden
    std::string playerTimeCaption;
    float playerTime = -1.0f;  // negative: no line for it
    int selected = -1;         // the chosen rider's button stays inactive
    bool improveInteractable = false;
    std::string improveText;
    bool ShowWatchAllHint = false;

    engine::Handle<engine::GameObject> Ctn, PlayerTimeCtn;
    engine::Handle<engine::Label> InfoLbl, PlayerTimeCaptionLbl, PlayerTimeLbl, ImproveLbl;
    engine::Handle<engine::CanvasGroup> ImproveBtn;
    std::array<UiRefsSingleplayerLevelTimeCompetitionEntry, kEntries> entries;

    void refresh();
    // Back to an empty, hidden tab (the parts stay).
    void clear();
};

// The global tab: the ten best riders of the level, each ride to watch, or all of them.
struct UiRefsSingleplayerLevelGlobalTimeCompetition {
    struct Line {
        std::string name;
        float time = 0.0f;
        bool house = false;
    };
    static constexpr size_t kEntries = 10;

    bool shown = false;
    std::vector<Line> lines;
    std::string infoText;
    std::string headerText;
    // The watch buttons need watch mode; until then the list only shows.
    bool ShowWatchButtons = false;
    bool ShowAdIcons = false;
    bool ShowWatchAllHint = false;

    engine::Handle<engine::GameObject> Ctn, WatchAllBtn;
    engine::Handle<engine::Label> InfoLbl, HeaderLbl;
    std::array<UiRefsSingleplayerLevelGlobalTimeEntry, kEntries> entries;

    void refresh();
    void clear();
};

}  // namespace Trelvex
