/*
 * Deals a direct hit equal to the target's maximum HP, but only to enemies of the Normal type; a
 * null target or one without a stat handler is skipped.
 */
#include "game/battle/skills/impl/InstantKillSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"

namespace Morvane::Template {

REGISTER_COMPONENT(InstantKillSkill);

void InstantKillSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    const auto stats = target ? target->StatHandler() : Engine::Ref<EnemyStatHandler>();
    if (!stats || stats->EnemyType() != EEnemyType::Normal)
        return;
    HitDirectly(target, stats->MaxHp());
}

} // namespace Morvane::Template
