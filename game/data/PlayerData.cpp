/*
 * Keeps the rules for the player's saved state: choosing regions and levels, merging new content
 * into existing progress, counting stars and days, and looking after recordings and hats. Regions,
 * bikes, events and recordings are lists searched from the front by number or id, and a lookup
 * without a match gives nullptr. Each set of hats exists as a saved string and a decoded list,
 * which go to PlayerDecorationSerializer together. Init must run after the recordings are loaded,
 * because an empty list clears the steps store.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/platform/Log.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {
namespace {

// Days since 1 January 1970 of a civil date; months and days out of range roll over, so a
// damaged date in a save still compares sensibly.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Division and remainder truncate toward zero, so month 14 of 2023 becomes month 2 of 2024
    // here, while month 0 stays 0 and needs the correction below to become December of the year
    // before.
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    if (m <= 0) {
        m += 12;
        y -= 1;
    }
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // The 399 makes the division round down for negative years, which keeps yoe within 0 to 399.
    // For 1 January 1970 the era is 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 -
    // 719468 gives 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

// Only a region that exists and is locked is refused; a number without a region is stored as it
// is. The level number is left alone and then refers to the new region.
void PlayerData::selectedRegionNr(int32_t value) {
    const auto* region = GetRegion(value);
    if (region && region->l) {
        engine::Log::debug("Region " + std::to_string(value) + " is locked.");
        return;
    }
    sr = value;
}

// The lock is looked up in the region selected at this moment, so set the region first. Zero and
// negative values skip the check, so the default -1 can be put back.
void PlayerData::selectedLevelNr(int32_t value) {
    if (value > 0) {
        const auto* level = GetLevel(sr, value, LevelType::Career);
        if (level && level->l) {
            engine::Log::debug("Level " + std::to_string(sr) + "." + std::to_string(value) +
                               " is locked.");
            return;
        }
    }
    sl = value;
}

PlayerRegion* PlayerData::currentRegion() {
    return selectedLevelType == LevelType::Crazy ? selectedCrazyRegion() : selectedRegion();
}

PlayerLevel* PlayerData::currentLevel() {
    return selectedLevelType == LevelType::Crazy ? selectedCrazyLevel() : selectedLevel();
}

void PlayerData::daysPlayedInARow(int32_t value) {
    dpiar = value;
    daysPlayedInARowMax = std::max(daysPlayedInARowMax, value);
}

void PlayerData::AddRegion(const PlayerRegion& region) {
    auto* existing = GetRegion(region.nr);
    if (!existing) {
        regions.push_back(region);
        return;
    }
    // Progress stays; only the star limits come from the given region.
    for (const auto& level : region.levels) {
        bool matched = false;
        for (auto& own : existing->levels) {
            if (own.nr == level.nr && own.type == level.type) {
                own.star0Time = level.star0Time;
                own.star1Time = level.star1Time;
                own.star2Time = level.star2Time;
                matched = true;
            }
        }
        // A level the player does not have yet is taken over as given, lock flag and best time
        // included. It goes to the end of the list, and GetLastUnlockedLevel depends on that
        // order.
        if (!matched) {
            existing->levels.push_back(level);
        }
    }
}

// as_const picks the const overload; without it this would call itself forever. Casting const away
// again is allowed because this PlayerData is not const. GetLevel, GetBike and GetRecording do the
// same.
PlayerRegion* PlayerData::GetRegion(int32_t regionNr) {
    return const_cast<PlayerRegion*>(std::as_const(*this).GetRegion(regionNr));
}

const PlayerRegion* PlayerData::GetRegion(int32_t regionNr) const {
    for (const auto& region : regions) {
        if (region.nr == regionNr) {
            return &region;
        }
    }
    return nullptr;
}

PlayerLevel* PlayerData::GetLevel(int32_t regionNr, int32_t levelNr, LevelType type) {
    return const_cast<PlayerLevel*>(std::as_const(*this).GetLevel(regionNr, levelNr, type));
}

const PlayerLevel* PlayerData::GetLevel(int32_t regionNr, int32_t levelNr, LevelType type) const {
    const auto* region = GetRegion(regionNr);
    if (!region) {
        return nullptr;
    }
    for (const auto& level : region->levels) {
        if (level.nr == levelNr && level.type == type) {
            return &level;
        }
    }
    return nullptr;
}

// Goes by list order, not by number: locked regions are skipped and the first locked level of the
// type ends the search. With 1 and 2 open, 3 locked and 4 open the result is 2; if the first one
// met is locked, it is nullptr.
PlayerLevel* PlayerData::GetLastUnlockedLevel(LevelType type) {
    PlayerLevel* candidate = nullptr;
    for (auto& region : regions) {
        if (region.l) {
            continue;
        }
        for (auto& level : region.levels) {
            if (level.type != type) {
                continue;
            }
            if (level.l) {
                return candidate;
            }
            candidate = &level;
        }
    }
    return candidate;
}

PlayerRegion* PlayerData::GetLastUnlockedRegion() {
    PlayerRegion* last = nullptr;
    for (auto& region : regions) {
        if (!region.l) {
            last = &region;
        }
    }
    return last;
}

int PlayerData::collectedStars() const {
    int total = 0;
    for (const auto& region : regions) {
        for (const auto& level : region.levels) {
            total += level.stars();
        }
    }
    return total;
}

int PlayerData::finishedCareerLevels() const {
    int total = 0;
    for (const auto& region : regions) {
        for (const auto& level : region.levels) {
            if (level.type == PlayerLevel::Type::Career && level.pbt < PlayerLevel::NOT_FINISHED) {
                ++total;
            }
        }
    }
    return total;
}

int PlayerData::CollectedStarsInRegion(int32_t regionNr) const {
    const auto* region = GetRegion(regionNr);
    int total = 0;
    if (region) {
        for (const auto& level : region->levels) {
            total += level.stars();
        }
    }
    return total;
}

void PlayerData::AddBike(const PlayerBike& bike) {
    if (auto* existing = GetBike(bike.id)) {
        existing->copyCatalogueValuesFrom(bike);
        return;
    }
    bikes.push_back(bike);
}

PlayerBike* PlayerData::GetBike(int32_t bikeId) {
    return const_cast<PlayerBike*>(std::as_const(*this).GetBike(bikeId));
}

const PlayerBike* PlayerData::GetBike(int32_t bikeId) const {
    for (const auto& bike : bikes) {
        if (bike.id == bikeId) {
            return &bike;
        }
    }
    return nullptr;
}

// The reference stays valid while other events are added or removed, because std::list does not
// move its elements. pu is not set here and keeps its default.
PlayerEvent& PlayerData::AddEvent(std::string uniqueId, std::string type, std::string levelId,
                                  int32_t rank, std::string prize, bool expired,
                                  bool playerReceivedReward, float playerBestTime) {
    PlayerEvent event;
    event.uid = std::move(uniqueId);
    event.t = std::move(type);
    event.lid = std::move(levelId);
    event.r = rank;
    event.p = std::move(prize);
    event.e = expired;
    event.prr = playerReceivedReward;
    event.pbt = playerBestTime;
    events.push_back(std::move(event));
    return events.back();
}

PlayerEvent* PlayerData::GetEvent(std::string_view uniqueEventId) {
    for (auto& event : events) {
        if (event.uid == uniqueEventId) {
            return &event;
        }
    }
    return nullptr;
}

// Removes only the first event with this id. The id is not read after the search, so it may be a
// view into the event being removed.
void PlayerData::RemoveEvent(std::string_view uniqueId) {
    auto it = std::find_if(events.begin(), events.end(),
                           [&](const PlayerEvent& e) { return e.uid == uniqueId; });
    if (it != events.end()) {
        events.erase(it);
    }
}

Recording* PlayerData::GetRecording(std::string_view id) {
    return const_cast<Recording*>(std::as_const(*this).GetRecording(id));
}

const Recording* PlayerData::GetRecording(std::string_view id) const {
    for (const auto& recording : recordings) {
        if (recording.id == id) {
            return &recording;
        }
    }
    return nullptr;
}

void PlayerData::AddRecording(const Recording& recording) {
    if (auto* existing = GetRecording(recording.id)) {
        *existing = recording;
        return;
    }
    recordings.push_back(recording);
}

void PlayerData::RemoveRecording(std::string_view recordingId) {
    auto it = std::find_if(recordings.begin(), recordings.end(),
                           [&](const Recording& r) { return r.id == recordingId; });
    if (it != recordings.end()) {
        recordings.erase(it);
    }
}

const std::vector<PlayerDecoration>& PlayerData::GetUnlockedDecorations() {
    PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(_unlockedDecorations.list,
                                                                  unlockedDecos);
    return _unlockedDecorations.list;
}

void PlayerData::UnlockDecoration(PlayerDecoration d) {
    PlayerDecorationSerializer::AddDecoration(d, _unlockedDecorations.list, unlockedDecos);
}

bool PlayerData::HasDecorationUnlocked(PlayerDecoration d) {
    return PlayerDecorationSerializer::HasDecoration(d, _unlockedDecorations.list, unlockedDecos);
}

bool PlayerData::HasAnyDecorationsUnlocked() {
    return PlayerDecorationSerializer::HasDecorations(_unlockedDecorations.list, unlockedDecos);
}

const std::vector<PlayerDecoration>& PlayerData::GetEquippedDecorations() {
    PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(_equippedDecorations.list,
                                                                  equippedDecos);
    return _equippedDecorations.list;
}

void PlayerData::EquipDecoration(PlayerDecoration d) {
    PlayerDecorationSerializer::AddDecoration(d, _equippedDecorations.list, equippedDecos);
}

void PlayerData::UnequipDecoration(PlayerDecoration d) {
    PlayerDecorationSerializer::RemoveDecoration(d, _equippedDecorations.list, equippedDecos);
}

bool PlayerData::HasDecorationEquipped(PlayerDecoration d) {
    return PlayerDecorationSerializer::HasDecoration(d, _equippedDecorations.list, equippedDecos);
}

// The decoded lists are emptied with the strings, otherwise hats from the undone change would stay
// in them. The next getter hands the empty list and the restored string to the serializer.
void PlayerData::RestoreDecorations(std::string unlocked, std::string equipped) {
    unlockedDecos = std::move(unlocked);
    equippedDecos = std::move(equipped);
    _unlockedDecorations.list.clear();
    _equippedDecorations.list.clear();
}

bool PlayerData::HasAnyDecorationsEquipped() {
    return PlayerDecorationSerializer::HasDecorations(_equippedDecorations.list, equippedDecos);
}

// The store's own Init comes first, since the steps are then either cleared or read by the
// recordings.
void PlayerData::Init(PlayerDataRecordings& recordingSteps) {
    recordingSteps.Init();
    if (recordings.empty()) {
        recordingSteps.Clear();
        return;
    }
    for (auto& recording : recordings) {
        recording.ImportRecordingStepsFrom(recordingSteps);
    }
}

bool PlayerData::CountDayPlayed(engine::LocalDate today) {
    // The last counted start is taken at noon and today at one second past midnight, so a
    // second start on the same date counts nothing and only a date after it counts.
    const int64_t last = daysFromCivil(lastPlayedYear, lastPlayedMonth, lastPlayedDay);
    const int64_t now = daysFromCivil(today.year, today.month, today.day);
    // This also holds when the clock was set back: nothing counts until the date passes the last
    // counted one.
    if (last >= now) {
        return false;
    }
    auto plusOne = [](int32_t v) { return v < INT32_MAX ? v + 1 : v; };
    daysPlayed = plusOne(daysPlayed);
    // The difference is at least 1 here. From 31 December 2023 to 1 January 2024 it is 1, and a
    // streak of 4 becomes 5; on 2 January it would be 2 and the streak restarts at 1. plusOne
    // stops at INT32_MAX because signed overflow is undefined.
    daysPlayedInARow(now - last >= 2 ? 1 : plusOne(dpiar));
    lastPlayedDay = today.day;
    lastPlayedMonth = today.month;
    lastPlayedYear = today.year;
    return true;
}

}  // namespace Trelvex
