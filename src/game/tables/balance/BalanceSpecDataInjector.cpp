/*
 * Finds a loaded table by its class name and overwrites its data from JSON. The shape of the text
 * picks the path: an array goes through a worker and swaps the row list, anything else is written
 * onto the table at once on the calling thread. Both paths turn a JsonError into false.
 */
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
    // "Dungeon" looks for the class name "SpecData_Dungeon".
    const std::string className = SpecTypeNamePrefix + tableName;
    std::shared_ptr<SpecData_Base> table;
    for (const auto& slot : _specDataManager->SpecDataList())
        if (slot && slot->ClassName() == className) {
            // Copying the shared pointer keeps the table alive while the worker parses.
            table = slot;
            break;
        }
    if (!table)
        co_return false;
    if (IsArrayJson(json))
        co_return co_await InjectListFieldAsync(std::move(table), std::move(json));
    co_return InjectObject(*table, json);
}

Engine::Task<bool> BalanceSpecDataInjector::InjectListFieldAsync(std::shared_ptr<SpecData_Base> spec, std::string json)
{
    // Checked first, so a table without rows costs no worker job.
    if (!spec->HasRowList())
        co_return false;
    try {
        // The parse reads only the text and makes a new list; the table is touched on the main thread only.
        std::shared_ptr<const SpecData_Base> parser = spec;
        std::shared_ptr<const void> rows
            = co_await Engine::RunOnWorker([parser, json] { return parser->ParseRows(json); });
        // Reached only after a complete parse; when ParseRows throws, the old rows stay in place.
        spec->ReplaceRows(std::move(rows));
        co_return true;
    } catch (const Engine::JsonError&) {
        co_return false;
    }
}

bool BalanceSpecDataInjector::InjectObject(SpecData_Base& spec, const std::string& json)
{
    try {
        spec.PopulateObject(json);
        return true;
    } catch (const Engine::JsonError&) {
        return false;
    }
}

} // namespace Morvane::Template
