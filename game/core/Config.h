#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/Color.h"

namespace Trelvex {

// What a region asks of the player before it opens (or the coins that buy it at once).
struct RegionRequirements {
    int32_t Coins = 0;
    int32_t CollectedStars = 0;
    int32_t BeatenGhosts = 0;
    int32_t MultiplayerWins = 0;
    constexpr bool operator==(const RegionRequirements&) const = default;
};

// The tuning constants of the whole game. The deployment settings (service address, key, web
// links, debug switches) are not compiled in: they live in ConfigSettings.
class Config final {
public:
    Config() = delete;

    // The version string the build stamps into the program.
    static std::string_view VERSION();

    static constexpr int FACEBOOK_CONNECT_COIN_REWARD = 2000;

    // Save files and the preferences key holding the save file's hash.
    static constexpr std::string_view SAVEGAME_PATH = "savegame.dat";
    static constexpr std::string_view SAVEGAME_RECORDING_STEPS_PATH =
        "savegame-recording-steps.dat";
    static constexpr std::string_view SAVEGAME_INITIAL_DATA_CACHE_PATH =
        "savegame-initial-data-cache.dat";
    static constexpr std::string_view SAVEGAME_HASH_KEY = "savegamehash";

    // Frame rate and time.
    static constexpr int TARGET_FPS = 60;
    static constexpr float MENU_TIMESCALE = 1.0f;
    // A ride runs at 85 % of real time; its clock counts game seconds.
    static constexpr float GAME_TIMESCALE = 0.85f;
    static constexpr float REWIND_MAX_TIME = 4.0f;
    static constexpr int REWIND_COIN_COSTS = 50;

    // Levels and progress. The code compares totals against these numbers.
    static constexpr int LEVELS_PER_REGION = 30;
    static constexpr int LEVELS_IN_TOTAL = 67;
    static constexpr int LEVELS_PER_CRAZY_REGION = 10;
    static constexpr int MAX_CRAZY_REGIONS = 2;
    static constexpr float DEFAULT_PLAYER_BEST_TIME = 999.0f;
    static constexpr int BIKESHOP_UNLOCKED_AFTER_LEVEL = 3;
    static constexpr int CRAZY_LEVELS_UNLOCKED_AFTER_LEVEL = 5;
    static constexpr int EVENTS_UNLOCKED_AFTER_LEVEL = 7;
    static constexpr int SHOW_COINS_AFTER_LEVEL = 3;
    static constexpr int SHOW_STARS_AFTER_LEVEL = 3;
    static constexpr int SHOW_SOCIALBTNS_AFTER_LEVEL = 1;
    static constexpr int RATING_1_AFTER_LEVEL = 6;
    static constexpr int RATING_2_AFTER_LEVEL = 10;
    static constexpr int RATING_3_AFTER_LEVEL = 16;
    static constexpr int RATING_4_AFTER_LEVEL = 29;
    static constexpr int RATING_5_AFTER_LEVEL = 40;
    static constexpr int FACEBOOK_1_AFTER_LEVEL = 13;
    static constexpr int FACEBOOK_2_AFTER_LEVEL = 21;
    static constexpr int FACEBOOK_3_AFTER_LEVEL = 50;
    static constexpr int ASK_FOR_NEWSLETTER_01_AFTER_LEVEL = 9999;
    static constexpr int ASK_FOR_NEWSLETTER_02_AFTER_LEVEL = 9999;
    static constexpr int AUTO_CREATE_ACCOUNT_AFTER_LEVEL = 2;

