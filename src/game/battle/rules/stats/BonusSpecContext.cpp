/*
 * Holds the design tables the bonus caches share and answers their questions about base heroes,
 * percent parameters and parameter counts. Resolve comes first: it fills the public table pointers
 * and remembers the store, from which the daily-buff and trait-slot tables are fetched on demand.
 * The queries fall back to a fixed answer when their table is missing.
 */
#include "game/battle/rules/stats/BonusSpecContext.h"

#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/lobby/SpecData_DailyBuff.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_StatType.h"
#include "game/tables/stat/SpecData_Trait.h"
#include "game/tables/stat/SpecData_TraitSlot.h"

namespace Morvane::Template {

bool BonusSpecContext::Resolve(std::shared_ptr<SpecDataManager> specDataManager)
{
    // Kept as a weak pointer, so this context does not hold the store alive; tables already
    // fetched are shared and outlive it here.
    _specDataManager = specDataManager;
    if (!specDataManager)
        return false;
    Hero = specDataManager->GetSpecData<SpecData_HeroDef>();
    StatType = specDataManager->GetSpecData<SpecData_StatType>();
    Relic = specDataManager->GetSpecData<SpecData_Relic>();
    Awakening = specDataManager->GetSpecData<SpecData_SpellAwakening>();
    CommanderSkin = specDataManager->GetSpecData<SpecData_CommanderSkin>();
    HeroSkin = specDataManager->GetSpecData<SpecData_HeroSkin>();
    Skill = specDataManager->GetSpecData<SpecData_Skill>();
    Trait = specDataManager->GetSpecData<SpecData_Trait>();
    // Tables that were found stay set even when this is false. The two fetched on demand do not
    // count.
    return Hero && StatType && Relic && Awakening && CommanderSkin && HeroSkin && Skill && Trait;
}

int BonusSpecContext::GetBaseHeroIdx(int heroIdx) const
{
    return Hero ? Hero->GetBaseHeroIdx(heroIdx) : heroIdx;
}

bool BonusSpecContext::IsPercentStat(EStatType type, int paramIndex) const
{
    return !StatType || StatType->IsPercent(type, paramIndex);
}

int BonusSpecContext::GetParamCount(EStatType type) const
{
    return StatType ? StatType->GetParameterCount(type) : 0;
}

std::shared_ptr<SpecData_DailyBuff> BonusSpecContext::DailyBuff()
{
    // A failed fetch is not remembered: while the pointer is null, each call asks the store again.
    if (!_dailyBuff)
        if (const auto manager = _specDataManager.lock())
            _dailyBuff = manager->GetSpecData<SpecData_DailyBuff>();
    return _dailyBuff;
}

std::shared_ptr<SpecData_TraitSlot> BonusSpecContext::TraitSlot()
{
    if (!_traitSlot)
        if (const auto manager = _specDataManager.lock())
            _traitSlot = manager->GetSpecData<SpecData_TraitSlot>();
    return _traitSlot;
}

} // namespace Morvane::Template
