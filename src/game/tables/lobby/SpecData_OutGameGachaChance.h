#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One result of the lobby gacha.
struct OutGameGachaChanceData {
    FIELDS(OutGameGachaChanceData, OutGameGachaIdx, ItemIdx, Amount, Weight)

    int OutGameGachaIdx = 0; // also named by the tutorial's scripted draws
    int ItemIdx = 0;
    int Amount = 0;
    int Weight = 0;
};

/// The lobby gacha's results and weights.
class SpecData_OutGameGachaChance final : public SpecTable<OutGameGachaChanceData> {
    SPEC_DATA(SpecData_OutGameGachaChance)

    SpecRow<OutGameGachaChanceData> GetData(int gachaIdx) const { return _byGachaIdx.Get(datas, gachaIdx); }
    /// Every weight counts, negative ones too, exactly as the draw walks the rows.
    int GetTotalWeight() const
    {
        int total = 0;
        for (const OutGameGachaChanceData& row : datas)
            total += row.Weight;
        return total;
    }

private:
    mutable SpecDataIntIndex<OutGameGachaChanceData> _byGachaIdx { [](const OutGameGachaChanceData& row) {
        return row.OutGameGachaIdx;
    } };
};

} // namespace Morvane::Template
