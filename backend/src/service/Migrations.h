#pragma once
#include <string>
#include <vector>

#include "backend/src/service/Sql.h"

namespace Trelvex::Service {

struct Migration {
    int version;
    std::string name;
    std::string sql;
};

// The files of backend/migrations, compiled in, in version order.
const std::vector<Migration>& embeddedMigrations();

// Applies every migration newer than the database in one transaction and records
// it in schema_migrations. Returns the schema version afterwards. Refuses a database that is
// newer than this program.
int migrate(SqlConnection& connection, const std::vector<Migration>& migrations);

}  // namespace Trelvex::Service
