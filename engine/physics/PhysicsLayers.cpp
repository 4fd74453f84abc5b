/*
 * Keeps a small registry of layer names and a 16-row bit matrix that says which layers collide.
 * Names take indices in order of first registration and there is no removal, so an index or mask
 * stays valid once handed out. The matrix is kept symmetric because its one writer after
 * construction updates both rows and bumps the revision.
 */
#include "engine/physics/PhysicsLayers.h"

namespace engine {

namespace {
bool validIndex(int index) {
    return index >= 0 && index < PhysicsLayers::kMaxLayers;
}
}  // namespace

PhysicsLayers::PhysicsLayers() {
    matrix_.fill(0xFFFFu);
    add("Default");
}

// A repeated name returns its existing index before the capacity check, so asking for a known
// layer works even when the registry is full.
int PhysicsLayers::add(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    if (const int existing = indexOf(name); existing >= 0) {
        return existing;
    }
    if (count_ >= kMaxLayers) {
        return -1;
    }
    names_[static_cast<std::size_t>(count_)] = std::string(name);
    return count_++;
}

int PhysicsLayers::indexOf(std::string_view name) const {
    for (int i = 0; i < count_; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& PhysicsLayers::name(int index) const {
    static const std::string kNone;
    return validIndex(index) ? names_[static_cast<std::size_t>(index)] : kNone;
}

LayerMask PhysicsLayers::maskOf(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (const std::string_view name : names) {
        if (const int index = indexOf(name); index >= 0) {
            mask |= LayerMask{1} << index;
        }
    }
    return mask;
}

bool PhysicsLayers::collides(int a, int b) const {
    if (!validIndex(a) || !validIndex(b)) {
        return false;
    }
    return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Indices need only be in range, not named yet. With all pairs on, turning off 1 and 3 takes bit 3
// from row 1 (0xFFF7) and bit 1 from row 3 (0xFFFD).
void PhysicsLayers::setCollides(int a, int b, bool collide) {
    if (!validIndex(a) || !validIndex(b)) {
        return;
    }
    const auto bitA = static_cast<std::uint16_t>(1u << a);
    const auto bitB = static_cast<std::uint16_t>(1u << b);
    auto& rowA = matrix_[static_cast<std::size_t>(a)];
    auto& rowB = matrix_[static_cast<std::size_t>(b)];
    if (collide) {
        rowA = static_cast<std::uint16_t>(rowA | bitB);
        rowB = static_cast<std::uint16_t>(rowB | bitA);
    } else {
        rowA = static_cast<std::uint16_t>(rowA & ~bitB);
        rowB = static_cast<std::uint16_t>(rowB & ~bitA);
    }
    ++revision_;
}

LayerMask PhysicsLayers::collisionMask(int layer) const {
    return validIndex(layer) ? matrix_[static_cast<std::size_t>(layer)] : 0u;
}

}  // namespace engine
