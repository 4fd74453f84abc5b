#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"

namespace Trelvex {

// The small writes every screen makes each frame, done only on a change so that a screen
// that shows the same thing costs nothing (labels keep their laid-out text).
inline void showPart(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (part && part->activeSelf() != shown) {
        part->setActive(shown);
    }
}

inline void writeText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (label && label->text() != text) {
        label->setText(text);
    }
}

}  // namespace Trelvex
