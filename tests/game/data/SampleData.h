/*
 * Builds fixed sample data for tests that need a whole saved game without loading one. The small
 * game is filled by hand and holds a value of its own in each group of members, so a round trip
 * shows what was lost. The large game starts from the catalogue and adds seeded random times and
 * ghost samples; its samples go into the caller's store, so the returned data and that store
 * belong together. The cache is a short list of highscore records that the save tests look up by
 * level.
 */
#pragma once
// Player data used by the tests, the save benchmark and the sample-save tool.
#include <memory>
#include <string>

#include "engine/platform/Random.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataInitialDataCache.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex::testing {

// Every saved member away from its default, with floats that have no short double form.
inline PlayerData richPlayerData() {
    PlayerData d;
    d.aMessage = "note";
    d.gameVersion = "50.1.0";
    d.gas = 3;
    d.coins = 12345;
    d.lggt = 77;
    d.gma = 9;
    d.sbi = 4;
    d.sr = 2;
    d.sl = 14;
    d.touchScale = 1.1f;
    d.touchBreak = {1, -2, 3, 4};
    d.touchSpeed = {5, 6, 7, 8};
    d.touchTiltLeft = {9, 10, 11, 12};
    d.touchTiltRight = {13, 14, 15, 16};
    d.touchBoost = {17, 18, 19, 20};
    d.unlockedDecos = "1,5";
    d.equippedDecos = "5";
    d.crazyLevelsAvailable = d.crazyLevelsShownAtLeastOnce = d.eventsAvailable = true;
    d.eventsIntroShown = d.bikeShopAvailable = d.bikeShopIntroShown = true;
    d.ratingDialogShown1 = d.ratingDialogShown2 = d.ratingDialogShown3 = true;
    d.ratingDialogShown4 = d.ratingDialogShown5 = d.ratingDone = d.newsletterDone = true;
    d.storeShownAtLeastOnce = true;
    d.soundOn = false;
    d.shareStarsLevels = 2;
    d.facebookLikeDialogShown1 = d.facebookLikeDialogShown2 = true;
    d.facebookLikeDialogShown3 = d.facebookLikeDone = true;
    d.upgradesPurchased = 15;
    d.pre50User = d.hintBehindTheScenesShown = d.hintWatchAllShown = true;
    d.beatenGhosts = 41;
    d.crashes = 300;
    d.daysPlayed = 12;
    d.dpiar = 3;
    d.daysPlayedInARowMax = 6;
    d.lastPlayedDay = 23;
    d.lastPlayedMonth = 12;
    d.lastPlayedYear = 2026;
    d.watchedAds = 16;
    d.multiplayerWins = 1;
    d.beatenFriends = 2;
    d.beatenFriendsInRegion = 3;
    d.bootups = 99;
    // Non-ASCII letters and double quotes send the text through UTF-8 and JSON escaping on the way
    // out and back.
    d.lastHighscorePlayerName = "Ünïcødé \"rider\"";
    d.clientUniqueId = "c0ffee";
    d.clientPlayerName = "rider";
    d.adsShownForCoinRewardToday = 4;
    Recording r("Level-1-3");
    r.playerName = "rider";
    r.bikeNr = 4;
    r.SetTime(33.7f);
    r.uploaded = true;
    r.decos = "5";
    r.stuntScore = 10;
    r.stuntWheelyTime = 0.1f;
    r.stuntAirTime = 1.0f / 3.0f;
    r.stuntNumFrontFlips = 2;
    r.stuntNumBackFlips = 3;
    d.recordings.push_back(r);
    // This one keeps its default time and has no steps, so the transfer test can check that such a
    // recording is left as it is.
    d.recordings.push_back(Recording("Event-e1-Level-1-2"));
    PlayerRegion region(1, false);
    region.levels.emplace_back(PlayerLevel::Type::Career, 1, false, 10.004f, 0, 0, 0);
    region.levels.emplace_back(PlayerLevel::Type::Crazy, 1, true, 123456.79f, 0, 0, 0);
    d.regions.push_back(region);
    d.regions.push_back(PlayerRegion(2, true));
    PlayerBike bike(4, false);
    bike.u0 = 1;
    bike.u1 = 2;
    bike.u2 = 3;
    bike.u3 = 4;
    d.bikes.push_back(bike);
    PlayerEvent event;
    event.uid = "e1";
    event.t = "weekly";
    event.lid = "Level-1-2";
    event.e = event.prr = true;
    event.p = "500";
    event.r = 3;
    // Small enough that the JSON writer switches to exponent form, 1e-07.
    event.pbt = 1e-7f;
    d.events.push_back(event);
    return d;
}

// A long career: every career and crazy level finished, and `recordings` ghosts of `steps`
// samples each, linked to `stepsStore`.
inline PlayerData largeGame(PlayerDataRecordings& stepsStore, int recordings = 100, int steps = 300,
                            uint64_t seed = 7) {
    engine::Random random(seed);
    PlayerData d;
    // The merges must come first: d starts without regions, and the loop below only visits what
    // they added.
    Catalogue::mergeLevels(d);
    Catalogue::mergeBikes(d);
    for (auto& region : d.regions) {
        region.l = false;
        for (auto& level : region.levels) {
            level.l = false;
            // A best time lies up to 3 seconds under star0Time. With star0Time 11 and a draw of
            // 1.25 the level gets 9.75.
            level.pbt = roundToThousandths(level.star0Time - random.range(0.0f, 3.0f));
        }
    }
    for (int i = 0; i < recordings; ++i) {
        // Thirty levels to a region: i = 0 gives Level-1-1, 29 gives Level-1-30 and 30 gives
        // Level-2-1.
        Recording r("Level-" + std::to_string(i / 30 + 1) + "-" + std::to_string(i % 30 + 1));
        // From 90 on the computed id would start a fourth region, so it is replaced: 90 becomes
        // CrazyLevel-1-1 and 99 becomes CrazyLevel-1-10.
        if (i >= 90) {
            r.id = "CrazyLevel-1-" + std::to_string(i - 89);
        }
        r.playerName = "rider";
        r.InitUnlinkedRecordingSteps();
        float x = 0.0f;
        for (int s = 0; s < steps; ++s) {
            // Every draw is positive, so the ghost only moves forward.
            x += random.range(0.5f, 3.0f);
            r.AddStep(0.2f * static_cast<float>(s + 1), x, random.range(-20.0f, 20.0f),
                      random.range(0.0f, 360.0f), random.range(0.0f, 1.0f) < 0.1f);
        }
        // The finish lies just after the last sample: 300 steps end at 60.0 and the time is 60.05.
        r.SetTime(0.2f * static_cast<float>(steps) + 0.05f);
        r.ExportRecordingStepsTo(stepsStore);
        d.AddRecording(r);
    }
    return d;
}

// The times are 10001 to 10003, so a lookup of Level-1-2 must give 10002. levelId is set first
// because the ordered JSON keeps insertion order and a test checks how the file begins.
inline PlayerDataInitialDataCache sampleCache() {
    PlayerDataInitialDataCache cache;
    for (int i = 1; i <= 3; ++i) {
        OrderedJson record = OrderedJson::object();
        record["levelId"] = "Level-1-" + std::to_string(i);
        record["name"] = "best rider";
        record["time"] = 10000 + i;
        record["bike"] = "2";
        cache.GlobalHighscores.push_back(record);
    }
    return cache;
}

}  // namespace Trelvex::testing
