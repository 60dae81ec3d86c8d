#pragma once

namespace Backend {

class Database;

/// Creates the tables the backend keeps, when they are missing.
void CreateSchema(Database& database);

} // namespace Backend
