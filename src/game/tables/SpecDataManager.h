#pragma once

#include "game/tables/SpecData_Base.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// The store of all design tables. The rest of the game reaches a table only through it, by the table's class:
/// `GetSpecData<SpecData_HeroDef>()`. Main thread only.
class SpecDataManager final {
public:
    /// Folder name of the shipped tables under the content root, one JSON file per table named after the part of
    /// the class name after "SpecData_", in the form of an override.
    static constexpr std::string_view ContentFolder = "tables";

    /// A store holding every registered table, each filled from `tablesFolder` when its file is there. A file that
    /// does not parse is logged and leaves its table empty.
    static std::shared_ptr<SpecDataManager> LoadBuiltIn(const std::filesystem::path& tablesFolder);

    /// The table whose class is exactly T, or nothing. The first hit per class is remembered.
    template <typename T> std::shared_ptr<T> GetSpecData()
    {
        static_assert(std::is_base_of_v<SpecData_Base, T>, "T must be a design table");
        return std::static_pointer_cast<T>(Find(typeid(T)));
    }

    /// The table slots in store order; a slot may be empty.
    const std::vector<std::shared_ptr<SpecData_Base>>& SpecDataList() const { return _specDataList; }
    void SpecDataList(std::vector<std::shared_ptr<SpecData_Base>> list) { _specDataList = std::move(list); }

private:
    std::shared_ptr<SpecData_Base> Find(const std::type_info& type);

    std::vector<std::shared_ptr<SpecData_Base>> _specDataList;
    std::unordered_map<std::type_index, std::shared_ptr<SpecData_Base>> _specCache;
    bool _warnedNullSlot = false;
};

/// Puts a table's JSON, in the form of an override, into the table: an array becomes its rows, an object is written
/// onto its members. Throws Engine::JsonError when the text does not fit.
void ApplyTableJson(SpecData_Base& table, std::string_view json);

/// Whether the first character that is not white space or a byte-order mark is "[".
bool IsArrayJson(std::string_view json);

} // namespace Morvane::Template
