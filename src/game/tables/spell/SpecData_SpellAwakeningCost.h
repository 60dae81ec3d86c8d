#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpellAwakeningCost.
struct SpellAwakeningCostData {
    FIELDS(SpellAwakeningCostData, Idx, Count, CostAP, CostGold)

    int Idx = 0;
    int Count = 0; // awakenings made so far
    int CostAP = 0; // also what a reset refunds
    int CostGold = 0;
};

/// The price of the next awakening by the number made so far.
class SpecData_SpellAwakeningCost final : public SpecTable<SpellAwakeningCostData> {
    SPEC_DATA(SpecData_SpellAwakeningCost)

    SpecRow<SpellAwakeningCostData> Get(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<SpellAwakeningCostData> GetByCount(int count) const { return _byCount.Get(datas, count); }
    /// The largest Count; 0 for an empty table.
    int GetMaxCount() const
    {
        int result = 0;
        for (const SpellAwakeningCostData& row : datas)
            result = row.Count > result ? row.Count : result;
        return result;
    }

private:
    mutable SpecDataIntIndex<SpellAwakeningCostData> _byIdx { [](const SpellAwakeningCostData& row) {
        return row.Idx;
    } };
    mutable SpecDataIntIndex<SpellAwakeningCostData> _byCount { [](const SpellAwakeningCostData& row) {
        return row.Count;
    } };
};

} // namespace Morvane::Template
