#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDamageType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_HeroDef.
struct HeroDefData {
    FIELDS(HeroDefData, Idx, HeroIdx, Name, SpellIndex, ParentIdx, DamageType, Attack, UltimateGauge, Cooldown,
        AttackRange, SlopRate, CriticalChance, CriticalDmg, DefaultSkillIndex, skillIndex, IconSpriteKey,
        ProfileListSpriteKey, ProfileInfoSpriteKey, NameLocalKey, DescLocalKey)

    int Idx = 0;
    int HeroIdx = 0; // the hero's index: table key, reward index and key of the player's hero data
    std::string Name; // designer's name, for developer tools
    std::vector<int> SpellIndex; // spells consumed as the summoning recipe in battle
    int ParentIdx = 0; // the hero this one is a transformed form of; 0 for a base hero
    EDamageType DamageType = EDamageType::None;
    int Attack = 0; // at hero level 1
    int UltimateGauge = 0; // cooldown seconds or mana of the ultimate
    float Cooldown = 0.0f; // seconds between basic attacks
    float AttackRange = 0.0f; // world units
    float SlopRate = 0.0f; // attack growth per level above 1
    float CriticalChance = 0.0f;
    float CriticalDmg = 0.0f;
    int DefaultSkillIndex = 0; // skill of the basic attack
    std::vector<int> skillIndex;
    std::string IconSpriteKey;
    std::string ProfileListSpriteKey;
    std::string ProfileInfoSpriteKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
};

/// The heroes and their transformed forms.
class SpecData_HeroDef final : public SpecTable<HeroDefData> {
    SPEC_DATA(SpecData_HeroDef)

    SpecRow<HeroDefData> GetHeroData(int heroIdx) const { return _byHeroIdx.Get(datas, heroIdx); }
    /// The base hero of a form: walks ParentIdx upward, at most 8 steps, so a chain that loops still ends.
    int GetBaseHeroIdx(int heroIdx) const
    {
        int current = heroIdx;
        for (int steps = 8; steps > 0; --steps) {
            const SpecRow<HeroDefData> row = GetHeroData(current);
            if (!row || row->ParentIdx == 0)
                return current;
            current = row->ParentIdx;
        }
        return current;
    }

private:
    mutable SpecDataIntIndex<HeroDefData> _byHeroIdx { [](const HeroDefData& row) { return row.HeroIdx; } };
};

} // namespace Morvane::Template
