#include "engine/platform/DataFolder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path resolveDataFolder(const std::string& overrideFolder) {
    std::filesystem::path folder;
    if (!overrideFolder.empty()) {
        folder = overrideFolder;
    } else if (char* pref = SDL_GetPrefPath("Trelvex", "TrelvexMoto")) {
        folder = pref;
        SDL_free(pref);
    } else {
        folder = std::filesystem::temp_directory_path() / "trelvex-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace engine
