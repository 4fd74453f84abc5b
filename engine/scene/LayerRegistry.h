#pragma once
// Layer names and their indices (0..15). Layer 0 is "Default"; the physics collision matrix
// and cameras refer to layers by index or by a bit mask of indices.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerRegistry final {
public:
    static constexpr int kMaxLayers = 16;

    LayerRegistry();

    // Index of the layer, defining it at the first free index if it is new. -1 when all 16
    // are taken or the name is empty.
    int define(std::string_view name);
    // Defines the name at a fixed index (scene files carry indices). False when the index is
    // out of range or holds another name.
    bool defineAt(int index, std::string_view name);
    // -1 when unknown.
    int indexOf(std::string_view name) const;
    // Empty when the index is free or out of range.
    const std::string& nameOf(int index) const;
    // Bit mask of the named layers; unknown names add nothing.
    uint32_t mask(std::initializer_list<std::string_view> names) const;
    static constexpr uint32_t bit(int index) {
        return index >= 0 && index < kMaxLayers ? (1u << index) : 0u;
    }

private:
    std::array<std::string, kMaxLayers> names_;
};

}  // namespace engine
