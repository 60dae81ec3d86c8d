#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/dungeon/IPassData.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// One step of the magic pass; its premium track belongs to owners of "mrv_pass_magic".
struct MagicPassData : IPassData {
    FIELDS(MagicPassData)
};

/// The magic pass.
class SpecData_MagicPass final : public SpecTable<MagicPassData> {
    SPEC_DATA(SpecData_MagicPass)

    SpecRow<MagicPassData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<MagicPassData> GetDataByStep(int passStep) const { return _byPassStep.Get(datas, passStep); }
    /// A new list of all rows by ascending PassStep; the table keeps its order.
    std::vector<SpecRow<MagicPassData>> GetSortedDatas() const
    {
        std::vector<SpecRow<MagicPassData>> result;
        for (const MagicPassData& row : datas)
            result.push_back(datas.Handle(row));
        std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->PassStep < b->PassStep; });
        return result;
    }

private:
    mutable SpecDataIntIndex<MagicPassData> _byIdx { [](const MagicPassData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<MagicPassData> _byPassStep { [](const MagicPassData& row) { return row.PassStep; } };
};

} // namespace Morvane::Template
