/*
 * Tries the places for the content folder in turn, and accepts a candidate only if it holds a
 * levels folder.
 */
#include "AssetsFolder.h"

#include <cstdlib>

namespace Trelvex {

std::filesystem::path assetsFolder() {
    if (const char* dir = std::getenv("TRELVEX_ASSETS_DIR"); dir && *dir) {
        return dir;
    }
    for (const std::filesystem::path& candidate :
         {std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets", std::filesystem::path("assets")}) {
        // With an error code the check reports false for a missing or unreadable folder instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(candidate / "levels", ec)) {
            return candidate;
        }
    }
    return "assets";
}

}  // namespace Trelvex
