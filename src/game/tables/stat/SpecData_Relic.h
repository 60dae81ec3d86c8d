#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_Relic.
struct RelicData {
    FIELDS(RelicData, Idx, RelicIdx, StatType, BaseValue, RaiseValue, IconSpriteKey, NameLocalKey)

    int Idx = 0;
    int RelicIdx = 0; // key, reward index and key of the player's relic data
    EStatType StatType = EStatType::None;
    std::vector<float> BaseValue; // parameters at relic level 1
    std::vector<float> RaiseValue; // added per level above 1
    std::string IconSpriteKey;
    std::string NameLocalKey;
};

/// The relics, owned account-wide and levelled one by one.
class SpecData_Relic final : public SpecTable<RelicData> {
    SPEC_DATA(SpecData_Relic)

    SpecRow<RelicData> GetRelicData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<RelicData> GetByRelicIdx(int relicIdx) const { return _byRelicIdx.Get(datas, relicIdx); }

private:
    mutable SpecDataIntIndex<RelicData> _byIdx { [](const RelicData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<RelicData> _byRelicIdx { [](const RelicData& row) { return row.RelicIdx; } };
};

} // namespace Morvane::Template
