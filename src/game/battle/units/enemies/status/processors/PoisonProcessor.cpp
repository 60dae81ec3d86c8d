/*
 * Reports zero damage at the current HP on each tick, which refreshes the view without changing
 * HP; a target that is no enemy or has no stat handler is skipped.
 */
#include "game/battle/units/enemies/status/processors/PoisonProcessor.h"

#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"

namespace Morvane::Template {

void PoisonProcessor::OnTick(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>&, const DebuffInfo&)
{
    const Engine::Ref<IEnemy> enemy = Engine::RefCast<IEnemy>(target);
    if (const auto stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>())
        stats->OnViewDamage(0, stats->CurrentHp(), false, glm::vec2(0));
}

} // namespace Morvane::Template
