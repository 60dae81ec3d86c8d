#pragma once

#include "game/tables/SpecRows.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Morvane::Template::SpecialEventGroups {

/// Clears `list` and fills it with the group's rows in table order.
template <typename Row> void Fill(const SpecRows<Row>& rows, int groupIdx, std::vector<SpecRow<Row>>& list)
{
    rows.FillWhere(list, [groupIdx](const Row& row) { return row.GroupIdx == groupIdx; });
}

/// As `Fill`, then ascending by the member; equal keys keep no defined order.
template <typename Row>
void FillSorted(const SpecRows<Row>& rows, int groupIdx, std::vector<SpecRow<Row>>& list,
    std::type_identity_t<int Row::*> key)
{
    Fill(rows, groupIdx, list);
    std::sort(list.begin(), list.end(), [key](const SpecRow<Row>& a, const SpecRow<Row>& b) {
        return (*a).*key < (*b).*key;
    });
}

/// The highest value of the member in the group, starting from 0: a group of negative values, or none, gives 0.
template <typename Row> int Max(const SpecRows<Row>& rows, int groupIdx, std::type_identity_t<int Row::*> value)
{
    int max = 0;
    for (const Row& row : rows)
        if (row.GroupIdx == groupIdx)
            max = std::max(max, row.*value);
    return max;
}

} // namespace Morvane::Template::SpecialEventGroups
