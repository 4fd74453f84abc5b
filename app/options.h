#pragma once
// The command line of the game. Parsing is kept apart from main() so that tools and tests
// can build the same options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Trelvex {

struct AppOptions {
    bool headless = false;   // no window; SDL's dummy video driver
    int64_t frames = -1;     // run this many frames, then quit; < 0: until closed
    std::string screenshot;  // write a PNG of the last frame here
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool noSound = false;
    bool fixedFrames = false;      // 1/60 s frames in a window too (scripted checks in a browser)
    std::string dataDir;           // empty: the per-user folder
    std::optional<uint64_t> seed;  // random seed; none: from the clock
    std::string ride;              // developer ride on this scene; empty: the game
    std::string level;             // developer entry: start straight at this level id
    std::string inputScript;       // a scripted timeline of input (docs/audio-input.md)
};

struct ParsedOptions {
    AppOptions options;
    // Set when the program should end right away (help shown: 0, bad arguments: non-zero).
    std::optional<int> exitCode;
};

// The smallest window the screens are laid out for.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;

// Prints help and errors to stdout/stderr as CLI11 does.
ParsedOptions parseAppOptions(int argc, const char* const* argv);
ParsedOptions parseAppOptions(const std::vector<std::string>& args);  // args without argv[0]

}  // namespace Trelvex
