/*
 * Takes the cooldown straight from the hero's row and the other two values from StatCalculator for
 * the given slot, then converts all three.
 */
#include "game/battle/rules/stats/HeroSpawnStats.h"

#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <stdexcept>

namespace Morvane::Template {

HeroSpawnStats::HeroSpawnStats(StatCalculator& statCalculator, const HeroDefData& heroData, int slot)
{
    // Checked first, so the calculator is never asked about a negative slot.
    if (slot < 0)
        throw std::out_of_range("slot: HeroSpawnStats: 커맨드 대상 슬롯(0-based)이 필요합니다.");
    Cooldown = DeterministicFP::FromFloat(heroData.Cooldown);
    AttackSpeedRate = DeterministicFP::FromFloat(statCalculator.GetHeroAttackSpeedRate(heroData, slot));
    AttackRange = DeterministicFP::FromFloat(statCalculator.GetHeroAttackRange(heroData, slot));
}

} // namespace Morvane::Template
