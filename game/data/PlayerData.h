#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"
#include "game/data/PlayerBike.h"
#include "game/data/PlayerDecoration.h"
#include "game/data/PlayerEvent.h"
#include "game/data/PlayerLevel.h"
#include "game/data/PlayerRegion.h"
#include "game/data/Vec4.h"
#include "game/ghosts/Recording.h"

namespace Trelvex {

class PlayerDataRecordings;

// Everything the game remembers about the player. The member names are the keys of
// "savegame.dat" and the members are written in declaration order; the ones marked "not saved"
// start from their defaults at every start.
class PlayerData final {
public:
    using PlayerLevel = Trelvex::PlayerLevel;
    using PlayerRegion = Trelvex::PlayerRegion;
    using PlayerBike = Trelvex::PlayerBike;
    using PlayerEvent = Trelvex::PlayerEvent;
    using Vec4 = Trelvex::Vec4;
    using LevelType = PlayerLevel::Type;

    std::string aMessage = "Soooo, you are looking at my savegames' raw json? Interesting.";
    std::string gameVersion = "0";
    int32_t gas = 7;
    int32_t coins = 500;
    int32_t lggt = 0;
    int32_t gma = 7;
    int32_t sbi = 1;
    int32_t sr = 1;
    int32_t sl = -1;
    float touchScale = 1.0f;
    Vec4 touchBreak;
    Vec4 touchSpeed;
    Vec4 touchTiltLeft;
    Vec4 touchTiltRight;
    Vec4 touchBoost;
    // A layout has been stored (the scheme's default or the player's own). Kept apart from the
    // places because a brake button parked in the bottom-left corner is all zeros too.
    bool touchLayoutStored = false;
    std::string unlockedDecos;
    std::string equippedDecos;
    // Not saved.
    LevelType selectedLevelType = LevelType::Career;
    int32_t selectedCrazyRegionNr = 1;
    int32_t selectedCrazyLevelNr = -1;
    int32_t adsShownInThisSession = 0;
    int32_t adsShownForRetriesInThisSession = 0;
    int32_t adsShownForGasInThisSession = 0;
    int32_t levelLoadsInThisSession = 0;
    int32_t selectedOpponentDifficulty = -1;
    // Saved again from here on.
    bool crazyLevelsAvailable = false;
    bool crazyLevelsShownAtLeastOnce = false;
    bool eventsAvailable = false;
    bool eventsIntroShown = false;
    bool bikeShopAvailable = false;
    bool bikeShopIntroShown = false;
    bool ratingDialogShown1 = false;
    bool ratingDialogShown2 = false;
    bool ratingDialogShown3 = false;
    bool ratingDialogShown4 = false;
    bool ratingDialogShown5 = false;
    bool ratingDone = false;
    bool newsletterDone = false;
    bool storeShownAtLeastOnce = false;
    bool soundOn = true;
    int32_t shareStarsLevels = 0;
    bool facebookLikeDialogShown1 = false;
    bool facebookLikeDialogShown2 = false;
    bool facebookLikeDialogShown3 = false;
    bool facebookLikeDone = false;
    int32_t upgradesPurchased = 0;
    bool pre50User = false;
    bool hintBehindTheScenesShown = false;
    bool hintWatchAllShown = false;
    int32_t beatenGhosts = 0;
    int32_t crashes = 0;
    int32_t daysPlayed = 0;
    int32_t dpiar = 1;
    int32_t daysPlayedInARowMax = 1;
    int32_t lastPlayedDay = 1;
    int32_t lastPlayedMonth = 1;
    int32_t lastPlayedYear = 1970;
    int32_t watchedAds = 0;
    int32_t multiplayerWins = 0;
    int32_t beatenFriends = 0;
    int32_t beatenFriendsInRegion = 0;
    int32_t bootups = 0;
    std::optional<std::string> lastHighscorePlayerName;
    std::optional<std::string> clientUniqueId;
    std::optional<std::string> clientPlayerName;
    int32_t adsShownForCoinRewardToday = 0;
    // The lists are never null here: a file without them reads as empty lists.
    std::list<Recording> recordings;
    std::list<PlayerRegion> regions;
    std::list<PlayerBike> bikes;
    std::list<PlayerEvent> events;

    // Selection. The setters refuse a locked region or level with a log line.
    int32_t selectedBikeId() const { return sbi; }
    void selectedBikeId(int32_t value) { sbi = value; }
    int32_t selectedRegionNr() const { return sr; }
    void selectedRegionNr(int32_t value);
    int32_t selectedLevelNr() const { return sl; }
    void selectedLevelNr(int32_t value);
    PlayerRegion* selectedRegion() { return GetRegion(sr); }
    PlayerLevel* selectedLevel() { return GetLevel(sr, sl, LevelType::Career); }
    PlayerRegion* selectedCrazyRegion() { return GetRegion(selectedCrazyRegionNr); }
    PlayerLevel* selectedCrazyLevel() {
        return GetLevel(selectedCrazyRegionNr, selectedCrazyLevelNr, LevelType::Crazy);
    }
    // What a running level, its result and its ghost refer to.
    PlayerRegion* currentRegion();
    PlayerLevel* currentLevel();

