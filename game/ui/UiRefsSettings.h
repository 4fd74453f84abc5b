#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
}

namespace Trelvex {

// The settings: sound on or off ("SoundBtn", as on the main menu), the music and effects
// volumes ("MusicVolumeMinusBtn", "MusicVolumePlusBtn", "EffectsVolumeMinusBtn",
// "EffectsVolumePlusBtn"), full screen or window on the desktop ("FullscreenBtn"), the
// language ("LanguageBtn" goes to the next one), and the links ("OpenYoutubeBtn",
// "NewsletterHomepageBtn", "NewsletterBlogWithDetailsBtn", "PrivacyOptOutBtn",
// "BehindTheScenesBtn", "WhatsAppBtn", "TwitterBtn"). "SettingsBackBtn" leaves.
class UiRefsSettings final : public UiRefs {
public:
    static constexpr std::string_view BACK_BUTTON = "SettingsBackBtn";

    UiRefsSettings() { backButtonName = BACK_BUTTON; }

    // --- fields set by the controller ---
    bool IsSoundOn = true;
    float MusicVolume = 1.0f;
    float EffectsVolume = 1.0f;
    // There is a window to switch (the desktop).
    bool ShowDisplay = false;
    bool Fullscreen = false;

    // --- parts of the layout ---
    engine::Handle<engine::Label> SoundLbl, MusicLbl, EffectsLbl, DisplayLbl, LanguageLbl;
    engine::Handle<engine::GameObject> DisplayRow;

    void refresh();
    void LateUpdate() override {
        if (isShown()) {
            refresh();
        }
    }

protected:
    void OnShowMe() override;
};

// "70 %": a volume of 0 to 1 in whole percent.
std::string volumeText(float volume);

}  // namespace Trelvex
