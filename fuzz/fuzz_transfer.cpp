// The support transfer import: a text from outside replaces the player data only when it is
// whole; anything else leaves the data in use untouched. The first byte chooses whether the
// rest is taken as the transfer text itself or as the JSON to encode into one, so the fuzzer
// also reaches the reader behind the Base64 layer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Encoding.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzCheck.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/PlayerDataTransfer.h"

namespace {

class CountingDialogs final : public Trelvex::IDataDialogs {
public:
    int fatal = 0;
    void ScheduleFatalErrorDialog(const std::string&) override { ++fatal; }
    void ScheduleAlertDialog(const std::string&, const std::vector<std::string>&,
                             const std::string&) override {}
};

struct Folder {
    std::filesystem::path path;
    std::unique_ptr<engine::FileStorage> files;
    std::unique_ptr<engine::Preferences> preferences;
    Folder() {
        // Memory-backed when possible: every accepted text is saved.
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        path = base / ("trelvex-fuzz-transfer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        files = std::make_unique<engine::FileStorage>(path);
        preferences = std::make_unique<engine::Preferences>(*files);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace Trelvex;
    engine::Log::setEnabled(false);
    static Folder folder;
    if (size == 0) {
        return 0;
    }
    std::string rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::string text = (bytes[0] & 1) ? rest : engine::base64Encode(rest);

    CountingDialogs dialogs;
    SaveFiles saves(*folder.files, *folder.preferences, dialogs, "50.1.0");
    PlayerData before;
    before.coins = 4242;
    auto current = std::make_unique<PlayerData>(before);
    const PlayerData* original = current.get();
    PlayerDataRecordings steps;
    const bool replaced = SetPlayerDataBase64(text, current, steps, saves);
    if (!replaced) {
        FUZZ_CHECK(current.get() == original);
        FUZZ_CHECK(*current == before);
        FUZZ_CHECK(dialogs.fatal == 1);
    } else {
        FUZZ_CHECK(current != nullptr);
        FUZZ_CHECK(current->GetLevel(1, 1, PlayerLevel::Type::Career) != nullptr);
        // What it exports reads back to the same data.
        auto again = engine::base64Decode(GetPlayerDataBase64(*current));
        FUZZ_CHECK(again &&
                   serializePlayerData(parsePlayerData(*again)) == serializePlayerData(*current));
    }
    return 0;
}
