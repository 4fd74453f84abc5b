/*
 * Checks what the settings screen keeps across a restart and what its links do when they cannot be
 * opened. The first test changes settings by scripted presses, closes the game and starts a second
 * one on the same folder. The second test stays in one game and counts the addresses handed to
 * openUrl. In both, the platform calls are replaced by lambdas that write to a local vector, so
 * nothing outside the game is touched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsSettings.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::press;
using testing::TempFolder;

// A player turns the music down, the sound off, switches to a window and to German; the next
// start comes up the same way.
TEST(SettingsJourney, TheSettingsSurviveARestart) {
    TempFolder folder;
    std::vector<bool> windowCalls;
    // Used for both starts. It holds windowCalls by reference, so the vector is declared before
    // the games.
    auto withWindow = [&windowCalls](MainSetup& main) {
        main.setFullscreen = [&windowCalls](bool fullscreen) { windowCalls.push_back(fullscreen); };
    };
    {
        testing::ScriptedGame game(folder.path, withWindow);
        game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SettingsBtn") +
                  "," + press(game.at(2.5), "MusicVolumeMinusBtn") + "," +
                  press(game.at(2.7), "MusicVolumeMinusBtn") + "," +
                  press(game.at(2.9), "EffectsVolumeMinusBtn") + "," +
                  press(game.at(3.1), "SoundBtn") + "," + press(game.at(3.3), "FullscreenBtn") +
                  "," + press(game.at(3.5), "LanguageBtn"));
        game.runFor(4.0);
        ASSERT_EQ(game.failure, "");
        auto* settings = game.game->world.findObjectOfType<UiRefsSettings>(true);
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isShown());
        // Two presses of minus lead to 0.8 for the music and one to 0.9 for the effects, which
        // fits a start at 1.0 and steps of 0.1. The comparison allows for float rounding.
        EXPECT_FLOAT_EQ(settings->MusicVolume, 0.8f);
        EXPECT_FLOAT_EQ(settings->EffectsVolume, 0.9f);
        EXPECT_FALSE(settings->IsSoundOn);
        EXPECT_TRUE(settings->Fullscreen);
        // Exactly one call: the button asked for full screen, and the start before it asked for
        // nothing.
        EXPECT_EQ(windowCalls, (std::vector<bool>{true}));
        EXPECT_EQ(game.main().Localize("settingsTitle"), "Einstellungen");
        EXPECT_EQ(settings->LanguageLbl->text(), "Deutsch") << "the screen speaks it at once";
        game.play(press(game.at(0.2), "SettingsBackBtn"));
        game.runFor(0.5);
        ASSERT_EQ(game.failure, "");
        EXPECT_FALSE(settings->isShown());
    }
    // Emptied so that the check below counts only the calls of the second start.
    windowCalls.clear();
    testing::ScriptedGame again(folder.path, withWindow);
    again.runFor(2.0);
    EXPECT_EQ(again.main().Localize("settingsTitle"), "Einstellungen");
    // The sound switch is read from the player data and the volumes from the preferences, so both
    // stores have to survive.
    EXPECT_FALSE(again.main().playerData()->soundOn);
    EXPECT_EQ(windowCalls, (std::vector<bool>{true})) << "full screen again from the start";
    EXPECT_FLOAT_EQ(again.preferences.getFloat("musicVolume"), 0.8f);
    EXPECT_FLOAT_EQ(again.preferences.getFloat("effectsVolume"), 0.9f);
}

// A link that is not configured, or that no browser can open, is said on screen instead.
TEST(SettingsJourney, ALinkWithoutABrowserOrAddressIsShownInsteadOfOpened) {
    TempFolder folder;
    std::vector<std::string> opened;
    testing::ScriptedGame game(folder.path, [&opened](MainSetup& main) {
        // Only these three addresses are filled in; the blog link and the one in the dialog stay
        // as the setup has them, to test the message for a missing address.
        main.settings.YOUTUBE_URL = "https://videos.example/trelvex";
        main.settings.SHARE_LINK = "https://trelvex-moto.example/get";
        main.settings.TWITTER_INTENT_URL = "https://share.example/?text={0}";
        main.openUrl = [&opened](const std::string& url) {
            opened.push_back(url);
            // False tells the game that the address was not opened, so it has to show the address
            // in a message.
            return false;  // no browser here
        };
    });
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SettingsBtn") +
              "," + press(game.at(2.5), "OpenYoutubeBtn"));
    game.runFor(3.0);
    ASSERT_EQ(game.failure, "");
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://videos.example/trelvex");
    EXPECT_NE(game.main().shortMessageText().find("https://videos.example/trelvex"),
              std::string::npos)
        << game.main().shortMessageText();
    game.play(press(game.at(0.2), "NewsletterBlogWithDetailsBtn"));
    game.runFor(0.5);
    EXPECT_EQ(opened.size(), 1u) << "no blog address: nothing to open";
    EXPECT_EQ(game.main().shortMessageText(), game.main().Localize("linkNotConfigured"));
    game.play(press(game.at(0.2), "TwitterBtn"));
    game.runFor(0.5);
    ASSERT_EQ(opened.size(), 2u);
    // rfind with position 0 can only match at the start, so this tests a prefix. The text has
    // replaced {0}, with its spaces written as %20.
    EXPECT_EQ(opened[1].rfind("https://share.example/?text=Riding%20Trelvex%20Moto", 0), 0u)
        << opened[1];
    // The share link is a value inside another address, so its "://" must arrive as "%3A%2F%2F".
    EXPECT_NE(opened[1].find("https%3A%2F%2Ftrelvex-moto.example%2Fget"), std::string::npos)
        << opened[1];
    // The dialog's link has no address built in either.
    game.play(press(game.at(0.2), "BehindTheScenesBtn") + "," +
              press(game.at(3.0), "DialogYesBtn"));
    game.runFor(3.5);
    ASSERT_EQ(game.failure, "");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(game.main().shortMessageText(), game.main().Localize("linkNotConfigured"));
}

}  // namespace
}  // namespace Trelvex
