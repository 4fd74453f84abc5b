#pragma once

namespace engine {
class GameObject;
}

namespace Trelvex {

// Dresses a loaded level for the eye from what its file already says: each terrain gets its
// riding surface drawn (TrackSurface) in tones of its own fill and edge, the sky becomes a
// gradient over far silhouettes, the hills move at their own pace (DepthLayer), props pass
// behind and now and then in front of the bike, and checkpoint flags stand taller than the
// rider. Nothing it adds collides or moves anything; the ride is the same with or without it.
void dressLevel(engine::GameObject& level);

}  // namespace Trelvex
