// trelvex-levelc: compiles level sources (assets/levels/source/*.level, docs/levels.md) into
// the scene files the game loads. A scene is only rewritten when its text changes, so a build
// that compiles every level leaves untouched levels alone.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/platform/FileStorage.h"
#include "tools/levelsource/LevelSource.h"

// Handles the sources in the order given. The exit code is 0 when all went well, 1 when --check
// found stale scenes, and 2 at the first source that fails to compile or scene that can't be
// written; the sources after that one are not handled, while scenes written earlier stay.
int main(int argc, char** argv) {
    CLI::App app{"Compiles level sources into scene files"};
    std::vector<std::string> sources;
    std::string out;
    bool check = false;
    app.add_option("sources", sources, "level source files (.level)")->required();
    app.add_option("--out", out, "folder of the scene files (default: beside the sources' folder)");
    app.add_flag("--check", check, "only report scenes that are not up to date (exit 1)");
    CLI11_PARSE(app, argc, argv);

    int stale = 0;
    for (const std::string& source : sources) {
        const std::filesystem::path file(source);
        std::string id;
        std::string text;
        try {
            text = Trelvex::levelsource::compileLevel(file, &id).dump(1) + "\n";
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 2;
        }
        // Without --out, levels/source/a.level goes two parents up, to levels/.
        const std::filesystem::path folder =
            out.empty() ? file.parent_path().parent_path() : std::filesystem::path(out);
        const std::filesystem::path scene = folder / (id + ".json");
        // A scene that doesn't exist yet reads as empty text, which never equals the compiled text
        // with its final newline, so it counts as changed.
        std::ifstream existing(scene);
        std::stringstream before;
        before << existing.rdbuf();
        if (before.str() == text) {
            continue;
        }
        // Checking goes on after a stale scene, so one run names them all, and nothing is written.
        if (check) {
            std::cerr << scene.string() << " is not compiled from " << source << "\n";
            ++stale;
            continue;
        }
        std::string error;
        if (!engine::writeFileAtomically(scene, text, &error)) {
            std::cerr << scene.string() << ": " << error << "\n";
            return 2;
        }
        std::cout << "trelvex-levelc: " << source << " -> " << scene.string() << "\n";
    }
    return stale == 0 ? 0 : 1;
}
