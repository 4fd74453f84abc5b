#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files of the application inside one folder (the per-user data folder).
// Every write replaces the file atomically: the new content goes to a temp file that is
// flushed to disk and renamed over the old one, then the folder itself is flushed. A write
// that fails at any point leaves the old file as it was.
class FileStorage final {
public:
    // The stages of a write, for tests that make one of them fail.
    enum class Stage { Open, Write, Sync, Rename, SyncFolder };
    using FaultInjector = std::function<bool(Stage)>;  // true = fail this stage

    explicit FileStorage(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(std::string_view name) const;

    bool exists(std::string_view name) const;
    // The whole file, or nothing when it is missing or unreadable (error() says why).
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the file atomically. On failure returns false, sets error() and leaves the old
    // file untouched.
    bool write(std::string_view name, std::string_view content);
    bool remove(std::string_view name);

    // Text of the last failure of read or write.
    const std::string& error() const { return error_; }

    void setFaultInjectorForTesting(FaultInjector injector) { faults_ = std::move(injector); }

    // For files nobody keeps (a tool's throwaway player, gone when the tool ends): writes are
    // still atomic but are not flushed to disk, which would cost more than the ride they serve.
    void setThrowaway(bool throwaway) { throwaway_ = throwaway; }

private:
    bool fail(Stage stage) const { return faults_ && faults_(stage); }

    std::filesystem::path folder_;
    mutable std::string error_;
    FaultInjector faults_;
    bool throwaway_ = false;
};

// Writes a file atomically anywhere (same guarantees as FileStorage::write).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

}  // namespace engine