    // Rewards, prices and limits.
    static constexpr int WIN_HARD_COIN_REWARD = 50;
    static constexpr int WIN_MEDIUM_COIN_REWARD = 40;
    static constexpr int WIN_EASY_COIN_REWARD = 30;
    static constexpr int EVENT_PLAYERS_RANK_CONFIRMATION_LIMIT = 9;
    static constexpr int EVENT_DAILY_PRIZE_PLAYER1 = 500;
    static constexpr int EVENT_DAILY_PRIZE_PLAYERS2TO5 = 400;
    static constexpr int EVENT_DAILY_PRIZE_PLAYERS6TO9 = 300;
    static constexpr int EVENT_WEEKLY_PRIZE_PLAYER1 = 3000;
    static constexpr int EVENT_WEEKLY_PRIZE_PLAYERS2TO5 = 2000;
    static constexpr int EVENT_WEEKLY_PRIZE_PLAYERS6TO9 = 1000;
    static constexpr float STUNT_REWARD_WHEELY_BOOST = 0.2f;
    static constexpr float STUNT_REWARD_BACKFLIP_BOOST = 0.5f;
    static constexpr float STUNT_REWARD_FRONTFLIP_BOOST = 0.6f;
    static constexpr int MAX_BIKE_UPGRADES = 20;
    // Indexed by the number of upgrades already bought for a property.
    static constexpr std::array<int, MAX_BIKE_UPGRADES> BIKE_UPGRADE_COSTS = {
        30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    static constexpr int FREE_UPGRADE_EVERY_NTH = 5;
    static constexpr int SKIP_INTERSTITIAL_COST = 150;
    static constexpr int ADS_MAX_COIN_REWARD_VIDEOS_PER_DAY = 100;
    static constexpr int ADS_MAX_RETRY_VIDEOS_PER_SESSION = 50;
    static constexpr int ADS_AUTO_AD_AFTER_LEVEL = 4;
    static constexpr int ADS_AUTO_AD_AFTER_LEVEL_LOADS = 3;
    static constexpr int ADS_AUTO_AD_ON_MENU_ENTER_EVERY = 3;

    // Sound volumes.
    static constexpr float SOUND_CLICK_VOLUME = 0.4f;
    static constexpr float SOUND_MENU_VOLUME = 0.7f;
    static constexpr float SOUND_ITEM_VOLUME = 0.1f;
    static constexpr float SOUND_BIKE_IDLE_VOLUME = 1.0f;
    static constexpr float SOUND_BIKE_DRIVE_VOLUME = 0.8f;
    static constexpr float SOUND_NEW_HIGHSCORE_VOLUME = 0.6f;
    static constexpr float SOUND_BIKE_BOOST_VOLUME = 0.7f;

    // Colours, given as bytes red, green, blue, alpha. The screens that use the inactive bar colour
    // decide about its zero alpha.
    static constexpr engine::Color COLOR_ADS_BRIGHT = engine::Color::rgba8(255, 0, 79, 255);
    static constexpr engine::Color COLOR_PROPERTY_BAR_ACTIVE =
        engine::Color::rgba8(206, 22, 0, 255);
    static constexpr engine::Color COLOR_PROPERTY_BAR_INACTIVE =
        engine::Color::rgba8(73, 73, 73, 0);
    static constexpr engine::Color COLOR_IN_GAME_BTN_DEFAULT =
        engine::Color::rgba8(255, 255, 255, 100);
    static constexpr engine::Color COLOR_IN_GAME_BTN_HIGHLIGHTED =
        engine::Color::rgba8(255, 255, 255, 160);
    static constexpr engine::Color COLOR_IN_GAME_BTN_BOOST_HIGHLIGHTED =
        engine::Color::rgba8(0, 255, 2, 160);
    static constexpr engine::Color COLOR_INPUT_HIGHLIGHT = engine::Color::rgba8(120, 255, 120, 210);
    static constexpr engine::Color COLOR_INPUT_NORMAL = engine::Color::rgba8(255, 255, 255, 255);
    // The typed text on the light highlight: the panels' dark ink.
    static constexpr engine::Color COLOR_INPUT_HIGHLIGHT_TEXT =
        engine::Color::rgba8(22, 30, 48, 255);
    static constexpr engine::Color COLOR_GREEN_FONT = engine::Color::rgba8(23, 192, 0, 255);
    static constexpr engine::Color COLOR_RED_FONT = engine::Color::rgba8(221, 1, 20, 255);
    // The same greens and reds inside rich-text colour tags.
    static constexpr std::string_view COLOR_GREEN_FONT_HEX = "57db02";
    static constexpr std::string_view COLOR_RED_FONT_HEX = "da0115";

    // Rich-text fragments: inline coin icons and the coin colour.
    static constexpr std::string_view SPRITE_COIN_YELLOW = "<sprite=0>";
    static constexpr std::string_view SPRITE_COIN_WHITE = "<sprite=1>";
    static constexpr std::string_view SPRITE_COIN_BLACK = "<sprite=2>";
    static constexpr std::string_view COIN_COLOR_TAG = "<color=#F4D020FF>";

    // Event prizes by rank for the event types "daily" and "weekly" (exact, case-sensitive);
    // any other type wins nothing.
    static int GetPlayer1Prize(std::string_view eventType);
    static int GetPlayers2to5Prize(std::string_view eventType);
    static int GetPlayers6to9Prize(std::string_view eventType);

    // Regions 2 to 5 open with 40 stars per step or can be bought for 2000 coins; every other
    // number asks for nothing.
    static RegionRequirements GetRegionRequirements(int regionIndex);
};

}  // namespace Trelvex
