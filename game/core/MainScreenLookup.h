// The lookup behind Main::screenOnce, for the files that use it (it needs the world's type).
#pragma once

#include "engine/scene/World.h"
#include "game/core/Main.h"

namespace Trelvex {

template <class T>
T* Main::screenOnce(engine::Handle<T>& handle) const {
    if (!handle) {
        handle.reset(world().findObjectOfType<T>(true));
    }
    return handle.get();
}

}  // namespace Trelvex
