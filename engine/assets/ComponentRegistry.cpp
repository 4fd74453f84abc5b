/*
 * Maps scene-file names to registered component entries, and a live component back to its name.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string_view ComponentRegistry::nameOf(const Component& component) const {
    // Compares the exact dynamic type; if two names share it, the first in map order wins.
    const std::type_index type(typeid(component));
    for (const auto& [name, entry] : entries_) {
        if (entry.type == type) {
            return name;
        }
    }
    return {};
}

}  // namespace engine
