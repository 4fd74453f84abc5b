#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/ComponentSettings.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Component type names (as written in scene files) to factories that add the component to an
// object and read its settings. Engine and game components register themselves here.
class ComponentRegistry final {
public:
    template <class T>
    using Configure = std::function<void(T&, const ComponentSettings&)>;

    struct Entry {
        std::type_index type;
        std::function<Component&(GameObject&)> create;
        std::function<void(Component&, const ComponentSettings&)> configure;
    };

    // A later registration under the same name replaces the earlier one.
    template <class T>
    void add(std::string name, Configure<T> configure = {}) {
        Entry entry{std::type_index(typeid(T)),
                    [](GameObject& object) -> Component& { return object.addComponent<T>(); },
                    [configure = std::move(configure)](Component& c, const ComponentSettings& s) {
                        if (configure) {
                            configure(static_cast<T&>(c), s);
                        }
                    }};
        entries_.insert_or_assign(std::move(name), std::move(entry));
    }

    const Entry* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // The registered name of a component's type; empty when it has none.
    std::string_view nameOf(const Component& component) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

// Rigidbody2D, the colliders and the joints, with their settings.
void registerPhysicsComponents(ComponentRegistry& registry);

struct UiTheme;
// Canvas, RectTransform, Image, Label, Button and the other UI parts, with their settings.
// Icons, colour names and font-size names in layouts resolve through the theme (none: only
// "#RRGGBB" colours and numeric sizes).
void registerUiComponents(ComponentRegistry& registry, std::shared_ptr<const UiTheme> theme);

}  // namespace engine
