/*
 * Gives the data tests a recording dialog sink, a self-removing folder and a bundle that wires
 * real storage to both. SaveFolder's members are built in declaration order, each from the ones
 * above it, and destroyed in reverse, so the folder is deleted last. restart() replaces only the
 * preferences and the saves; the files on disk and the dialog requests so far carry over.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/data/DataDialogs.h"
#include "game/data/SaveFiles.h"

namespace Trelvex::testing {

// Keeps every dialog request, in order, as "fatal:<message>" or "alert:<key>|<args>|<button>".
class RecordedDialogs final : public IDataDialogs {
public:
    std::vector<std::string> requests;

    void ScheduleFatalErrorDialog(const std::string& errorMsg) override {
        requests.push_back("fatal:" + errorMsg);
    }
    void ScheduleAlertDialog(const std::string& textKey, const std::vector<std::string>& args,
                             const std::string& buttonKey) override {
        std::string joined;
        for (const auto& a : args) {
            joined += (joined.empty() ? "" : ",") + a;
        }
        requests.push_back("alert:" + textKey + "|" + joined + "|" + buttonKey);
    }
    bool hasFatalStartingWith(const std::string& prefix) const {
        for (const auto& r : requests) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (r.rfind("fatal:" + prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
};

// A unique, empty folder per test, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // There is no current test outside a running one, so create a TempFolder only in a test or
        // its fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            // Parameterised tests have a slash in their names, which would otherwise make nested
            // folders.
            if (c == '/') {
                c = '_';
            }
        }
        path = std::filesystem::temp_directory_path() /
               ("trelvex-data-" + std::to_string(::getpid()) + "-" + name);
        // The process id keeps parallel runs apart, but ids are reused, so leftovers may exist.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The error code versions keep the destructor from throwing. Owner rights come back first,
        // because a folder left read-only by a test could not be emptied.
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
};

// The real file storage and preferences of one data folder, as the game wires them.
struct SaveFolder {
    static constexpr const char* VERSION = "50.1.0";
    TempFolder folder;
    engine::FileStorage files{folder.path};
    std::unique_ptr<engine::Preferences> preferences = std::make_unique<engine::Preferences>(files);
    RecordedDialogs dialogs;
    std::unique_ptr<SaveFiles> saves =
        std::make_unique<SaveFiles>(files, *preferences, dialogs, VERSION);

    // A new start of the game on the same folder (preferences read again from disk).
    void restart(std::string version = VERSION) {
        // The saves were built on the old preferences and must go first. References taken from
        // either pointer before a restart are no longer valid.
        saves.reset();
        preferences = std::make_unique<engine::Preferences>(files);
        saves = std::make_unique<SaveFiles>(files, *preferences, dialogs, std::move(version));
    }
    // The marker keeps a missing file distinct from an empty one.
    std::string read(std::string_view name) const { return files.read(name).value_or("<missing>"); }
};

}  // namespace Trelvex::testing
