// The data folder is an IndexedDB mount (set up by the page before the game starts, see
// web/pre.js); the page copies it into IndexedDB on request and says when it is done.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/platform/Persistence.h"

namespace engine {
namespace {

EM_JS(void, trelvex_persist, (), { Module.trelvexPersist(); });
EM_JS(int, trelvex_persist_pending, (), { return Module.trelvexPersistPending() ? 1 : 0; });

}  // namespace

bool persistFolder(const std::filesystem::path&) {
    trelvex_persist();
    return true;
}

bool persistencePending() {
    return trelvex_persist_pending() != 0;
}

}  // namespace engine
