// The game as a benchmark starts it: a returning player (terms accepted, so no dialog covers
// what is measured) in a data folder of its own, with the English texts.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameWorld.h"
#include "game/util/Localize.h"

namespace bench {

struct ReturningPlayer {
    std::filesystem::path folder = engine::makeTemporaryDataFolder("trelvex-bench");
    engine::FileStorage files{folder};
    engine::Preferences preferences{files};

    ReturningPlayer() { preferences.setInt("terms-accepted", 1); }

    // Fixed 60 Hz frames; `renderer` may be null for a game that draws nothing.
    Trelvex::GameWorldSetup setup(engine::IRenderer* renderer = nullptr) {
        Trelvex::GameWorldSetup s;
        s.contentFolder = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
        s.frameLength = 1.0 / 60.0;
        s.renderer = renderer;
        s.main.storage = &files;
        s.main.preferences = &preferences;
        std::string error;
        if (auto texts =
                Trelvex::Localization::loadFile(s.contentFolder / "loc" / "en.json", &error)) {
            s.main.texts = std::move(*texts);
        }
        return s;
    }
};

}  // namespace bench
