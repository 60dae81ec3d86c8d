#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// The patrol rewards at one progress.
struct PatrolData {
    FIELDS(PatrolData, idx, StageClear, RewardIndex, RewardAmount)

    int idx = 0;
    int StageClear = 0; // highest cleared stage the row applies to
    std::vector<int> RewardIndex;
    std::vector<int> RewardAmount; // pairwise with RewardIndex
};

/// The patrol rewards by progress.
class SpecData_Patrol final : public SpecTable<PatrolData> {
    SPEC_DATA(SpecData_Patrol)

    SpecRow<PatrolData> GetPatrolData(int stageClear) const { return _byStageClear.Get(datas, stageClear); }

private:
    mutable SpecDataIntIndex<PatrolData> _byStageClear { [](const PatrolData& row) { return row.StageClear; } };
};

} // namespace Morvane::Template
