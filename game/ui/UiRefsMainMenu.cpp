/*
 * Turns the main menu's fields into visible parts and text. One pass, repeated each late update,
 * maps each flag to its part, so a changed field needs no further call.
 */
#include "game/ui/UiRefsMainMenu.h"

#include "game/ui/ScreenParts.h"

namespace Trelvex {

void UiRefsMainMenu::refresh() {
    showPart(CrazyLevelsBtn, ShowCrazyLevels);
    showPart(EventsBtn, ShowEvents);
    showPart(StoreBikesBtn, ShowBikeShop);
    showPart(RewardedVideoBtn, ShowRewardedVideoAds);
    showPart(MainMenuManageAccountBtn, ShowPlayerProfile);
    showPart(BugReportBtn, ShowBugReportBtn);
    showPart(NewsletterBtn, ShowNewsletterBtn);
    showPart(ControlsBtn, ShowControlsBtn);
    showPart(DebugBtn, ShowDebugBtn);
    showPart(QuitGameBtn, ShowQuitBtn);
    showPart(BehindTheScenesBtn, ShowBehindTheScenesBtn);
    // A hint or intro mark also needs its entry's own flag, so it cannot show for a hidden entry.
    showPart(BehindTheScenesNewHint, ShowBehindTheScenesBtn && ShowBehindTheScenesNewHint);
    showPart(SocialBtns, ShowSocialBtns);
    showPart(SoundOnIcon, IsSoundOn);
    showPart(SoundOffIcon, !IsSoundOn);
    showPart(BikeShopIntroMark, ShowBikeShop && ShowBikeShopIntro);
    showPart(CrazyLevelsIntroMark, ShowCrazyLevels && ShowCrazyLevelsIntro);
    showPart(EventsIntroMark, ShowEvents && ShowEventsIntro);
    writeText(PlayerNameLbl, PlayerName);
}

void UiRefsMainMenu::OnShowMe() {
    // Parts are set before the callback runs; fields it changes show from the next refresh.
    refresh();
    UiRefs::OnShowMe();
    if (OnMainMenuShown) {
        OnMainMenuShown();
    }
}

}  // namespace Trelvex
