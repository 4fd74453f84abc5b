#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/LayerRegistry.h"

namespace engine {

// A set of layers as bits; bit i is the layer with index i (names live in the LayerRegistry).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFu;

// Which pairs of the 16 layers collide (and meet as triggers). Every pair collides until told
// otherwise.
class CollisionMatrix final {
public:
    static constexpr int kMaxLayers = LayerRegistry::kMaxLayers;

    CollisionMatrix() { rows_.fill(0xFFFFu); }

    bool collides(int a, int b) const {
        return valid(a) && valid(b) && ((rows_[index(a)] >> b) & 1u) != 0;
    }
    void setCollides(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) {
            return;
        }
        set(rows_[index(a)], b, collide);
        set(rows_[index(b)], a, collide);
        ++revision_;
    }
    // The layers that `layer` collides with.
    LayerMask mask(int layer) const { return valid(layer) ? rows_[index(layer)] : 0u; }
    // Bumped on every change so the world knows to refilter its fixtures.
    std::uint32_t revision() const { return revision_; }

private:
    static bool valid(int layer) { return layer >= 0 && layer < kMaxLayers; }
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer); }
    static void set(std::uint16_t& row, int bit, bool on) {
        const auto b = static_cast<std::uint16_t>(1u << bit);
        row = static_cast<std::uint16_t>(on ? (row | b) : (row & ~b));
    }

    std::array<std::uint16_t, kMaxLayers> rows_{};
    std::uint32_t revision_ = 0;
};

}  // namespace engine
