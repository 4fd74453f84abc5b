#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Marks an element whose overlap with others is intended (a backdrop behind a screen, a lock
// drawn over a button, a badge on a corner), so the layout check leaves it out of its overlap
// test. With `subtree` the whole subtree is meant to lie over things. Leaving the screen is
// still checked.
class AllowOverlap final : public Component {
public:
    bool subtree = false;
};

}  // namespace engine
