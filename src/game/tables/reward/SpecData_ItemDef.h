#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_ItemDef.
struct ItemDefData {
    FIELDS(ItemDefData, idx, ItemIdx, ValueIdx, IconSpriteKey, NameLocalKey, DescLocalKey)

    int idx = 0;
    int ItemIdx = 0;
    std::vector<int> ValueIdx; // for a random box, the reward indices it can yield
    std::string IconSpriteKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
};

/// The items.
class SpecData_ItemDef final : public SpecTable<ItemDefData> {
    SPEC_DATA(SpecData_ItemDef)

    SpecRow<ItemDefData> GetItemData(int itemIdx) const { return _byItemIdx.Get(datas, itemIdx); }

private:
    mutable SpecDataIntIndex<ItemDefData> _byItemIdx { [](const ItemDefData& row) { return row.ItemIdx; } };
};

} // namespace Morvane::Template
