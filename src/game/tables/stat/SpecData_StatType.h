#pragma once

#include "game/tables/SpecBool.h"
#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_StatType.
struct StatTypeData {
    FIELDS(StatTypeData, Idx, StatType, PercentFormat, DescLocalKey)

    int Idx = 0;
    EStatType StatType = EStatType::None;
    std::vector<SpecBool> PercentFormat; // one flag per parameter: true is a percentage, applied × 0.01
    std::string DescLocalKey; // the stat's default effect text
};

/// How many parameters each stat takes and which are percentages.
class SpecData_StatType final : public SpecTable<StatTypeData> {
    SPEC_DATA(SpecData_StatType)

    SpecRow<StatTypeData> Get(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<StatTypeData> Get(EStatType stat) const { return _byStatType.Get(datas, stat); }
    /// The stat's parameter count: the length of its PercentFormat; 0 without a row.
    int GetParameterCount(EStatType stat) const
    {
        const SpecRow<StatTypeData> row = Get(stat);
        return row ? static_cast<int>(row->PercentFormat.size()) : 0;
    }
    /// Whether parameter `index` of the stat is a percentage; every parameter of a stat without a row is.
    bool IsPercent(EStatType stat, int index) const
    {
        const SpecRow<StatTypeData> row = Get(stat);
        if (!row || row->PercentFormat.empty())
            return true;
        return index < 0 || index >= static_cast<int>(row->PercentFormat.size()) || row->PercentFormat[index];
    }

private:
    mutable SpecDataIntIndex<StatTypeData> _byIdx { [](const StatTypeData& row) { return row.Idx; } };
    mutable SpecDataIndex<EStatType, StatTypeData> _byStatType { [](const StatTypeData& row) { return row.StatType; } };
};

} // namespace Morvane::Template
