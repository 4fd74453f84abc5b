#pragma once
#include <array>
#include <string>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
}  // namespace engine

namespace Trelvex {

// One event: its title and end, the top nine riders in three prize groups (1, 2 to 5, 6 to
// 9) with their prizes, the player's own time, rank and reward, the start button
// ("StartEventBtn", only while the event runs) and the watch button ("EventWatchTopBtn", which
// needs watch mode). Main fills the fields; the screen shows them.
class UiRefsEventDetails final : public UiRefs {
public:
    struct TopPlace {
        std::string time = "-";
        std::string name = "-";
    };

    std::string title, endText;
    bool running = false;
    bool hasHighscores = false;
    bool ShowWatchTop = false;
    std::array<TopPlace, 9> top;
    std::array<std::string, 3> prizes;  // rank 1, 2 to 5, 6 to 9
    // The player's part: with a rank above 0 its time, rank and reward, else the no-rank text.
    int rank = 0;
    std::string yourTime, yourReward, noRankText;

    void ShowLoading(bool show, std::string error);
    bool loadingShown() const { return loading_; }
    const std::string& loadingError() const { return error_; }

    engine::Handle<engine::Label> TitleLbl, EndLbl, LoadingLbl, NoRankLbl, YourTimeLbl, YourRankLbl,
        YourRewardLbl;
    std::array<engine::Handle<engine::Label>, 9> PlaceTimeLbls, PlaceNameLbls;
    std::array<engine::Handle<engine::Label>, 3> PrizeLbls;
    std::array<engine::Handle<engine::GameObject>, 3> TopCtns;
    engine::Handle<engine::GameObject> LoadingCtn, Spinner, PlayerCtn, NoRankCtn, StartBtn,
        WatchTopBtn, StartLocalBtn;

    void refresh();
    void LateUpdate() override { refresh(); }

private:
    bool loading_ = false;
    std::string error_;
};

}  // namespace Trelvex
