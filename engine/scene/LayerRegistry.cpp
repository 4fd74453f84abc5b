/*
 * Maps layer names to indices through a fixed array in which an empty string marks a free slot.
 * Both ways of defining a layer check for the name first, so one name never gets two indices and a
 * lookup has at most one match.
 */
#include "engine/scene/LayerRegistry.h"

namespace engine {

LayerRegistry::LayerRegistry() {
    names_[0] = "Default";
}

int LayerRegistry::define(std::string_view name) {
    if (name.empty())
        return -1;
    int existing = indexOf(name);
    if (existing >= 0)
        return existing;
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

bool LayerRegistry::defineAt(int index, std::string_view name) {
    if (index < 0 || index >= kMaxLayers || name.empty())
        return false;
    if (!names_[index].empty())
        return names_[index] == name;
    // The slot is free, but the name already belongs to another index.
    if (indexOf(name) >= 0)
        return false;
    names_[index] = std::string(name);
    return true;
}

int LayerRegistry::indexOf(std::string_view name) const {
    if (name.empty())
        return -1;
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names_[i] == name)
            return i;
    }
    return -1;
}

const std::string& LayerRegistry::nameOf(int index) const {
    static const std::string empty;
    if (index < 0 || index >= kMaxLayers)
        return empty;
    return names_[index];
}

uint32_t LayerRegistry::mask(std::initializer_list<std::string_view> names) const {
    uint32_t m = 0;
    // An unknown name gives index -1, which bit() turns into 0. Names at indices 0 and 3 give 1 |
    // 8 = 9.
    for (auto n : names) m |= bit(indexOf(n));
    return m;
}

}  // namespace engine
