#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as bits; bit i is the layer with index i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFu;

// Named layers (at most 16) and which pairs of them collide. Layer 0 is "Default". Every pair
// collides until told otherwise.
class PhysicsLayers final {
public:
    static constexpr int kMaxLayers = 16;

    PhysicsLayers();

    // The index of the named layer, adding it when new; -1 when all 16 are taken or the name is
    // empty.
    int add(std::string_view name);
    // -1 when there is no such layer.
    int indexOf(std::string_view name) const;
    // Empty for an unused index.
    const std::string& name(int index) const;
    int count() const { return count_; }

    // A mask of the named layers; unknown names add nothing.
    LayerMask maskOf(std::initializer_list<std::string_view> names) const;

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);
    // The layers that `layer` collides with, as a mask.
    LayerMask collisionMask(int layer) const;

    // Bumped on every matrix change so the world knows to refilter its fixtures.
    std::uint32_t revision() const { return revision_; }

private:
    std::array<std::string, kMaxLayers> names_;
    std::array<std::uint16_t, kMaxLayers> matrix_{};
    int count_ = 0;
    std::uint32_t revision_ = 0;
};

}  // namespace engine
