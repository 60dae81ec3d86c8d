#pragma once

#include "engine/base/Object.h"
#include "engine/base/Task.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class SpecDataManager;

/// Puts a table's override JSON into its table: an array replaces the rows (parsed on a worker, put in place on the
/// main thread), an object is written onto the table's members.
class BalanceSpecDataInjector final : public Engine::Object {
public:
    static constexpr const char* SpecTypeNamePrefix = "SpecData_";

    explicit BalanceSpecDataInjector(std::shared_ptr<SpecDataManager> specDataManager);

    /// True when applied; false for a name that matches no table (letter case counts), an array for a table without
    /// rows, or JSON that does not fit the table. Other errors propagate.
    Engine::Task<bool> InjectAsync(std::string tableName, std::string json);

private:
    std::shared_ptr<SpecDataManager> _specDataManager;
};

} // namespace Morvane::Template
