#pragma once

namespace engine {

// Whether the window is drawn at the device's own pixels rather than at its layout units. A
// browser lays a page out in CSS pixels, two or three to a device pixel on a phone, and a
// canvas of CSS pixels would be scaled up blurred; the desktop window keeps its size as asked.
bool drawsAtDevicePixels();

}  // namespace engine
