#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

// Twice the signed area: positive for counter-clockwise points (y up).
float signedArea2(std::span<const Vec2> polygon);

// Splits a simple polygon (convex or concave, either winding, no holes) into triangles by ear
// clipping. Returns indices into `polygon`, three per triangle, each triangle wound like the
// input. Repeated and collinear points are tolerated. A self-intersecting outline still yields
// triangles covering it roughly, never a hang.
std::vector<uint32_t> triangulatePolygon(std::span<const Vec2> polygon);

}  // namespace engine
