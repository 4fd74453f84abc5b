/*
 * Tells the component registry which types the controls and settings layouts may name, and how the
 * references of each are filled. For a type with references a lambda passes layout keys and fields
 * to two small helpers, which ask the settings for the part and store it in the field's handle.
 * The key strings are the contract with the layouts: a field may be renamed freely, a key only
 * together with the layouts that use it.
 */
#include "game/ui/SettingsComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIDragable.h"
#include "game/ui/UISettingsAssignCustomTouch.h"
#include "game/ui/UiRefsControls.h"
#include "game/ui/UiRefsDebugPanel.h"
#include "game/ui/UiRefsSettings.h"

namespace Trelvex {
namespace {

using engine::ComponentSettings;
using engine::GameObject;

// T is deduced from the field's handle, so the field's declared type decides which component is
// looked up under the key.
template <class T>
void component(const ComponentSettings& s, const char* key, engine::Handle<T>& field) {
    // The setter holds a reference to the field, not a copy, so it writes into the component
    // itself, which must still exist when the setter runs.
    s.component<T>(key, [&field](T* c) { field = c; });
}

// For fields that need the whole object, for example to show or hide it, and not one of its
// components.
void object(const ComponentSettings& s, const char* key, engine::Handle<GameObject>& field) {
    s.object(key, [&field](GameObject* o) { field = o; });
}

}  // namespace

void registerSettingsScreenComponents(engine::ComponentRegistry& registry) {
    // Registered without a reader: no layout keys are read here for this type.
    registry.add<UIDragable>("UIDragable");
    registry.add<UISettingsAssignCustomTouch>(
        "UISettingsAssignCustomTouch",
        [](UISettingsAssignCustomTouch& e, const ComponentSettings& s) {
            // The first five are the draggable buttons; DriveArea is the rectangle the touch
            // editor refits in its LateUpdate.
            component(s, "Speed", e.Speed);
            component(s, "Brake", e.Brake);
            component(s, "Boost", e.Boost);
            component(s, "TiltLeft", e.TiltLeft);
            component(s, "TiltRight", e.TiltRight);
            component(s, "DriveArea", e.DriveArea);
        });
    registry.add<UiRefsControls>("UiRefsControls",
                                 [](UiRefsControls& c, const ComponentSettings& s) {
                                     object(s, "defaultSelected", c.defaultSelected);
                                     component(s, "animatedContent", c.animatedContent);
                                     component(s, "Editor", c.Editor);
                                     object(s, "KeyboardPanel", c.KeyboardPanel);
                                     object(s, "ControllerPanel", c.ControllerPanel);
                                     component(s, "HintLbl", c.HintLbl);
                                     component(s, "NoteLbl", c.NoteLbl);
                                     object(s, "HintIcon", c.HintIcon);
                                 });
    registry.add<UiRefsDebugPanel>("UiRefsDebugPanel",
                                   [](UiRefsDebugPanel& c, const ComponentSettings& s) {
                                       object(s, "defaultSelected", c.defaultSelected);
                                   });
    registry.add<UiRefsSettings>("UiRefsSettings",
                                 [](UiRefsSettings& c, const ComponentSettings& s) {
                                     object(s, "defaultSelected", c.defaultSelected);
                                     component(s, "SoundLbl", c.SoundLbl);
                                     component(s, "MusicLbl", c.MusicLbl);
                                     component(s, "EffectsLbl", c.EffectsLbl);
                                     component(s, "DisplayLbl", c.DisplayLbl);
                                     component(s, "LanguageLbl", c.LanguageLbl);
                                     object(s, "DisplayRow", c.DisplayRow);
                                 });
}

}  // namespace Trelvex
