/*
 * Runs the game's adverts: rewarded ones that the player asks for, and commercial breaks that
 * count down and can be skipped for coins. A rewarded advert starts in startRewardedAd, which
 * notes the offer in _runningAd; the provider's callback then leads to onAdSucceeded or, after a
 * delay, to onAdFailed, and both clear it. A break goes from offerCommercialBreak through the
 * countdown in updateAds to showCommercialBreakNow, and leaves _runningAd at None throughout its
 * own steps. Both kinds mute the mixer first, so each ending has to restore the volume. InitAds
 * must come before the provider is asked for an advert.
 */
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdProvider.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsHouseAd.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {

const char* offerName(RunningAd offer) {
    switch (offer) {
        case RunningAd::None:
            return "None";
        case RunningAd::RewardedMainMenu:
            return "RewardedMainMenu";
        case RunningAd::RewindTime:
            return "RewindTime";
        case RunningAd::UpgradeTires:
            return "UpgradeTires";
        case RunningAd::UpgradeEngine:
            return "UpgradeEngine";
        case RunningAd::UpgradeSuspension:
            return "UpgradeSuspension";
        case RunningAd::UpgradeExhaust:
            return "UpgradeExhaust";
        default:
            return "Other";
    }
}

}  // namespace

// A provider given in the setup wins and is not owned here. Otherwise one is built on first use
// and kept in houseAds_: the one without adverts if the settings say "none", else the house
// adverts.
AdProvider& Main::ads() {
    if (setup_.ads != nullptr) {
        return *setup_.ads;
    }
    if (!houseAds_ && setup_.settings.ADS_PROVIDER == "none") {
        houseAds_ = std::make_unique<NoAdProvider>();
    }
    if (!houseAds_) {
        auto house = std::make_unique<HouseAdProvider>();
        house->setCards(
            {Localize("houseAdTip"), Localize("houseAdBikes"), Localize("houseAdEvents")});
        houseAds_ = std::move(house);
    }
    return *houseAds_;
}

// May be called before every use; calls after the first return at once. Without player data the
// sound starts switched on.
void Main::InitAds() {
    if (_adsInitialized) {
        return;
    }
    _adsInitialized = true;
    ads().Init();
    ads().SetSoundEnabled(playerData() == nullptr || playerData()->soundOn);
}

void Main::startRewardedAd(RunningAd offer) {
    InitAds();
    if (setup_.mixer != nullptr) {
        setup_.mixer->setMasterVolume(0.0f);
    }
    // Set before the provider is called, so that a callback arriving during the call already finds
    // its offer.
    _runningAd = offer;
    ads().ShowRewardedVideo([this](AdOutcome outcome) {
        if (outcome == AdOutcome::Finished) {
            onAdSucceeded();
        } else {
            onAdCancelled();
        }
    });
    showAdOverlay();
}

void Main::showRewardedVideoMainMenu() {
    startRewardedAd(RunningAd::RewardedMainMenu);
}

// Returns true only when a new day was counted. The advert count goes back to zero in the same
// step and both are saved together.
bool Main::countNewDay() {
    PlayerData* data = playerData();
    if (data == nullptr || !data->CountDayPlayed(eventClock().localDate())) {
        return false;
    }
    data->adsShownForCoinRewardToday = 0;
    savePlayerData();
    return true;
}

bool Main::coinAdvertsLeftToday() {
    const PlayerData* data = playerData();
    if (data == nullptr) {
        return false;
    }
    // A game left running past midnight offers the new day's adverts.
    countNewDay();
    InitAds();
    // Read after countNewDay, so on a new day the limit is compared with zero and not with
    // yesterday's count.
    return data->adsShownForCoinRewardToday < COIN_ADVERTS_PER_DAY && ads().IsRewardedAdAvailable();
}

bool Main::coinAdvertOffered() {
    // Having exactly the minimum unlocked is not enough. This test comes first, so below it the
    // provider isn't started for the offer.
    return unlockedLevelsTotal() > COIN_ADVERT_MIN_UNLOCKED && coinAdvertsLeftToday();
}

void Main::showVideoRewindTime() {
    startRewardedAd(RunningAd::RewindTime);
}

void Main::chooseRewindPayment() {
    InitAds();
    // The advert is preferred; coins are the way to pay when none is ready.
    rewindPayment_ = ads().IsRewardedAdAvailable() ? RewindTimeFor::Ads : RewindTimeFor::Coins;
}

void Main::startRewindWithAdvert() {
    showVideoRewindTime();
}

