#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/DataDialogs.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataRecordings.h"

namespace engine {
class FileStorage;
class Preferences;
}  // namespace engine

namespace Trelvex {

class SaveFiles;

// Opens (a developer ride goes where it is asked) and selects the career or crazy level of the
// id; false for an id that names no level of the data.
bool openAndSelectLevel(PlayerData& data, const std::string& levelId);

// The player's data for the developer entry points that ride one level without the menus
// (the ride tool, --level): loaded from the save files of a folder as the start-up does, the
// asked-for level opened and selected, and saved with the recording steps after a ride.
// Without a folder the data lives in memory only.
class RidePlayerData final : public IDataDialogs {
public:
    explicit RidePlayerData(const std::filesystem::path& folder);
    ~RidePlayerData() override;

    PlayerData& data() { return *data_; }
    PlayerDataRecordings& steps() { return *steps_; }
    // Opens and selects the career level of the id; false for an id that names none.
    bool selectLevel(const std::string& levelId);
    void save();

private:
    void ScheduleFatalErrorDialog(const std::string& errorMsg) override;
    void ScheduleAlertDialog(const std::string& textKey, const std::vector<std::string>& args,
                             const std::string& buttonKey) override;

    std::unique_ptr<engine::FileStorage> files_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<SaveFiles> saves_;
    std::unique_ptr<PlayerDataRecordings> steps_;
    std::unique_ptr<PlayerData> data_;
};

}  // namespace Trelvex
