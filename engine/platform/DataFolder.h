#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The per-user folder for saves and preferences: the override when one is given
// (--data-dir), otherwise SDL's preference path for the application. Created when missing.
std::filesystem::path resolveDataFolder(const std::string& overrideFolder);

// Why the folder cannot hold the saves (not a folder, cannot be created, cannot be written),
// or nothing when it can. Leaves no file behind.
std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder);

// A fresh, empty folder of its own under the system's temporary folder, for runs that must
// not touch the player's saves. `inMemory` puts it in memory where the system offers a
// folder for that (/dev/shm): for tools that make and drop many of them.
std::filesystem::path makeTemporaryDataFolder(const std::string& prefix, bool inMemory = false);

}  // namespace engine
