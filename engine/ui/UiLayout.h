#pragma once

namespace engine {

class Canvas;

// Brings a canvas tree up to date for its current screen size: portrait placements switched
// on or off, then every layout group arranged, innermost first so that groups holding groups
// see their children's final sizes. Drawing calls this each frame; a check of the layout can
// call it after choosing a screen size.
void layoutCanvas(Canvas& canvas);

}  // namespace engine
