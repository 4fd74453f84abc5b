/*
 * Stores named files in one folder so that a reader finds either the old content or the new, not a
 * half-written mix. Both write() and writeFileAtomically() go through atomicWrite(), which fills a
 * temporary file, flushes it, renames it over the target and then flushes the folder. The optional
 * fault callback is asked at the stages of that path and can make one fail.
 */
#include "engine/platform/FileStorage.h"
#include "engine/platform/Persistence.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string errnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// The temporary file sits beside its target because rename() can't cross file systems. Process id
// and counter keep concurrent writers apart: "a.sav" in process 42 first becomes ".a.sav.tmp42-0".
std::filesystem::path tempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    return path.parent_path() / name;
}

bool atomicWrite(const std::filesystem::path& path, std::string_view content, std::string& error,
                 const std::function<bool(FileStorage::Stage)>& fail, bool flush = true) {
    using Stage = FileStorage::Stage;
    const auto temp = tempPathFor(path);
    int fd =
        fail && fail(Stage::Open) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = errnoText("cannot create", temp);
        return false;
    }
    // Callers build the text before this runs, so errno is still that of the failed call and not
    // of close() or unlink().
    auto abandon = [&](std::string text) {
        error = std::move(text);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    size_t written = 0;
    // write() may take less than asked: if 4 of 10 bytes go out, the next round sends 6 from
    // offset 4. Empty content skips the loop and leaves an empty file.
    while (written < content.size()) {
        if (fail && fail(Stage::Write)) {
            errno = ENOSPC;
            return abandon(errnoText("cannot write", temp));
        }
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon(errnoText("cannot write", temp));
        }
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete content.
    if ((fail && fail(Stage::Sync)) || (flush && ::fsync(fd) != 0)) {
        if (errno == 0) {
            errno = EIO;
        }
        return abandon(errnoText("cannot flush", temp));
    }
    // abandon() isn't used from here on, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = errnoText("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if ((fail && fail(Stage::Rename)) || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errnoText("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is in place; a failed folder flush only weakens durability, so it is
    // reported but the write counts as done.
    if ((fail && fail(Stage::SyncFolder)) || (flush && !persistFolder(path.parent_path()))) {
        error = "cannot flush folder " + path.parent_path().string();
    }
    return true;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FileStorage::pathOf(std::string_view name) const {
    return folder_ / std::filesystem::path(std::string(name));
}

bool FileStorage::exists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> FileStorage::read(std::string_view name) const {
    const auto path = pathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = errnoText("cannot open", path);
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on `out`, not on `in`, so it comes back as an empty string
    // and not as an error.
    if (in.bad()) {
        error_ = errnoText("cannot read", path);
        return std::nullopt;
    }
    return std::move(out).str();
}

// May return true with error_ set, when the folder flush alone failed. A folder that can't be
// created shows up as a failure to create the temporary file.
bool FileStorage::write(std::string_view name, std::string_view content) {
    error_.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    return atomicWrite(pathOf(name), content, error_, faults_, !throwaway_);
}

bool FileStorage::remove(std::string_view name) {
    std::error_code ec;
    bool removed = std::filesystem::remove(pathOf(name), ec);
    if (removed) {
        // Flushing the folder makes the deletion itself last through a crash.
        persistFolder(folder_);
    }
    return removed;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error) {
    std::string text;
    // The empty callback means no injected faults, and flushing stays on by default. The parent
    // folder must already exist.
    bool ok = atomicWrite(path, content, text, {});
    if (error) {
        *error = text;
    }
    return ok;
}

}  // namespace engine
