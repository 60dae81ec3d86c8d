#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_Spell.
struct SpellData {
    FIELDS(SpellData, Idx, SpellIndex, SpellGrade, SpellElement, CoolDown, Attack, SlopRate, CriticalChance,
        CriticalDmg, SkillIndex, NameKey, DescKey, IconKey)

    int Idx = 0;
    int SpellIndex = 0; // table key, reward index of the card and key of the player's spell data
    ESpellGrade SpellGrade = ESpellGrade::None;
    ESpellElement SpellElement = ESpellElement::None;
    float CoolDown = 0.0f; // seconds between casts
    int Attack = 0; // at spell level 1
    float SlopRate = 0.0f;
    float CriticalChance = 0.0f;
    float CriticalDmg = 0.0f;
    int SkillIndex = 0;
    std::string NameKey;
    std::string DescKey;
    std::string IconKey;
};

/// The spells: one line of the board per element, one slot per grade.
class SpecData_Spell final : public SpecTable<SpellData> {
    SPEC_DATA(SpecData_Spell)

    SpecRow<SpellData> GetSpellData(int spellIndex) const { return _bySpellIndex.Get(datas, spellIndex); }
    /// The first spell that casts the skill.
    SpecRow<SpellData> GetSpellBySkillIndex(int skillIndex) const { return _bySkillIndex.Get(datas, skillIndex); }
    /// A new list of the grade's spells, table order.
    std::vector<SpecRow<SpellData>> GetSpellsByGrade(ESpellGrade grade) const
    {
        return datas.Where([&](const SpellData& row) { return row.SpellGrade == grade; });
    }
    /// Clears the list and fills it with the grade's spells, table order; no allocation once the list has room.
    void GetSpellsByGrade(ESpellGrade grade, std::vector<SpecRow<SpellData>>& list) const
    {
        datas.FillWhere(list, [&](const SpellData& row) { return row.SpellGrade == grade; });
    }
    SpecRow<SpellData> GetSpellByElementAndGrade(ESpellElement element, ESpellGrade grade) const
    {
        return _byElementGrade.Get(datas, element, grade);
    }

private:
    mutable SpecDataIntIndex<SpellData> _bySpellIndex { [](const SpellData& row) { return row.SpellIndex; } };
    mutable SpecDataIntIndex<SpellData> _bySkillIndex { [](const SpellData& row) { return row.SkillIndex; } };
    mutable SpecDataPairIndex<ESpellElement, ESpellGrade, SpellData> _byElementGrade {
        [](const SpellData& row) { return row.SpellElement; }, [](const SpellData& row) { return row.SpellGrade; }
    };
};

} // namespace Morvane::Template
