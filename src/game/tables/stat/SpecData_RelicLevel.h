#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_RelicLevel.
struct RelicLevelData {
    FIELDS(RelicLevelData, Idx, Level, NeedGold, LeaderNeedGold, NeedExp)

    int Idx = 0;
    int Level = 0; // current relic level
    int NeedGold = 0; // to raise a member relic
    int LeaderNeedGold = 0; // to raise a leader relic
    int NeedExp = 0; // relic cards a member relic must hold
};

/// Relic level steps shared by all relics; the row of level L prices L to L + 1.
class SpecData_RelicLevel final : public SpecTable<RelicLevelData> {
    SPEC_DATA(SpecData_RelicLevel)

    SpecRow<RelicLevelData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<RelicLevelData> GetDataByLevel(int level) const { return _byLevel.Get(datas, level); }
    /// True for a level of 1 or more without a row; level 0, a relic not owned, is never the maximum.
    bool IsMaxLevel(int level) const { return level >= 1 && !_byLevel.Get(datas, level); }

private:
    mutable SpecDataIntIndex<RelicLevelData> _byIdx { [](const RelicLevelData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<RelicLevelData> _byLevel { [](const RelicLevelData& row) { return row.Level; } };
};

} // namespace Morvane::Template
