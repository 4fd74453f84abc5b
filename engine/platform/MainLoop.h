#pragma once
// How the program's frames are driven, chosen when the program is built: the desktop runs a
// loop of its own; a browser owns the loop and calls back once per animation frame, so there
// the call never returns and everything made before it must stay alive (it does: the
// function's caller is never unwound).
#include <cstdint>
#include <functional>

namespace engine {

class FrameLoop;

// Runs frames until quit or until maxFrames have run (< 0: no limit), then `finish`, whose
// value is the program's exit code. On the desktop the code is returned; in a browser it is
// handed to the page (Module.onGameExit) and this function does not return.
int runMainLoop(FrameLoop& loop, int64_t maxFrames, std::function<int()> finish);

// Whether the player can end the program from within: on the desktop; a browser tab whose
// frames stopped would only show the last picture until reloaded.
bool playerCanQuit();

}  // namespace engine