    // Accessors of the short keys.
    int32_t GasLastGainTime() const { return lggt; }
    int32_t gasMaxAmount() const { return gma; }
    int32_t daysPlayedInARow() const { return dpiar; }
    // Also raises daysPlayedInARowMax.
    void daysPlayedInARow(int32_t value);

    // Custom touch layout as four floats each (Vec4 keeps thousandths); storing a place marks
    // the layout as stored.
    std::array<float, 4> TouchBrake() const { return touchBreak.toFloats(); }
    void TouchBrake(const std::array<float, 4>& v) { storeTouch(touchBreak, v); }
    std::array<float, 4> TouchSpeed() const { return touchSpeed.toFloats(); }
    void TouchSpeed(const std::array<float, 4>& v) { storeTouch(touchSpeed, v); }
    std::array<float, 4> TouchTiltLeft() const { return touchTiltLeft.toFloats(); }
    void TouchTiltLeft(const std::array<float, 4>& v) { storeTouch(touchTiltLeft, v); }
    std::array<float, 4> TouchTiltRight() const { return touchTiltRight.toFloats(); }
    void TouchTiltRight(const std::array<float, 4>& v) { storeTouch(touchTiltRight, v); }
    std::array<float, 4> TouchBoost() const { return touchBoost.toFloats(); }
    void TouchBoost(const std::array<float, 4>& v) { storeTouch(touchBoost, v); }

    // Regions and levels.
    void AddRegion(const PlayerRegion& region);
    PlayerRegion* GetRegion(int32_t regionNr);
    const PlayerRegion* GetRegion(int32_t regionNr) const;
    PlayerLevel* GetLevel(int32_t regionNr, int32_t levelNr, LevelType type);
    const PlayerLevel* GetLevel(int32_t regionNr, int32_t levelNr, LevelType type) const;
    PlayerLevel* GetLastUnlockedLevel(LevelType type);
    PlayerRegion* GetLastUnlockedRegion();
    int collectedStars() const;
    // Career levels ridden to the goal at least once.
    int finishedCareerLevels() const;
    int CollectedStarsInRegion(int32_t regionNr) const;

    // Bikes.
    void AddBike(const PlayerBike& bike);
    PlayerBike* GetBike(int32_t bikeId);
    const PlayerBike* GetBike(int32_t bikeId) const;

    // Events. AddEvent never merges: callers look with GetEvent first.
    PlayerEvent& AddEvent(std::string uniqueId, std::string type, std::string levelId, int32_t rank,
                          std::string prize, bool expired, bool playerReceivedReward,
                          float playerBestTime);
    PlayerEvent* GetEvent(std::string_view uniqueEventId);
    void RemoveEvent(std::string_view uniqueId);

    // Recordings, one per id.
    Recording* GetRecording(std::string_view id);
    const Recording* GetRecording(std::string_view id) const;
    // Replaces the recording with the same id in place, or appends.
    void AddRecording(const Recording& recording);
    void RemoveRecording(std::string_view recordingId);

    // Decorations: owned and worn hats.
    const std::vector<PlayerDecoration>& GetUnlockedDecorations();
    void UnlockDecoration(PlayerDecoration d);
    bool HasDecorationUnlocked(PlayerDecoration d);
    bool HasAnyDecorationsUnlocked();
    const std::vector<PlayerDecoration>& GetEquippedDecorations();
    void EquipDecoration(PlayerDecoration d);
    void UnequipDecoration(PlayerDecoration d);
    bool HasDecorationEquipped(PlayerDecoration d);
    bool HasAnyDecorationsEquipped();
    // Puts both saved lists back as they were (a purchase that could not be saved); the
    // decoded lists follow them.
    void RestoreDecorations(std::string unlocked, std::string equipped);

    // Links every recording to its steps (repairing lost ones) or, with no recordings at all,
    // empties the steps store.
    void Init(PlayerDataRecordings& recordingSteps);

    // Counts today as a day played when the last counted start was on an earlier date. True
    // when it counted (the caller then saves).
    bool CountDayPlayed(engine::LocalDate today);

    bool operator==(const PlayerData&) const = default;

private:
    void storeTouch(Vec4& place, const std::array<float, 4>& v) {
        place = Vec4::fromFloats(v);
        touchLayoutStored = true;
    }

    // The decoded form of a decoration string. It only mirrors the string, so it takes no part
    // in comparing two players' data.
    struct DecodedDecorations {
        std::vector<PlayerDecoration> list;
        bool operator==(const DecodedDecorations&) const { return true; }
    };
    DecodedDecorations _unlockedDecorations;
    DecodedDecorations _equippedDecorations;
};

}  // namespace Trelvex
