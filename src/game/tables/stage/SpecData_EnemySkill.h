#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_EnemySkill.
struct EnemySkillData {
    FIELDS(EnemySkillData, Idx, SkillIndex, Value, PrefabKey)

    int Idx = 0;
    int SkillIndex = 0;
    std::vector<float> Value; // a parameter beyond the list reads as 0
    std::string PrefabKey;
};

/// The parameters of the enemies' skills, copied into the battle at match start.
class SpecData_EnemySkill final : public SpecTable<EnemySkillData> {
    SPEC_DATA(SpecData_EnemySkill)

    SpecRow<EnemySkillData> GetEnemySkillData(int skillIndex) const { return _bySkillIndex.Get(datas, skillIndex); }
    SpecRow<EnemySkillData> GetEnemySkillDataByIdx(int idx) const { return _byIdx.Get(datas, idx); }

private:
    mutable SpecDataIntIndex<EnemySkillData> _bySkillIndex { [](const EnemySkillData& row) { return row.SkillIndex; } };
    mutable SpecDataIntIndex<EnemySkillData> _byIdx { [](const EnemySkillData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
