#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// What a hero level row grants.
enum class ESkillType : int32_t { None = 0, Default = 1, StatUpgrade = 2, SkillUpgrade = 3, Unlock = 4 };
ENUM_NAMES(ESkillType, None, Default, StatUpgrade, SkillUpgrade, Unlock)

/// One row of SpecData_HeroLevel.
struct HeroLevelData {
    FIELDS(HeroLevelData, idx, HeroIdx, UnlockLevel, SkillIdx, SkillType, StatType, SkillParameter, DescKey)

    int idx = 0;
    int HeroIdx = 0; // base hero
    int UnlockLevel = 0; // hero level from which the row applies
    int SkillIdx = 0;
    ESkillType SkillType = ESkillType::None;
    std::vector<EStatType> StatType;
    std::vector<float> SkillParameter; // percent for StatUpgrade, parallel to the skill's Value for SkillUpgrade
    std::string DescKey;
};

/// What a base hero gains from each level on.
class SpecData_HeroLevel final : public SpecTable<HeroLevelData> {
    SPEC_DATA(SpecData_HeroLevel)

    /// A new list of the hero's rows, in table order.
    std::vector<SpecRow<HeroLevelData>> GetHeroLevelDataList(int heroIdx) const
    {
        return datas.Where([&](const HeroLevelData& row) { return row.HeroIdx == heroIdx; });
    }
    SpecRow<HeroLevelData> GetLevelData(int heroIdx, int unlockLevel) const
    {
        return _byHeroUnlockLevel.Get(datas, heroIdx, unlockLevel);
    }
    SpecRow<HeroLevelData> GetData(int idx) const { return _byIdx.Get(datas, idx); }

private:
    mutable SpecDataIntIndex<HeroLevelData> _byIdx { [](const HeroLevelData& row) { return row.idx; } };
    mutable SpecDataPairIndex<int, int, HeroLevelData> _byHeroUnlockLevel {
        [](const HeroLevelData& row) { return row.HeroIdx; }, [](const HeroLevelData& row) { return row.UnlockLevel; }
    };
};

} // namespace Morvane::Template
