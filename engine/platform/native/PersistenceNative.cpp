/*
 * Flushes the folder's own directory entries with a blocking fsync, so no work is left pending
 * once persistFolder() returns.
 */
#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/Persistence.h"

namespace engine {

bool persistFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool persistencePending() {
    return false;
}

}  // namespace engine