void Main::showAdOverlay() {
    // The house adverts are the game's own cards, drawn full screen by the game itself.
    UiRefsHouseAd* card = houseAdScreen_.get();
    // The first test keeps this call, made on every update, from creating a provider before
    // adverts are needed. A provider without overlay text gets no card.
    const bool shown = _adsInitialized && ads().IsShowing() && !ads().OverlayText().empty();
    if (card != nullptr) {
        if (shown) {
            card->CardText = ads().OverlayText();
            card->CardKind = ads().OverlayCardKind();
            card->SecondsLeft = ads().SecondsLeft();
        }
        card->setIsShown(shown);
    }
}

// Copies the break's state to the screen. Since updateAds calls it each time, clearing
// commercialBreakShown_ is enough to make the dialog go.
void Main::showCommercialBreakDialog() {
    UiRefsInterstitialAd* dialog = breakScreen_.get();
    if (dialog == nullptr) {
        return;
    }
    dialog->SecondsLeft = commercialBreakLeft_;
    dialog->SkipCoins = COMMERCIAL_BREAK_SKIP_COINS;
    dialog->setIsShown(commercialBreakShown_);
}

// Two flags are needed because the first is cleared when the countdown ends and the second covers
// the advert that follows.
bool Main::commercialBreakInterrupts() const {
    return commercialBreakShown_ || commercialBreakAdRunning_;
}

void Main::restoreVolumeAfterAd() {
    applyMasterVolume();
}

// Grants what the running offer promised. The offer is copied and cleared before the grant, so a
// repeated callback finds None and pays nothing twice.
void Main::onAdSucceeded() {
    engine::Log::debug(std::string("Main.Ads.AdDidSucceed ") + offerName(_runningAd));
    const RunningAd offer = _runningAd;
    if (offer == RunningAd::None) {
        return;  // a commercial break grants nothing
    }
    _runningAd = RunningAd::None;
    restoreVolumeAfterAd();
    // The dialogs stay: no offer keeps one of its own up while its advert runs (a question
    // that leads to an advert is answered first), so what the queue holds is not the advert's.
    PlayerData* data = playerData();
    switch (offer) {
        case RunningAd::RewardedMainMenu:
            if (data == nullptr) {
                break;
            }
            data->coins += REWARDED_VIDEO_COINS;
            ++data->watchedAds;
            ++data->adsShownForCoinRewardToday;
            ++data->adsShownInThisSession;
            updateCoins();
            savePlayerData();
            ExecuteDelayed(
                [this] {
                    ScheduleAlertDialog(formatText(Localize("videoRewardSuccess"),
                                                   {std::to_string(REWARDED_VIDEO_COINS)}),
                                        Localize("awesome"));
                },
                1.0f);
            break;
        case RunningAd::RewindTime:
            // The rewind applies only if the game is still at game over when the advert ends.
            if (State_ == State::GameOver) {
                setGameRewindMode(GameRewindMode::Stop);
            }
            break;
        case RunningAd::UpgradeTires:
        case RunningAd::UpgradeEngine:
        case RunningAd::UpgradeSuspension:
        case RunningAd::UpgradeExhaust:
            onUpgradeAdSucceeded(offer);
            break;
        default:
            break;
    }
    // Comes after the switch, so coins granted above are already in the balance when the
    // out-of-coins flow ends.
    if (outOfCoinsAdRunning_) {
        endOutOfCoinsFlow();
    }
}

// Failure is settled after a delay. Until then _runningAd stays set, which holds back other
// offers, and a success arriving in between clears it, so that the delayed step does nothing.
void Main::onAdCancelled() {
    delayed().ExecuteDelayed(
        this,
        [this] {
            if (_runningAd != RunningAd::None) {
                onAdFailed();
            }
        },
        AD_FAIL_DELAY, "rewarded-ad-fail", true);
}

void Main::onAdFailed() {
    engine::Log::debug(std::string("Main.Ads.RewardedAdDidFail ") + offerName(_runningAd));
    if (_runningAd == RunningAd::None) {
        return;
    }
    _runningAd = RunningAd::None;
    restoreVolumeAfterAd();
    if (outOfCoinsAdRunning_) {
        endOutOfCoinsFlow();
    }
}

