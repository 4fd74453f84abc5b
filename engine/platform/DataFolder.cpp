/*
 * Picks, checks and creates the folders that saves are written to. resolveDataFolder() chooses a
 * path and ignores a failure to create it, so dataFolderProblem() is what tells whether the folder
 * is usable. makeTemporaryDataFolder() uses that same check to decide whether the in-memory
 * location will do.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

std::filesystem::path resolveDataFolder(const std::string& overrideFolder) {
    std::filesystem::path folder;
    if (!overrideFolder.empty()) {
        folder = overrideFolder;
    } else if (char* pref = SDL_GetPrefPath("Trelvex", "TrelvexMoto")) {
        // SDL allocates the string and the caller must free it, so the path copies it first.
        folder = pref;
        SDL_free(pref);
    } else {
        folder = std::filesystem::temp_directory_path() / "trelvex-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return "it is not a folder";
    }
    // Also reached when status() itself failed; creating the folder then yields the error text.
    // Missing parents are made too, and the folder stays afterwards.
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return "it cannot be created: " + ec.message();
        }
    }
    // A probe file shows whether saves can be written there (permissions, read-only mounts).
    const std::filesystem::path probe = folder / ".trelvex-write-test";
    // Really creating a file also catches a read-only mount, which permission bits alone wouldn't
    // show.
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (f == nullptr) {
        return std::string("it cannot be written: ") + std::strerror(errno);
    }
    std::fclose(f);
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

std::filesystem::path makeTemporaryDataFolder(const std::string& prefix, bool inMemory) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (inMemory) {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        if (std::filesystem::is_directory(shm, ec) && !dataFolderProblem(shm)) {
            base = shm;
        }
    }
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp() overwrites the X's in place, so it needs a writable, zero-terminated buffer. An
    // empty path tells the caller it failed.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        return {};
    }
    return std::filesystem::path(buffer.data());
}

}  // namespace engine
