#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/event/IExchangeShopData.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// What the two event exchange shops share: products by key and a season's list, sorted for the screen.
template <typename Row> class EventExchangeShopTable : public SpecTable<Row> {
public:
    SpecRow<Row> GetData(int idx) const { return _byIdx.Get(this->datas, idx); }

    /// Whether the category's products are sold in every season, whatever their group.
    static bool IsGroupFreeCategory(int categoryIndex, const std::vector<int>* groupFreeCategories)
    {
        return groupFreeCategories
            && std::find(groupFreeCategories->begin(), groupFreeCategories->end(), categoryIndex)
            != groupFreeCategories->end();
    }
    /// Clears the list and fills it with the group's products and those of group-free categories, by SortOrder;
    /// equal orders keep no defined order.
    void GetGroupSorted(
        int groupIdx, std::vector<SpecRow<Row>>& list, const std::vector<int>* groupFreeCategories = nullptr) const
    {
        this->datas.FillWhere(list, [&](const Row& row) {
            return row.GroupIdx == groupIdx || IsGroupFreeCategory(row.CategoryIndex, groupFreeCategories);
        });
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->SortOrder < b->SortOrder; });
    }

private:
    mutable SpecDataIntIndex<Row> _byIdx { [](const Row& row) { return row.Idx; } };
};

} // namespace Morvane::Template
