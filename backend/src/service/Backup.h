#pragma once
#include <string>

#include "backend/src/service/Storage.h"

namespace Trelvex::Service {

// The operator's copies of the whole database. SQLite: the online backup API, so the service
// may keep serving while a backup is taken. PostgreSQL: pg_dump and pg_restore (custom format),
// found on PATH. Both throw StorageError with the reason; a failed backup leaves no file.
void backupStorage(const StorageSettings& settings, const std::string& file);
// Replaces everything in the configured database with the backup. Stop the service first.
void restoreStorage(const StorageSettings& settings, const std::string& file);

}  // namespace Trelvex::Service
