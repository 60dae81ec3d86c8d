/*
 * Finds PvP pass rows by Idx or by PassStep, each through its own index, and lists them in step
 * order.
 */
#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/dungeon/IPassData.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_PvPPass.
struct PvPPassData : IPassData {
    // Names no fields of its own: Idx and PassStep come from IPassData.
    FIELDS(PvPPassData)
};

/// The PvP pass.
class SpecData_PvPPass final : public SpecTable<PvPPassData> {
    SPEC_DATA(SpecData_PvPPass)

    SpecRow<PvPPassData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<PvPPassData> GetDataByStep(int passStep) const { return _byPassStep.Get(datas, passStep); }
    /// A new list of all rows by ascending PassStep.
    std::vector<SpecRow<PvPPassData>> GetSortedDatas() const
    {
        std::vector<SpecRow<PvPPassData>> result;
        for (const PvPPassData& row : datas)
            result.push_back(datas.Handle(row));
        // Sorts the new list of handles, so the table keeps its order: steps 3, 1, 2 are listed as
        // 1, 2, 3. std::sort is not stable, so rows that share a PassStep may come out in either
        // order.
        std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->PassStep < b->PassStep; });
        return result;
    }

private:
    mutable SpecDataIntIndex<PvPPassData> _byIdx { [](const PvPPassData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<PvPPassData> _byPassStep { [](const PvPPassData& row) { return row.PassStep; } };
};

} // namespace Morvane::Template
