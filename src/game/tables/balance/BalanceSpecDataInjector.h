#pragma once

#include "engine/base/Object.h"
#include "engine/base/Task.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class SpecData_Base;
class SpecDataManager;

/// Puts a table's override JSON into its table: an array replaces the rows (parsed on a worker, put in place on the
/// main thread), an object is written onto the table's members.
class BalanceSpecDataInjector final : public Engine::Object {
public:
    static constexpr const char* SpecTypeNamePrefix = "SpecData_";
    /// The row list every row table keeps; a table without one takes no array.
    static constexpr const char* ListFieldName = "datas";

    explicit BalanceSpecDataInjector(std::shared_ptr<SpecDataManager> specDataManager);

    /// True when applied; false for a name that matches no table (letter case counts), an array for a table without
    /// rows, or JSON that does not fit the table. Other errors propagate.
    Engine::Task<bool> InjectAsync(std::string tableName, std::string json);

    /// Parses the rows on a worker and puts the new list in place of `datas` on the main thread.
    Engine::Task<bool> InjectListFieldAsync(std::shared_ptr<SpecData_Base> spec, std::string json);
    /// Writes the object's members onto the table's members of the same names.
    static bool InjectObject(SpecData_Base& spec, const std::string& json);

private:
    std::shared_ptr<SpecDataManager> _specDataManager;
};

} // namespace Morvane::Template
