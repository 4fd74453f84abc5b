#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Component;
class GameObject;
class SceneBuild;

// The settings of one component in a scene file, read by the component's registered
// configure function. Every getter checks the type and reports a wrong one with the file and
// JSON path; keys nobody read are reported as unknown once configuring is done. References to
// other objects and components are paths inside the same file ("/Bike/BackWheel",
// "/Bike:WheelJoint2D:1") and are handed over once the whole file has been built.
class ComponentSettings final {
public:
    ComponentSettings(const nlohmann::json& object, std::string path, SceneBuild& build);

    bool has(std::string_view key) const;
    // The key is there and holds a text (for settings that take a name or a number).
    bool isString(std::string_view key) const;
    float number(std::string_view key, float fallback) const;
    int integer(std::string_view key, int fallback) const;
    bool boolean(std::string_view key, bool fallback) const;
    std::string string(std::string_view key, std::string fallback) const;
    Vec2 vec2(std::string_view key, Vec2 fallback) const;
    Vec3 vec3(std::string_view key, Vec3 fallback) const;
    std::vector<Vec2> points(std::string_view key, std::vector<Vec2> fallback) const;
    std::vector<float> numbers(std::string_view key, std::vector<float> fallback) const;
    // A list of layer names as a mask; unknown names are an error.
    std::uint32_t layerMask(std::string_view key, std::uint32_t fallback) const;
    // One of the given names; returns its index.
    int choice(std::string_view key, std::initializer_list<std::string_view> names,
               int fallback) const;

    // `assign` gets the object (null for a JSON null) after the file is built.
    void object(std::string_view key, std::function<void(GameObject*)> assign) const;
    void objects(std::string_view key, std::function<void(std::vector<GameObject*>)> assign) const;
    // A component reference; the component must be a T.
    template <class T>
    void component(std::string_view key, std::function<void(T*)> assign) const {
        componentRef(key, [assign = std::move(assign)](Component* c, const std::string& where) {
            if (c == nullptr) {
                assign(nullptr);
                return true;
            }
            T* typed = dynamic_cast<T*>(c);
            if (typed == nullptr) {
                (void)where;
                return false;
            }
            assign(typed);
            return true;
        });
    }

    // Raises a SceneError at the key.
    [[noreturn]] void fail(std::string_view key, const std::string& message) const;
    std::string pathOf(std::string_view key) const;
    // Raises a SceneError for keys no getter asked for.
    void checkAllRead() const;

private:
    const nlohmann::json* find(std::string_view key) const;
    void componentRef(std::string_view key,
                      std::function<bool(Component*, const std::string&)> assign) const;

    const nlohmann::json& object_;
    std::string path_;
    SceneBuild& build_;
    mutable std::set<std::string, std::less<>> read_;
};

}  // namespace engine
