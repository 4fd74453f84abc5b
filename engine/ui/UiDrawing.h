#pragma once

namespace engine {

class Painter;
class World;

// Draws every root canvas of the world over what is already drawn, in canvas order, each
// tree parents first. Tells each canvas the output size first.
void drawCanvases(const World& world, Painter& painter);

}  // namespace engine
