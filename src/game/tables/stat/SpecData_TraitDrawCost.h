#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_TraitDrawCost.
struct TraitDrawCostData {
    FIELDS(TraitDrawCostData, Idx, LockCount, NormalDrawCurrencyIndex, NormalDrawCost, SpecialDrawCurrencyIndex,
        SpecialDrawCost)

    int Idx = 0;
    int LockCount = 0; // the hero's locked slots
    int NormalDrawCurrencyIndex = 0;
    int NormalDrawCost = 0;
    int SpecialDrawCurrencyIndex = 0;
    int SpecialDrawCost = 0;
};

/// The price of a trait draw by the number of the hero's locked slots.
class SpecData_TraitDrawCost final : public SpecTable<TraitDrawCostData> {
    SPEC_DATA(SpecData_TraitDrawCost)

    /// The first row with that number of locked slots.
    SpecRow<TraitDrawCostData> GetCost(int lockCount) const
    {
        return datas.First([&](const TraitDrawCostData& row) { return row.LockCount == lockCount; });
    }
};

} // namespace Morvane::Template
