#pragma once
#include <filesystem>

namespace Trelvex {

// The folder of the game's content (levels, templates, texts): TRELVEX_ASSETS_DIR when set,
// else the source tree's assets/ (development builds), else ./assets beside the program.
std::filesystem::path assetsFolder();

}  // namespace Trelvex
