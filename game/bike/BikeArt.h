#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Particles.h"
#include "engine/render/VectorSprite.h"

namespace Trelvex {

// The bikes' and riders' pictures, drawn as vector shapes in the frame's units: eight bodies,
// swing arms, normal and burst wheels, eight helmet heads, a bare head and the limbs.
// Names: "bike-N", "swingarm-N", "wheel-front-N", "wheel-front-popped-N", "wheel-back-N",
// "wheel-back-popped-N", "head-N", the suit of bike N ("torso-N", "upperarm-N", ...),
// "head-nohelmet", "torso", "upperarm", "lowerarm", "upperleg", "lowerleg" (N = 1..8), and
// "bike-picture-N", the whole bike at rest for the store.
std::shared_ptr<const engine::VectorSpriteSheet> bikeArt();

// The sprite of that name as a shared pointer into the sheet, or null.
std::shared_ptr<const engine::VectorSprite> bikeSprite(
    const std::shared_ptr<const engine::VectorSpriteSheet>& sheet, std::string_view name);

// Particle looks by name: "dust", "fastdust", "chargedust", "brakedust", "exhaust", "flame",
// "impact", "sparks". Unknown names give the engine's default.
engine::ParticleSettings particlePreset(std::string_view name);

}  // namespace Trelvex
