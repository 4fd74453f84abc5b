// "savegame.dat" as the loader reads it: parse, then what the start-up does with the result
// (upgrade, linking of recordings, catalogue merge, day count). Whatever parses must write
// and read back to the same data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/data/SaveUpgrade.h"
#include "game/util/Utils.h"

namespace {

class NoDialogs final : public Trelvex::IDataDialogs {
public:
    void ScheduleFatalErrorDialog(const std::string&) override {}
    void ScheduleAlertDialog(const std::string&, const std::vector<std::string>&,
                             const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace Trelvex;
    engine::Log::setEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    PlayerData data;
    try {
        data = parsePlayerData(text);
    } catch (const std::exception&) {
        return 0;  // reported as a load error
    }
    const std::string saved = serializePlayerData(data);
    FUZZ_CHECK(parsePlayerData(saved) == data);
    FUZZ_CHECK(serializePlayerData(parsePlayerData(saved)) == saved);

    NoDialogs dialogs;
    try {
        if (Utils::CompareVersions(data.gameVersion, "50.1.0") < 0) {
            upgradeSaveGame(data, data.gameVersion, "50.1.0", dialogs);
        }
    } catch (const VersionFormatError&) {
        return 0;  // a version that does not parse fails the load
    }
    PlayerDataRecordings steps;
    data.Init(steps);
    Catalogue::mergeLevels(data);
    Catalogue::mergeBikes(data);
    FUZZ_CHECK(data.GetLevel(1, 1, PlayerLevel::Type::Career) != nullptr);
    FUZZ_CHECK(!data.GetBike(1)->l);
    (void)data.collectedStars();
    (void)data.GetLastUnlockedLevel(PlayerLevel::Type::Career);
    (void)data.GetLastUnlockedRegion();
    (void)data.GetUnlockedDecorations();
    if (data.CountDayPlayed({2026, 12, 23})) {
        FUZZ_CHECK(data.daysPlayedInARowMax >= data.dpiar);
    }
    return 0;
}
