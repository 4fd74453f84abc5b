/*
 * Both public overloads go through one helper, which sets up a CLI11 parser, binds its options to
 * the result's fields and runs the parse step it was handed. The window size and the seed land in
 * local variables first, since they need another step before they fit the result. Help and bad
 * arguments end early with an exit code.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace Trelvex {

namespace {

// "1280x720" -> 1280, 720; at least the smallest layout, at most 16384.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    // Both sides need at least one character, so "x720" and "1280x" are refused.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return false;
    try {
        std::size_t usedW = 0;
        std::size_t usedH = 0;
        int w = std::stoi(text.substr(0, x), &usedW);
        int h = std::stoi(text.substr(x + 1), &usedH);
        // stoi stops quietly at the first character that is no digit, so the used lengths are
        // compared: "1280x720p" uses 3 of 4 characters and is refused.
        if (usedW != x || usedH != text.size() - x - 1)
            return false;
        if (w < kMinWindowWidth || h < kMinWindowHeight || w > 16384 || h > 16384)
            return false;
        // Written only after every check, so a refused text leaves the caller's values untouched.
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        // stoi throws when it finds no number or one too large for an int.
        return false;
    }
}

// The parser keeps references to these arguments, so they must live until the parse is over.
void describe(CLI::App& app, AppOptions& o, std::string& window, uint64_t& seed) {
    app.description("Trelvex Moto: a 2D physics motorbike racing game.");
    app.add_flag("--headless", o.headless, "Run without a window (SDL's dummy video driver)");
    app.add_option("--frames", o.frames, "Run N frames, then quit")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) {
                // An empty string tells CLI11 the value is good, other text is the error. "60"
                // passes; "60s", "0" and "abc" all reach the message below.
                try {
                    std::size_t used = 0;
                    const long long n = std::stoll(text, &used);
                    if (used == text.size() && n >= 1) {
                        return std::string{};
                    }
                } catch (const std::exception&) {
                }
                return std::string("expected a whole number of frames, at least 1");
            },
            ""));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE")
        ->type_name("FILE");
    app.add_option("--window", window, "Window size, e.g. 1920x1080")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The numbers are thrown away here: this only checks the text, and run reads it
                // again after the parse.
                int w = 0;
                int h = 0;
                return parseWindowSize(text, w, h)
                           ? std::string{}
                           : "expected WIDTHxHEIGHT, from " + std::to_string(kMinWindowWidth) +
                                 "x" + std::to_string(kMinWindowHeight) + " to 16384x16384";
            },
            ""))
        ->type_name("WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--level", o.level, "Start straight at LEVEL (a level id such as Level-1-1)");
    app.add_option("--ride", o.ride, "Developer ride: the bike on SCENE (a level name or file)")
        ->type_name("SCENE");
    app.add_flag("--no-sound", o.noSound, "Do not open an audio device");
    app.add_flag("--fixed-frames", o.fixedFrames,
                 "Frames of a fixed 1/60 s whatever the clock says, as headless runs have");
    app.add_option("--data-dir", o.dataDir, "Folder for saves and preferences")->type_name("DIR");
    app.add_option("--seed", seed, "Seed for the random numbers")->type_name("N");
    app.add_option("--input-script", o.inputScript,
                   "Feed a scripted timeline of input to the game (docs/audio-input.md)")
        ->type_name("FILE");
}

template <class Parse>
ParsedOptions run(Parse&& parse) {
    ParsedOptions out;
    CLI::App app{"", "trelvex"};
    std::string window;
    uint64_t seed = 0;
    describe(app, out.options, window, seed);
    try {
        parse(app);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error and gives the matching exit code, 0 for help.
        out.exitCode = app.exit(e);
        return out;
    }
    // The validator has already accepted the text, so the result needs no check; without the
    // option the default size stays.
    if (!window.empty()) {
        parseWindowSize(window, out.options.windowWidth, out.options.windowHeight);
    }
    // Counting the option tells an explicit --seed 0 from no seed at all.
    if (app.count("--seed") > 0)
        out.options.seed = seed;
    return out;
}

}  // namespace

ParsedOptions parseAppOptions(int argc, const char* const* argv) {
    return run([&](CLI::App& app) { app.parse(argc, argv); });
}

ParsedOptions parseAppOptions(const std::vector<std::string>& args) {
    return run([&](CLI::App& app) {
        // CLI11 takes the vector in reverse order.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    });
}

}  // namespace Trelvex
