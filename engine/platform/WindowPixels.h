#pragma once

namespace engine {

// Whether the window is drawn at the device's own pixels rather than at its layout units. A
// browser lays a page out in CSS pixels, two or three to a device pixel on a phone, and a
// canvas of CSS pixels would be scaled up blurred; the desktop window keeps its size as asked.
bool drawsAtDevicePixels();

// Asks the page around the window for full screen (or out of it) and says whether there is
// such a page. A browser grants full screen only inside a gesture it counts (the end of a
// touch, a click), which the game's frame is not, so the page does it at the next one; the
// desktop switches its window itself (false).
bool pageFullScreen(bool fullscreen);

}  // namespace engine
