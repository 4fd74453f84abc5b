/*
 * Cuts a slash-separated path into views of the caller's string, then walks down child by child to
 * the object they name. The views copy nothing, so the path text must outlive them.
 */
#include "engine/scene/ScenePath.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::vector<std::string_view> splitScenePath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            // A trailing slash gives an empty last part: "a/" becomes "a" and "".
            parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

GameObject* matchScenePath(GameObject& from, const std::vector<std::string_view>& parts,
                           std::size_t index, bool includeInactive) {
    // No parts left, so `from` is the match; inactive objects on the way here were not tested.
    if (index == parts.size()) {
        return includeInactive || from.activeInHierarchy() ? &from : nullptr;
    }
    for (const auto& c : from.children()) {
        if (c->name() != parts[index])
            continue;
        if (GameObject* found = matchScenePath(*c, parts, index + 1, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
