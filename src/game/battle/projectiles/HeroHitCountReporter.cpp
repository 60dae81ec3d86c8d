/*
 * Passes a projectile's gathered hit count to the mission tracker under its hero's index, once the
 * hero is known to be the local player's.
 */
#include "game/battle/projectiles/HeroHitCountReporter.h"

#include "game/battle/rules/flow/IAdditionalMissionTracker.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/heroes/IHero.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

void HeroHitCountReporter::Report(const DamageInfo& damageInfo, int64_t& hitCount)
{
    if (hitCount < 1)
        return;
    const int64_t count = hitCount;
    // Cleared before the checks, so a count that is turned away is dropped rather than kept for a
    // later call.
    hitCount = 0;
    const auto* placeable = damageInfo.Owner ? dynamic_cast<const ICellPlaceable*>(&*damageInfo.Owner) : nullptr;
    const auto* hero = damageInfo.Owner ? dynamic_cast<const IHero*>(&*damageInfo.Owner) : nullptr;
    // The owner's index counts from 0 and the user's from 1: owner 0 matches user 1.
    if (!placeable || !hero || placeable->OwnerPlayerIndex() < 0
        || placeable->OwnerPlayerIndex() + 1 != LocalPlayerSlotResolver::UserPlayerIndex().Value
        || hero->GetHeroData().HeroIdx < 1)
        return;
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto tracker = locator->Get<IAdditionalMissionTracker>())
            tracker->Increment(hero->GetHeroData().HeroIdx, count);
}

} // namespace Morvane::Template
