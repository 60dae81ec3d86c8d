#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One row of SpecData_RelicGroup.
struct RelicGroupData {
    FIELDS(RelicGroupData, Idx, GroupIdx, LeaderIdx, MembersIdx)

    int Idx = 0;
    int GroupIdx = 0;
    int LeaderIdx = 0; // RelicIdx of the leader
    std::vector<int> MembersIdx; // RelicIdx of each member
};

/// Relic groups: a leader cannot rise above the lowest level among its members.
class SpecData_RelicGroup final : public SpecTable<RelicGroupData> {
    SPEC_DATA(SpecData_RelicGroup)

    SpecRow<RelicGroupData> GetRelicGroupData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<RelicGroupData> GetByGroupIdx(int groupIdx) const { return _byGroupIdx.Get(datas, groupIdx); }
    SpecRow<RelicGroupData> GetByLeaderIdx(int leaderIdx) const { return _byLeaderIdx.Get(datas, leaderIdx); }

private:
    mutable SpecDataIntIndex<RelicGroupData> _byIdx { [](const RelicGroupData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<RelicGroupData> _byGroupIdx { [](const RelicGroupData& row) { return row.GroupIdx; } };
    mutable SpecDataIntIndex<RelicGroupData> _byLeaderIdx { [](const RelicGroupData& row) { return row.LeaderIdx; } };
};

} // namespace Morvane::Template
