// "savegame-initial-data-cache.dat" as the loader reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/data/PlayerDataInitialDataCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace Trelvex;
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    PlayerDataInitialDataCache cache;
    try {
        cache = PlayerDataInitialDataCache::parse(text);
    } catch (const std::exception&) {
        return 0;  // an empty cache is used instead
    }
    const std::string saved = cache.serialize();
    // Compares the second write with the first, not with the input, because accepted input may be
    // spaced or ordered differently from what serialize writes. A failed parse of the saved text
    // escapes the try above and also stops the fuzzer.
    FUZZ_CHECK(PlayerDataInitialDataCache::parse(saved).serialize() == saved);
    (void)cache.GetGlobalHighscoreForLevel("Level-1-1");
    return 0;
}
