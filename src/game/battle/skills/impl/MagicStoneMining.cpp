/*
 * Hands out magic stones in one call: the grant, the mission count and the effect.
 */
#include "game/battle/skills/impl/MagicStoneMining.h"

#include "engine/scene/Node.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/core/channels/EffectEventChannel.h"

namespace Morvane::Template {

void MagicStoneMining::Grant(const SkillContext& context, int64_t amount, const Engine::Ref<Engine::Node>& at,
    const Engine::Ref<EffectEventChannel>& effects)
{
    InGameRewardCommandSender::GrantMagicStone(amount);
    // The mission advances by the number of stones, not by one per call.
    HeroUseMissionCounter::Count(context, amount);
    // Without a channel or a node the stones are still granted, just without the effect.
    if (effects && at)
        effects->SpawnEffect(EEffectType::Effect_Skill_GetMagicStone, at->Position(), {});
}

} // namespace Morvane::Template
