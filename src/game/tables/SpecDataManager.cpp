/*
 * Builds the table store from the registry and finds tables in it by exact class. Loading creates
 * each registered table, applies its JSON file, enables it and appends it to the list that lookups
 * scan.
 */
#include "game/tables/SpecDataManager.h"

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/reflect/Json.h"
#include "game/core/RLog.h"
#include "game/tables/SpecDataRegistry.h"

#include <string>

namespace Morvane::Template {

namespace {
constexpr std::string_view ClassPrefix = "SpecData_";
}

// Only hits are cached, so a class that is absent scans the whole list on each call. The
// comparison uses the table's dynamic class, so a derived table does not answer for its base.
std::shared_ptr<SpecData_Base> SpecDataManager::Find(const std::type_info& type)
{
    if (const auto cached = _specCache.find(type); cached != _specCache.end())
        return cached->second;
    for (size_t slot = 0; slot < _specDataList.size(); ++slot) {
        const auto& table = _specDataList[slot];
        if (!table) {
            // Logged once per store, for the first empty slot met; later ones are skipped
            // silently.
            if (!_warnedNullSlot) {
                _warnedNullSlot = true;
                RLog::LogError(fmt::format("SpecDataList[{}]가 비어있습니다(None). SpecDataManager 에셋의 참조 누락을 "
                                           "확인하세요.",
                                   slot),
                    "SpecDataManager");
            }
            continue;
        }
        const SpecData_Base& found = *table;
        if (typeid(found) == type) {
            _specCache.emplace(type, table);
            return table;
        }
    }
    return nullptr;
}

bool IsArrayJson(std::string_view json)
{
    size_t at = 0;
    while (at < json.size()) {
        const unsigned char c = static_cast<unsigned char>(json[at]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++at;
        } else if (json.substr(at, 3) == "\xEF\xBB\xBF") {
            at += 3;
        } else {
            return c == '[';
        }
    }
    return false;
}

void ApplyTableJson(SpecData_Base& table, std::string_view json)
{
    if (IsArrayJson(json) && table.HasRowList())
        table.ReplaceRows(table.ParseRows(json));
    else
        table.PopulateObject(json);
}

std::shared_ptr<SpecDataManager> SpecDataManager::LoadBuiltIn(const std::filesystem::path& tablesFolder)
{
    auto manager = std::make_shared<SpecDataManager>();
    for (const auto& entry : SpecDataRegistry::Entries()) {
        std::shared_ptr<SpecData_Base> table = entry.create();
        // Cuts by length without checking the prefix: "SpecData_HeroDef" is read from
        // "HeroDef.json".
        const std::string name(entry.className.substr(ClassPrefix.size()));
        const auto path = tablesFolder / (name + ".json");
        // Caught per table, so one bad file does not stop the rest from loading.
        try {
            if (const auto text = Engine::AtomicFile::ReadText(path))
                ApplyTableJson(*table, *text);
        } catch (const std::exception& error) {
            Engine::Log::Error("SpecDataManager", "{}: {}", path.string(), error.what());
        }
        // Runs after the JSON is applied, and also for a table whose file is absent or failed.
        table->OnEnable();
        manager->_specDataList.push_back(std::move(table));
    }
    return manager;
}

} // namespace Morvane::Template
