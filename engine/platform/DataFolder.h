#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The per-user folder for saves and preferences: the override when one is given
// (--data-dir), otherwise SDL's preference path for the application. Created when missing.
std::filesystem::path resolveDataFolder(const std::string& overrideFolder);

}  // namespace engine
