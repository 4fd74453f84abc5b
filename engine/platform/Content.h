#pragma once
// Whether every content file is in place. The desktop has them all from the start; a browser
// fetches the bulky ones (the levels) after the first frame, so that the game shows at once,
// and a load that needs them waits until this says so.
namespace engine {

bool allContentArrived();

}  // namespace engine
