#pragma once

#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Morvane::Template::Testing {

/// A table filled from its JSON form, as an override would fill it.
template <typename Table> std::shared_ptr<Table> TableFrom(std::string_view json)
{
    auto table = std::make_shared<Table>();
    ApplyTableJson(*table, json);
    return table;
}

/// The same, held by value.
template <typename Table> Table LoadTable(std::string_view json)
{
    Table table;
    ApplyTableJson(table, json);
    return table;
}

/// The keys of a row list, in its order.
template <typename Row> std::vector<int> Keys(const std::vector<SpecRow<Row>>& list)
{
    std::vector<int> keys;
    for (const auto& row : list)
        keys.push_back(row->Idx);
    return keys;
}

} // namespace Morvane::Template::Testing
