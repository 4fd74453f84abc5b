#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Trelvex {

// The small writes every screen makes each frame, done only on a change so that a screen
// that shows the same thing costs nothing (labels keep their laid-out text).
inline void showPart(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (part && part->activeSelf() != shown) {
        part->setActive(shown);
    }
}

// The object a component part sits on.
template <class C>
void showPartOf(const engine::Handle<C>& component, bool shown) {
    if (component) {
        showPart(&component->gameObject(), shown);
    }
}

inline void writeText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (label && label->text() != text) {
        label->setText(text);
    }
}

inline void fadePart(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        graphic->setAlpha(alpha);
    }
}
template <class G>
void fadePart(const engine::Handle<G>& graphic, float alpha) {
    fadePart(graphic.get(), alpha);
}

// A row of stars is an image with the stars below it: they all take the colour (and the
// alpha) the screen gives the row's own.
inline void paintStarRow(engine::Image* first, const engine::Color& color) {
    if (first == nullptr) {
        return;
    }
    first->color = color;
    for (const auto& child : first->gameObject().children()) {
        if (auto* other = child->getComponent<engine::Image>()) {
            other->color = color;
        }
    }
}
inline void fadeStarRow(engine::Image* first, float alpha) {
    if (first != nullptr) {
        engine::Color c = first->color;
        c.a = alpha;
        paintStarRow(first, c);
    }
}

}  // namespace Trelvex
