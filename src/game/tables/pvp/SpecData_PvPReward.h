#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One row of SpecData_PvPReward.
struct PvPRewardData {
    FIELDS(PvPRewardData, rank, item_idx, item_amount)

    int rank = 0; // final placing; every row of the placing is paid
    int item_idx = 0;
    int item_amount = 0;
};

/// Rewards by final placing in a PvP match.
class SpecData_PvPReward final : public SpecTable<PvPRewardData> {
    SPEC_DATA(SpecData_PvPReward)

    /// A new list of the placing's rows, table order.
    std::vector<SpecRow<PvPRewardData>> GetDatas(int placing) const
    {
        return datas.Where([&](const PvPRewardData& row) { return row.rank == placing; });
    }
};

} // namespace Morvane::Template
