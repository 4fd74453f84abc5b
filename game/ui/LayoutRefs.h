#pragma once
#include <string_view>

#include "engine/assets/ComponentSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiRefs.h"

namespace Trelvex::layoutRefs {

// A layout's reference setting (a path in the scene) straight into a screen's handle field.
inline void object(const engine::ComponentSettings& s, std::string_view key,
                   engine::Handle<engine::GameObject>& field) {
    s.object(key, [&field](engine::GameObject* o) { field = o; });
}

template <class T>
void component(const engine::ComponentSettings& s, std::string_view key, engine::Handle<T>& field) {
    s.component<T>(key, [&field](T* c) { field = c; });
}

// What every screen may name: its default selection and the part that slides in.
inline void readScreen(UiRefs& screen, const engine::ComponentSettings& s) {
    object(s, "defaultSelected", screen.defaultSelected);
    component(s, "animatedContent", screen.animatedContent);
}

}  // namespace Trelvex::layoutRefs
