/*
 * Defines the skill rows and finds one by either of two numbers, each through its own index over
 * the same table.
 */
#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDamageType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// What triggers a skill.
enum class ESkillTriggerCondition : int32_t { None = 0, Passive = 1, Skill = 2, Spell = 3, Mana = 4, CoolTime = 5 };
ENUM_NAMES(ESkillTriggerCondition, None, Passive, Skill, Spell, Mana, CoolTime)

/// One row of SpecData_Skill.
struct SkillData {
    FIELDS(SkillData, Idx, SkillIndex, Ultimate, DamageType, Value, SkillTriggerCondition, PrefabKey, IconKey,
        ProjectileKey, NameKey, DescKey)

    int Idx = 0;
    int SkillIndex = 0;
    bool Ultimate = false;
    EDamageType DamageType = EDamageType::None;
    // For a skill upgrade, `SkillParameter` in the hero level rows runs parallel to this list, so
    // reordering entries here changes which value such a row applies to.
    std::vector<float> Value; // parameters, in the order each skill defines
    ESkillTriggerCondition SkillTriggerCondition = ESkillTriggerCondition::None;
    std::string PrefabKey;
    std::string IconKey;
    std::string ProjectileKey;
    std::string NameKey;
    std::string DescKey; // placeholders filled from Value
};

/// The skills of heroes, the captain and spells.
class SpecData_Skill final : public SpecTable<SkillData> {
    SPEC_DATA(SpecData_Skill)

    SpecRow<SkillData> GetSkillData(int skillIndex) const { return _bySkillIndex.Get(datas, skillIndex); }
    // `Idx` and `SkillIndex` are separate keys of the same int type, so the compiler does not
    // catch one passed for the other.
    SpecRow<SkillData> GetSkillDataByIdx(int idx) const { return _byIdx.Get(datas, idx); }

private:
    // Mutable so that the const lookup may use the index even where doing so changes its state.
    mutable SpecDataIntIndex<SkillData> _bySkillIndex { [](const SkillData& row) { return row.SkillIndex; } };
    mutable SpecDataIntIndex<SkillData> _byIdx { [](const SkillData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
