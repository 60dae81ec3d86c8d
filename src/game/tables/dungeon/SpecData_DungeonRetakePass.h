/*
 * Serves the retake dungeon's pass rows by Idx, by PassStep or as a list in step order. The two
 * single-row getters hand the current rows to an index along with the key, while GetSortedDatas
 * walks the rows and sorts anew on each call.
 */
#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/dungeon/IPassData.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_DungeonRetakePass.
struct DungeonRetakePassData : IPassData {
    // The row adds no field of its own; its data members come from IPassData.
    FIELDS(DungeonRetakePassData)
};

/// The pass of the retake dungeon.
class SpecData_DungeonRetakePass final : public SpecTable<DungeonRetakePassData> {
    SPEC_DATA(SpecData_DungeonRetakePass)

    SpecRow<DungeonRetakePassData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<DungeonRetakePassData> GetDataByStep(int passStep) const { return _byPassStep.Get(datas, passStep); }
    /// A new list of all rows by ascending PassStep.
    std::vector<SpecRow<DungeonRetakePassData>> GetSortedDatas() const
    {
        std::vector<SpecRow<DungeonRetakePassData>> result;
        for (const DungeonRetakePassData& row : datas)
            result.push_back(datas.Handle(row));
        // std::sort is not stable, so rows with equal PassStep come in no defined order.
        std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->PassStep < b->PassStep; });
        return result;
    }

private:
    // Mutable so that the const getters may change the index during a lookup.
    mutable SpecDataIntIndex<DungeonRetakePassData> _byIdx { [](const DungeonRetakePassData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<DungeonRetakePassData> _byPassStep { [](const DungeonRetakePassData& row) {
        return row.PassStep;
    } };
};

} // namespace Morvane::Template
