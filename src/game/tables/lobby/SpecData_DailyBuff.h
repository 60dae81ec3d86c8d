#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One buff of the random daily draw.
struct DailyBuffData {
    FIELDS(DailyBuffData, Idx, StatType, Value, IconSpriteKey, Weight)

    int Idx = 0;
    EStatType StatType = EStatType::None;
    std::vector<float> Value; // in the order the stat takes them
    std::string IconSpriteKey;
    int Weight = 0; // 0 or less is never drawn
};

/// The daily buffs.
class SpecData_DailyBuff final : public SpecTable<DailyBuffData> {
    SPEC_DATA(SpecData_DailyBuff)

    SpecRow<DailyBuffData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    /// The draw skips weights of 0 or less, so the total does too.
    int GetTotalWeight() const
    {
        int total = 0;
        for (const DailyBuffData& row : datas)
            total += row.Weight > 0 ? row.Weight : 0;
        return total;
    }

private:
    mutable SpecDataIntIndex<DailyBuffData> _byIdx { [](const DailyBuffData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
