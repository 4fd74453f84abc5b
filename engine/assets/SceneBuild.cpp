/*
 * Finds objects and components by their paths among the roots of the file being built, and runs
 * the lookups that were deferred until those roots exist. Failures leave as a SceneError naming
 * the file and the JSON path.
 */
#include "engine/assets/SceneBuild.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneError.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SceneBuild::resolveReferences() {
    // A reference may not add more, but be safe about growth while running.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call, because a push into deferred_ during it could reallocate the
        // list and destroy the function while it runs.
        auto resolve = std::move(deferred_[i]);
        resolve();
    }
    deferred_.clear();
}

GameObject* SceneBuild::findObject(std::string_view path) const {
    if (path.empty() || path.front() != '/') {
        return nullptr;
    }
    path.remove_prefix(1);
    // "/Bike/BackWheel" splits into the root name "Bike" and the rest "BackWheel". With no second
    // slash, substr takes the whole text as the root name.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        // The first root with the name decides; a later one of the same name isn't searched, even
        // if this finds nothing.
        return root->find(path.substr(slash + 1));
    }
    return nullptr;
}

Component* SceneBuild::findComponent(std::string_view reference, std::string& error) const {
    const std::size_t colon = reference.find(':');
    const std::string_view path = reference.substr(0, colon);
    GameObject* object = findObject(path);
    if (object == nullptr) {
        error = "no object at \"" + std::string(path) + "\" in this file";
        return nullptr;
    }
    // "/Bike:WheelJoint2D:1" means the second WheelJoint2D on the object, as the index starts at
    // 0. Without an index the first match is meant.
    std::string_view typeName;
    std::size_t index = 0;
    if (colon != std::string_view::npos) {
        std::string_view rest = reference.substr(colon + 1);
        const std::size_t second = rest.find(':');
        typeName = rest.substr(0, second);
        if (second != std::string_view::npos) {
            const std::string digits(rest.substr(second + 1));
            // Checked first because stoul throws on an empty text and would accept a sign or
            // trailing letters.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
                error = "component index \"" + digits + "\" is not a number";
                return nullptr;
            }
            index = static_cast<std::size_t>(std::stoul(digits));
        }
    }
    std::size_t seen = 0;
    for (const auto& c : object->components()) {
        if (!typeName.empty() && registry_->nameOf(*c) != typeName) {
            continue;
        }
        // Counts only components that passed the type test above; an empty type name lets them all
        // count.
        if (seen++ == index) {
            return c.get();
        }
    }
    error = "no component " + (typeName.empty() ? std::string("#") : std::string(typeName)) +
            " number " + std::to_string(index) + " on \"" + std::string(path) + "\"";
    return nullptr;
}

void SceneBuild::fail(const std::string& jsonPath, const std::string& message) const {
    throw SceneError(file_, jsonPath, message);
}

}  // namespace engine
