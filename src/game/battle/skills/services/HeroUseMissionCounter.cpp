/*
 * Adds to the mission tracker's tally for a hero, after the ownership test that
 * InGameRewardCommandSender provides.
 */
#include "game/battle/skills/services/HeroUseMissionCounter.h"

#include "game/battle/rules/flow/IAdditionalMissionTracker.h"
#include "game/battle/skills/SkillContext.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

void HeroUseMissionCounter::Count(const SkillContext& context, int64_t amount)
{
    if (!InGameRewardCommandSender::IsUserOwned(context))
        return;
    // Locator and tracker are looked up on each call, so nothing here outlives a scene change.
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto tracker = locator->Get<IAdditionalMissionTracker>())
            tracker->Increment(context.OwnerHeroBaseIdx, amount);
}

} // namespace Morvane::Template