// Starts the countdown of a break if one is allowed and the last was more than minGap seconds ago;
// a gap of exactly minGap is still too short. The provider is asked last, so it isn't started for
// players who get no break.
bool Main::offerCommercialBreak(double minGap) {
    if (!setup_.commercialBreaks || commercialBreakShown_ || _runningAd != RunningAd::None) {
        return false;
    }
    const PlayerData* data = playerData();
    if (data == nullptr || data->pre50User ||
        data->finishedCareerLevels() < COMMERCIAL_BREAK_MIN_FINISHED_LEVELS) {
        return false;
    }
    const double now = world().time().realtimeSinceStartup();
    const double since = now - _lastInterstitialDialogTime;
    engine::Log::debug("Interstitial: Time since last add attempt: " + std::to_string(since));
    if (since <= minGap) {
        return false;
    }
    InitAds();
    if (!ads().IsNormalAdAvailable()) {
        engine::Log::debug("Interstitial: no ad available.");
        return false;
    }
    // Noted only once a break is really shown, so a try that found no advert doesn't start the
    // wait again.
    _lastInterstitialDialogTime = now;
    commercialBreakShown_ = true;
    commercialBreakPaused_ = false;
    commercialBreakLeft_ = COMMERCIAL_BREAK_COUNT_DOWN;
    showCommercialBreakDialog();
    return true;
}

bool Main::tryShowVideoAdOnMenuEnter() {
    return offerCommercialBreak(COMMERCIAL_BREAK_MENU_GAP);
}

bool Main::tryShowCommercialBreakDialog() {
    return offerCommercialBreak(COMMERCIAL_BREAK_CRASH_GAP);
}

// Returns true only if the coins were taken. With a price of 100 and 70 coins, nothing is taken,
// the missing 30 go to the out-of-coins dialog and the result is false.
bool Main::skipCommercialBreak() {
    PlayerData* data = playerData();
    if (!commercialBreakShown_ || commercialBreakPaused_ || data == nullptr) {
        return false;
    }
    if (data->coins < COMMERCIAL_BREAK_SKIP_COINS) {
        commercialBreakShortOfCoins(COMMERCIAL_BREAK_SKIP_COINS - data->coins);
        return false;
    }
    data->coins -= COMMERCIAL_BREAK_SKIP_COINS;
    updateCoins();
    savePlayerData();
    commercialBreakShown_ = false;
    return true;
}

void Main::commercialBreakShortOfCoins(int missingCoins) {
    // The countdown waits while the player hears what is missing (and perhaps earns it with a
    // rewarded advert); afterwards the skip is paid if the coins now suffice.
    commercialBreakPaused_ = true;
    openOutOfCoins(missingCoins, [this] {
        // Must be cleared before the skip, which refuses while paused. If the coins still fall
        // short, the countdown goes on from where it stopped.
        commercialBreakPaused_ = false;
        const PlayerData* now = playerData();
        if (now != nullptr && now->coins >= COMMERCIAL_BREAK_SKIP_COINS) {
            skipCommercialBreak();
        }
    });
}

void Main::updateAds(float realDeltaTime) {
    if (_adsInitialized) {
        ads().Update(realDeltaTime);
    }
    if (commercialBreakShown_ && !commercialBreakPaused_) {
        commercialBreakLeft_ -= realDeltaTime;
        // With 0.02 seconds left and a step of 0.03 the rest is -0.01 and the advert starts in
        // this update. The dialog is refreshed afterwards, so it disappears in the same update.
        if (commercialBreakLeft_ <= 0.0f) {
            showCommercialBreakNow();
        }
    }
    showCommercialBreakDialog();
    showAdOverlay();
}

bool Main::handleAdButtonPress(std::string_view name) {
    if (name != "RewardedVideoBtn") {
        return false;
    }
    // Offered a moment ago, perhaps: the limits are looked at again.
    if (State_ == State::Menu && _runningAd == RunningAd::None && coinAdvertOffered()) {
        showRewardedVideoMainMenu();
    }
    // The press is used up even when no advert starts, so no other handler gets it.
    return true;
}

bool Main::handleAdButtonRelease(std::string_view name) {
    if (name == "InterstitialSkipBtn") {
        skipCommercialBreak();
        return true;
    }
    if (name == "InterstitialShowBtn") {
        showCommercialBreakNow();
        return true;
    }
    if (name == "HouseAdCloseBtn") {
        ads().Close();
        return true;
    }
    return false;
}

// Reached from the countdown and from the show button; the flag is cleared at once, so the second
// of the two does nothing.
void Main::showCommercialBreakNow() {
    if (!commercialBreakShown_) {
        return;
    }
    commercialBreakShown_ = false;
    if (setup_.mixer != nullptr) {
        setup_.mixer->setMasterVolume(0.0f);
    }
    // Set before the call, because the callback clears it and may come while the call is still
    // running.
    commercialBreakAdRunning_ = true;
    ads().ShowVideo([this](AdOutcome) {
        commercialBreakAdRunning_ = false;
        onAdSucceeded();
        // onAdSucceeded returns early when no rewarded offer is running, before it restores the
        // volume, so the break does that itself. The outcome is ignored: watched or closed, the
        // break is over.
        restoreVolumeAfterAd();
    });
    showAdOverlay();
}

}  // namespace Trelvex
