#pragma once
// Making a replaced file durable. On the desktop that is an fsync of the folder that holds it;
// in a browser the files live in memory and become durable once they are copied into
// IndexedDB, which happens asynchronously: the frame loop waits until the copy is done (see
// MainLoop.h), so no frame after a save runs before the save is durable.
#include <filesystem>

namespace engine {

// After a file in the folder was replaced or removed. False when it could not be made durable.
bool persistFolder(const std::filesystem::path& folder);

// True while a browser copy to IndexedDB is still under way; always false on the desktop.
bool persistencePending();

}  // namespace engine
