/*
 * Keeps the last seen level of hero and relic items and turns a real level change into one refresh
 * of the local heroes. The constructor records the starting levels, each hero or relic event is
 * checked against them through `TakeChange`, and only a difference reaches the hero manager. Other
 * categories are ignored.
 */
#include "game/battle/rules/stats/idle/IdleFieldHeroRefresher.h"

#include "game/battle/units/heroes/HeroManager.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

IdleFieldHeroRefresher::IdleFieldHeroRefresher(Engine::Ref<IIdleGrowthService> growthService,
    std::shared_ptr<SpecData_HeroDef> heroTable, Engine::Ref<HeroManager> heroManager)
    : IdleGrowthListener(std::move(growthService))
    , _heroTable(std::move(heroTable))
    , _heroManager(std::move(heroManager))
{
    for (const int idx : GrowthService()->GetPool(EIdleGachaCategory::Hero))
        _heroLevels[idx] = GrowthService()->GetLevel(EIdleGachaCategory::Hero, idx);
    for (const int idx : GrowthService()->GetPool(EIdleGachaCategory::Relic))
        _relicLevels[idx] = GrowthService()->GetLevel(EIdleGachaCategory::Relic, idx);
}

bool IdleFieldHeroRefresher::TakeChange(std::map<int, int>& recorded, EIdleGachaCategory category, int idx)
{
    const int level = GrowthService()->GetLevel(category, idx);
    // An item outside the starting pool has no record, so its first event counts as a change
    // whatever its level.
    const auto found = recorded.find(idx);
    if (found != recorded.end() && found->second == level)
        return false;
    recorded[idx] = level;
    return true;
}

void IdleFieldHeroRefresher::OnGrowthItemChanged(EIdleGachaCategory category, int idx)
{
    // The set is a reused member; without clearing it, a relic change would also pass on the hero
    // of an earlier event.
    _reequip.clear();
    if (category == EIdleGachaCategory::Relic) {
        if (!TakeChange(_relicLevels, category, idx))
            return;
    } else if (category == EIdleGachaCategory::Hero) {
        if (!TakeChange(_heroLevels, category, idx))
            return;
        // Without a hero table the index is passed on as it is, not mapped to a base hero.
        _reequip.insert(_heroTable ? _heroTable->GetBaseHeroIdx(idx) : idx);
    } else {
        return;
    }
    if (_heroManager)
        _heroManager->RefreshLocalHeroStats(_reequip);
}

} // namespace Morvane::Template
