/*
 * Turns linear progress into eased progress with quadratic curves, clamping the input first.
 */
#pragma once
// Easing curves: t in [0, 1] to eased progress, 0 -> 0 and 1 -> 1.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

constexpr float evaluateEase(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5, where both give 0.5; t = 0.75 gives -1 + 2.5 * 0.75 = 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    }
    return t;
}

}  // namespace engine
