// What the menu offers as the player progresses: features opened once with their
// introductions, the store-rating prompts, bikes and regions unlocked by their requirements.
#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/core/LevelResults.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {

// An absent requirement counts as met.
bool met(const PlayerBike::Value& required, int have) {
    // The order matters: the value is read only when there is one. Reaching the requirement
    // exactly is enough, so 5 required is met by 5 but not by 4.
    return !required || *required <= have;
}

}  // namespace

// Without player data the total is 0, which is below the thresholds used in this code.
int Main::unlockedLevelsTotal() const {
    return playerData() != nullptr ? getLastUnlockedPlayerLevelTotalNr(*playerData()) : 0;
}

void Main::openFeaturesOnMenuEnter() {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    const int total = unlockedLevelsTotal();
    int lastCareerLevel = 0;
    for (const PlayerRegion& region : data->regions) {
        for (const PlayerLevel& level : region.levels) {
            if (level.type == PlayerLevel::Type::Career && !level.l) {
                lastCareerLevel = level.nr;
            }
        }
    }
    // The menu opens where it would have (the level list after a finished level); the new
    // feature's introduction comes there and its entry is marked on the main menu.
    auto open = [&](bool& available) {
        available = true;
        savePlayerData();
        showBikeShopOnMenuEnter = false;
    };
    if (!data->bikeShopAvailable && lastCareerLevel > 3) {
        open(data->bikeShopAvailable);
    }
    if (!data->crazyLevelsAvailable && total > 5) {
        open(data->crazyLevelsAvailable);
    }
    if (!data->eventsAvailable && total > 7) {
        open(data->eventsAvailable);
    }
}

void Main::queueRatingPrompts() {
    PlayerData* data = playerData();
    // Prompts come only after a new highscore, and stop for good once ratingDone is set.
    if (data == nullptr || !lastLevelFinishedWithNewHighscore || data->ratingDone) {
        return;
    }
    const int total = unlockedLevelsTotal();
    struct Prompt {
        bool* shown;
        bool* before;  // the prompt that must have come first
        int above;
    };
    // The rows must stay in ascending order, because each one points at the flag of the row before
    // it. The limits are exclusive: a total of 7 brings the first prompt, and at exactly 10 the
    // second still waits.
    const Prompt prompts[] = {
        {&data->ratingDialogShown1, nullptr, 6},
        {&data->ratingDialogShown2, &data->ratingDialogShown1, 10},
        {&data->ratingDialogShown3, &data->ratingDialogShown2, 16},
        {&data->ratingDialogShown4, &data->ratingDialogShown3, 29},
        {&data->ratingDialogShown5, &data->ratingDialogShown4, 40},
    };
    for (const Prompt& p : prompts) {
        if (*p.shown || (p.before != nullptr && !*p.before) || total <= p.above) {
            continue;
        }
        scheduleRatingDialog();
        *p.shown = true;
        savePlayerData();
    }
}

void Main::scheduleRatingDialog() {
    ScheduleNewDialog("store-rating", true, Localize("rateDialog"), Localize("rateDialogYes"),
                      Localize("rateDialogNo"), {}, true, -1.0f);
}

void Main::unlockBikesByRequirements() {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    const int stars = data->collectedStars();
    for (PlayerBike& bike : data->bikes) {
        // A bike with a coin price is bought in the store, never given.
        if (!bike.l || (bike.coins && *bike.coins >= 1)) {
            continue;
        }
        // One unmet requirement keeps the bike locked. Absent ones pass through met, so a bike
        // with neither price nor requirements is unlocked on the first call.
        if (!met(bike.collectedStars, stars) || !met(bike.beatenGhosts, data->beatenGhosts) ||
            !met(bike.multiplayerWins, data->multiplayerWins) ||
            !met(bike.daysPlayed, data->daysPlayed) ||
            !met(bike.daysPlayedInARow, data->daysPlayedInARowMax) ||
            !met(bike.watchedAds, data->watchedAds)) {
            continue;
        }
        // Cleared before saving, so that the saved data holds the unlock and later calls skip this
        // bike instead of announcing it again.
        bike.l = false;
        savePlayerData();
        // The text key is built from the id: bike 3 looks up "bike3Name".
        const std::string name = Localize("bike" + std::to_string(bike.id) + "Name");
        ScheduleAlertDialog(formatText(Localize("buyBikeSuccess"), {name}), Localize("awesome"),
                            "unlockBikeSuccess");
    }
}

void Main::unlockRegionsByRequirements() {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    const int stars = data->collectedStars();
    for (PlayerRegion& region : data->regions) {
        if (!region.l) {
            continue;
        }
        // Coins buy a region in the store; here only progress counts.
        const RegionRequirements r = Config::GetRegionRequirements(region.nr);
        // All three must be reached. Unlike a bike, a region opens with a log line and no dialog.
        if (stars >= r.CollectedStars && data->multiplayerWins >= r.MultiplayerWins &&
            data->beatenGhosts >= r.BeatenGhosts) {
            region.l = false;
            engine::Log::info("Region unlocked: " + std::to_string(region.nr));
            savePlayerData();
        }
    }
}

void Main::showFeatureIntros() {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    struct Intro {
        bool open;
        bool* shown;
        const char* key;
        const char* id;
    };
    const Intro intros[] = {
        {data->bikeShopAvailable, &data->bikeShopIntroShown, "bikeShopIntroDialog",
         "bikeShopIntro"},
        {data->crazyLevelsAvailable, &data->crazyLevelsShownAtLeastOnce, "crazyLevelsIntroDialog",
         "crazyLevelsIntro"},
        // The events need the service: offline their introduction waits.
        {data->eventsAvailable && eventsOffered(), &data->eventsIntroShown, "eventsIntroDialog",
         "eventsIntro"},
    };
    for (const Intro& intro : intros) {
        if (!intro.open || *intro.shown) {
            continue;
        }
        ScheduleAlertDialog(Localize(intro.key), Localize("awesome"), intro.id);
        *intro.shown = true;
        savePlayerData();
    }
}

}  // namespace Trelvex
