#pragma once

#include <memory>
#include <string>

#include "services/CloudStorage.h"

namespace cloud {

// The storage a --database names: PostgreSQL for a postgresql:// address (with
// `connections` pooled connections), otherwise a SQLite file. Throws CloudStorageError.
std::unique_ptr<CloudStorage> OpenCloudDatabase(const std::string& database, int connections);

}  // namespace cloud
