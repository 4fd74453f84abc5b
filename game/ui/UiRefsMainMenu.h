#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
}

namespace Trelvex {

// The main menu: the career and crazy-level entries, the sound switch and quit, and the
// entries of features that open with progress or come with later parts of the game (bike
// store, events, driver account, support, newsletter, controls, rewarded adverts, behind the
// scenes, sharing). Each entry shows only while its field says so, so no button is dead.
// Buttons report by name: "SingleplayerBtn", "CrazyLevelsBtn", "EventsBtn", "StoreBikesBtn",
// "SoundBtn", "QuitGameBtn", "MainMenuManageAccountBtn", "BugReportBtn", "NewsletterBtn",
// "ControlsBtn", "RewardedVideoBtn", "BehindTheScenesBtn", "WhatsAppBtn", "TwitterBtn".
class UiRefsMainMenu final : public UiRefs {
public:
    // --- fields set by the controller ---
    bool ShowCrazyLevels = false;
    bool ShowEvents = false;
    bool ShowBikeShop = false;
    bool IsSoundOn = true;
    int TotalUnlockedLevels = 0;
    bool ShowRewardedVideoAds = false;
    std::string PlayerName;
    bool ShowPlayerProfile = false;
    bool ShowBugReportBtn = false;
    bool ShowBehindTheScenesNewHint = false;
    bool ShowFacebookConnect = false;
    bool ConntectedToFacebook = false;
    bool ShowSocialBtns = false;
    bool ShowFacebookLoginNewHint = false;
    std::optional<int> BikeNr;
    bool Pre50User = false;
    // A feature just opened: its entry is highlighted until the player has seen it.
    bool ShowBikeShopIntro = false;
    bool ShowCrazyLevelsIntro = false;
    bool ShowEventsIntro = false;
    // Entries whose screens come later; hidden until then.
    bool ShowControlsBtn = false;
    bool ShowNewsletterBtn = false;
    bool ShowBehindTheScenesBtn = false;
    // The developers' panel ("DebugBtn"); only debug builds set it.
    bool ShowDebugBtn = false;
    // Quit ("QuitGameBtn"); not where the game cannot end itself.
    bool ShowQuitBtn = true;

    // Called each time the menu is shown after being hidden.
    std::function<void()> OnMainMenuShown;

    // --- parts of the layout ---
    engine::Handle<engine::GameObject> CrazyLevelsBtn, EventsBtn, StoreBikesBtn, RewardedVideoBtn,
        MainMenuManageAccountBtn, BugReportBtn, NewsletterBtn, ControlsBtn, BehindTheScenesBtn,
        SocialBtns, DebugBtn, QuitGameBtn;
    engine::Handle<engine::GameObject> SoundOnIcon, SoundOffIcon;
    engine::Handle<engine::GameObject> BehindTheScenesNewHint, BikeShopIntroMark,
        CrazyLevelsIntroMark, EventsIntroMark;
    engine::Handle<engine::Label> PlayerNameLbl;

    // Turns the fields into what is shown (every frame while shown).
    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
};

}  // namespace Trelvex
