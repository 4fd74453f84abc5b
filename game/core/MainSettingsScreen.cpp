// The settings screen: sound, the two volumes, the window, the language and the links.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ui/ShareLinks.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsSettings.h"

namespace Trelvex {
namespace {

// Applies the stored volumes, window mode and language at start and changes them from the settings
// screen. A handled press writes the preference, applies the value, and then updateSettingsScreen
// copies the state back into the screen's fields. The volume and window buttons start from those
// fields, so they must be filled before the screen is shown. The link buttons take a separate path
// and act on release instead of press.
constexpr std::string_view MUSIC_VOLUME = "musicVolume";
constexpr std::string_view EFFECTS_VOLUME = "effectsVolume";
constexpr std::string_view FULLSCREEN = "fullscreen";
constexpr std::string_view LANGUAGE = "language";
// One tenth, the same grid that stepped() rounds to.
constexpr float VOLUME_STEP = 0.1f;
// The tables of assets/loc, in the order the language button goes through them.
constexpr std::array<std::string_view, 2> LANGUAGES = {"en", "de"};

float stepped(float volume, float step) {
    return std::clamp(std::round((volume + step) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

}  // namespace

void Main::applyStoredSettings() {
    // Looked up before the preferences are checked, so the screen can be used without any.
    settingsScreen_.reset(world().findObjectOfType<UiRefsSettings>(true));
    if (setup_.preferences == nullptr) {
        return;
    }
    engine::Preferences& prefs = *setup_.preferences;
    if (sounds_) {
        // A volume that was never stored counts as full, and a stored one outside 0 to 1 is pulled
        // back into range.
        sounds_->SetPlayerVolumes(std::clamp(prefs.getFloat(MUSIC_VOLUME, 1.0f), 0.0f, 1.0f),
                                  std::clamp(prefs.getFloat(EFFECTS_VOLUME, 1.0f), 0.0f, 1.0f));
    }
    // Without a stored choice the window mode is left as it is.
    if (setup_.setFullscreen && prefs.hasKey(FULLSCREEN)) {
        setup_.setFullscreen(prefs.getInt(FULLSCREEN, 0) != 0);
    }
    const std::string language = prefs.getString(LANGUAGE);
    // An empty result means no language was chosen yet, and the texts already in setup_ stay in
    // use.
    if (!language.empty()) {
        setLanguage(language);
    }
}

void Main::setLanguage(const std::string& language) {
    if (!setup_.loadTexts) {
        return;
    }
    std::optional<Localization> texts = setup_.loadTexts(language);
    if (!texts) {
        // A table that went missing: the game keeps the texts it has.
        engine::Log::warning("no texts for the language \"" + language + "\"");
        return;
    }
    // Reached only with a loaded table, so the preference is not changed to a language whose texts
    // failed to load.
    setup_.texts = std::move(*texts);
    if (setup_.preferences != nullptr) {
        setup_.preferences->setString(LANGUAGE, language);
    }
    // The lookup includes inactive screens, but only those on display get their texts renewed
    // here.
    for (UiRefs* screen : world().findObjectsOfType<UiRefs>(true)) {
        if (screen->isShown()) {
            screen->localizeTexts();
        }
    }
}

void Main::updateSettingsScreen() {
    UiRefsSettings* screen = settingsScreen_.get();
    if (screen == nullptr) {
        return;
    }
    const engine::Preferences* prefs = setup_.preferences;
    // Without player data the sound counts as on.
    screen->IsSoundOn = playerData() == nullptr || playerData()->soundOn;
    screen->MusicVolume = prefs != nullptr ? prefs->getFloat(MUSIC_VOLUME, 1.0f) : 1.0f;
    screen->EffectsVolume = prefs != nullptr ? prefs->getFloat(EFFECTS_VOLUME, 1.0f) : 1.0f;
    // The window option is offered only when there is a function to carry it out.
    screen->ShowDisplay = static_cast<bool>(setup_.setFullscreen);
    screen->Fullscreen = prefs != nullptr && prefs->getInt(FULLSCREEN, 0) != 0;
}

void Main::openLink(const std::string& url) {
    if (url.empty()) {
        ShowShortMessage(Localize("linkNotConfigured"), 4.0f, true);
        return;
    }
    // A missing opener and one that reports failure end the same way: the address itself is shown,
    // for 8 seconds so it can be read.
    if (!setup_.openUrl || !setup_.openUrl(url)) {
        // No browser (a kiosk, a bare machine): the player can still go there by hand.
        ShowShortMessage(formatText(Localize("linkNotOpened"), {url}), 8.0f, false);
    }
}

bool Main::handleSettingsScreenPress(std::string_view name) {
    UiRefsSettings* screen = settingsScreen_.get();
    if (name == "SettingsBtn") {
        if (screen == nullptr) {
            return false;
        }
        // Fills the fields before the screen appears, since they may be out of date from the last
        // visit.
        updateSettingsScreen();
        if (screens_.mainMenu) {
            screens_.mainMenu->setIsShown(false);
        }
        screen->setIsShown(true);
        return true;
    }
    if (screen == nullptr || !screen->isShown()) {
        return false;
    }
    engine::Preferences* prefs = setup_.preferences;
    if (name == "SoundBtn") {
        // As on the main menu.
        handleMenuButtonPress(name);
    } else if (name == UiRefsSettings::BACK_BUTTON) {
        screen->setIsShown(false);
        if (screens_.mainMenu) {
            screens_.mainMenu->setIsShown(true);
        }
    } else if (name == "MusicVolumeMinusBtn" || name == "MusicVolumePlusBtn" ||
               name == "EffectsVolumeMinusBtn" || name == "EffectsVolumePlusBtn") {
        // The name carries both choices: "EffectsVolumeMinusBtn" gives music = false and a step of
        // -0.1.
        const bool music = name.starts_with("Music");
        const float step =
            name.find("Minus") != std::string_view::npos ? -VOLUME_STEP : VOLUME_STEP;
        // Both volumes are taken along though only one changes, because SetPlayerVolumes takes the
        // pair.
        float musicVolume = screen->MusicVolume;
        float effectsVolume = screen->EffectsVolume;
        (music ? musicVolume : effectsVolume) = stepped(music ? musicVolume : effectsVolume, step);
        if (prefs != nullptr) {
            prefs->setFloat(MUSIC_VOLUME, musicVolume);
            prefs->setFloat(EFFECTS_VOLUME, effectsVolume);
        }
        if (sounds_) {
            sounds_->SetPlayerVolumes(musicVolume, effectsVolume);
        }
    } else if (name == "FullscreenBtn") {
        const bool fullscreen = !screen->Fullscreen;
        if (prefs != nullptr) {
            prefs->setInt(FULLSCREEN, fullscreen ? 1 : 0);
        }
        if (setup_.setFullscreen) {
            setup_.setFullscreen(fullscreen);
        }
    } else if (name == "LanguageBtn") {
        const std::string current =
            prefs != nullptr ? prefs->getString(LANGUAGE, LANGUAGES[0]) : std::string(LANGUAGES[0]);
        auto it = std::find(LANGUAGES.begin(), LANGUAGES.end(), current);
        // Steps to the next table and wraps around: "en" at 0 leads to 1, "de" at 1 leads to 2 % 2
        // = 0. A stored language that is not in the list starts over at "en".
        const size_t next =
            it == LANGUAGES.end() ? 0 : (it - LANGUAGES.begin() + 1) % LANGUAGES.size();
        setLanguage(std::string(LANGUAGES[next]));
    } else if (name == "BehindTheScenesBtn") {
        if (PlayerData* data = playerData()) {
            // Marked and saved when the dialog is requested, whatever the player then answers.
            data->hintBehindTheScenesShown = true;
            savePlayerData();
        }
        ScheduleNewDialog("BehindTheScenes", true, Localize("behindTheScenesDialogText"),
                          Localize("watchOnYoutube"), Localize("maybeLater"), "", true, 2.0f);
    } else {
        return false;
    }
    // Runs after every handled press, so the labels and the next step start from the stored
    // values.
    updateSettingsScreen();
    return true;
}

// Handles the buttons that lead out of the game, and only while the settings screen is shown. A
// name it does not know returns false for other handlers.
bool Main::handleSettingsScreenRelease(std::string_view name) {
    UiRefsSettings* screen = settingsScreen_.get();
    if (screen == nullptr || !screen->isShown()) {
        return false;
    }
    const ConfigSettings& links = setup_.settings;
    if (name == "WhatsAppBtn" || name == "TwitterBtn") {
        const bool whatsApp = name == "WhatsAppBtn";
        // The share link is put into the translated text first; shareUrl then joins that text with
        // the address of the chosen service.
        const std::string text =
            formatText(Localize(whatsApp ? "WhatsApp_Text" : "Twitter_Text"), {links.SHARE_LINK});
        openLink(shareUrl(whatsApp ? links.SHARE_WHATS_APP : links.TWITTER_INTENT_URL, text));
    } else if (name == "OpenYoutubeBtn") {
        openLink(links.YOUTUBE_URL);
    } else if (name == "NewsletterHomepageBtn") {
        openLink(links.WEBSITE_URL);
    } else if (name == "NewsletterBlogWithDetailsBtn") {
        openLink(links.BLOG_URL);
    } else if (name == "PrivacyOptOutBtn") {
        openLink(links.PRIVACY_OPT_OUT_URL);
    } else {
        return false;
    }
    return true;
}

}  // namespace Trelvex
