#include "game/ui/UiRefsSettings.h"

#include <cmath>

#include "game/ui/ScreenParts.h"

namespace Trelvex {

std::string volumeText(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + " %";
}

void UiRefsSettings::refresh() {
    writeText(SoundLbl, text(IsSoundOn ? "settingsOn" : "settingsOff"));
    writeText(MusicLbl, volumeText(MusicVolume));
    writeText(EffectsLbl, volumeText(EffectsVolume));
    showPart(DisplayRow, ShowDisplay);
    writeText(DisplayLbl, text(Fullscreen ? "settingsFullscreen" : "settingsWindow"));
    // In the language it names, so that a player can find their own.
    writeText(LanguageLbl, text("languageName"));
}

void UiRefsSettings::OnShowMe() {
    UiRefs::OnShowMe();
    refresh();
}

}  // namespace Trelvex
