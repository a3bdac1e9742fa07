/*
 * Chooses the storage backend by the form of the database string; the connection count matters to
 * PostgreSQL only, as the SQLite storage takes just a path.
 */
#include "cloud/CloudDatabase.h"

#include "cloud/CloudServerOptions.h"
#include "cloud/PostgresCloudStorage.h"
#include "services/SqliteCloudStorage.h"

namespace cloud {

std::unique_ptr<CloudStorage> OpenCloudDatabase(const std::string& database, int connections) {
    if (CloudServerOptions::IsPostgres(database))
        return std::make_unique<PostgresCloudStorage>(database, connections);
    return std::make_unique<SqliteCloudStorage>(database);
}

}  // namespace cloud
