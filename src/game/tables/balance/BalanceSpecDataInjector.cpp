#include "game/tables/balance/BalanceSpecDataInjector.h"

#include "engine/base/Worker.h"
#include "engine/reflect/Json.h"
#include "game/tables/SpecDataManager.h"

namespace Morvane::Template {

BalanceSpecDataInjector::BalanceSpecDataInjector(std::shared_ptr<SpecDataManager> specDataManager)
    : _specDataManager(std::move(specDataManager))
{
}

Engine::Task<bool> BalanceSpecDataInjector::InjectAsync(std::string tableName, std::string json)
{
    const std::string className = SpecTypeNamePrefix + tableName;
    std::shared_ptr<SpecData_Base> table;
    for (const auto& slot : _specDataManager->SpecDataList())
        if (slot && slot->ClassName() == className) {
            table = slot;
            break;
        }
    if (!table)
        co_return false;
    try {
        if (!IsArrayJson(json)) {
            table->PopulateObject(json);
            co_return true;
        }
        if (!table->HasRowList())
            co_return false;
        // The parse reads only the text and makes a new list; the table is touched on the main thread only.
        std::shared_ptr<const SpecData_Base> parser = table;
        std::shared_ptr<const void> rows
            = co_await Engine::RunOnWorker([parser, json] { return parser->ParseRows(json); });
        table->ReplaceRows(std::move(rows));
        co_return true;
    } catch (const Engine::JsonError&) {
        co_return false;
    }
}

} // namespace Morvane::Template
