#pragma once

#include "game/tables/enums/EStatType.h"

#include <memory>

namespace Morvane::Template {

class SpecDataManager;
class SpecData_HeroDef;
class SpecData_StatType;
class SpecData_Relic;
class SpecData_SpellAwakening;
class SpecData_CommanderSkin;
class SpecData_HeroSkin;
class SpecData_Skill;
class SpecData_Trait;
class SpecData_DailyBuff;
class SpecData_TraitSlot;

/// The design tables the bonus caches read, resolved once from the table store.
class BonusSpecContext final {
public:
    static constexpr float PERCENT_TO_RATIO = 0.01f;

    /// Remembers the store and fetches the eight tables; true only when all eight exist.
    bool Resolve(std::shared_ptr<SpecDataManager> specDataManager);
    /// The hero's base hero through the hero table; the index itself without one.
    int GetBaseHeroIdx(int heroIdx) const;
    /// A parameter is a percentage unless its stat-type row says otherwise (no table, row or flag counts as percent).
    bool IsPercentStat(EStatType type, int paramIndex) const;
    /// The stat's parameter count, 0 without its row.
    int GetParamCount(EStatType type) const;

    std::shared_ptr<SpecData_HeroDef> Hero;
    std::shared_ptr<SpecData_StatType> StatType;
    std::shared_ptr<SpecData_Relic> Relic;
    std::shared_ptr<SpecData_SpellAwakening> Awakening;
    std::shared_ptr<SpecData_CommanderSkin> CommanderSkin;
    std::shared_ptr<SpecData_HeroSkin> HeroSkin;
    std::shared_ptr<SpecData_Skill> Skill;
    std::shared_ptr<SpecData_Trait> Trait;
    /// Fetched on first use from the remembered store.
    std::shared_ptr<SpecData_DailyBuff> DailyBuff();
    std::shared_ptr<SpecData_TraitSlot> TraitSlot();

private:
    std::weak_ptr<SpecDataManager> _specDataManager;
    std::shared_ptr<SpecData_DailyBuff> _dailyBuff;
    std::shared_ptr<SpecData_TraitSlot> _traitSlot;
};

} // namespace Morvane::Template
