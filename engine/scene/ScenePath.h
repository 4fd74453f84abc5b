#pragma once
// Object paths ("Canvas/Dialog/OkBtn") as the World and GameObject look them up.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// "a/b/c" into its parts; empty parts are kept so that "a//b" matches nothing.
std::vector<std::string_view> splitScenePath(std::string_view path);

// The descendant of `from` reached by parts[index..], trying every child of a repeated name;
// the object found must be active in the hierarchy unless includeInactive.
GameObject* matchScenePath(GameObject& from, const std::vector<std::string_view>& parts,
                           std::size_t index, bool includeInactive);

}  // namespace engine
