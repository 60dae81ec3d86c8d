/*
 * Runs a timed series of strikes as a coroutine: activation reads the count and rate and opens a
 * cancellation source, execution starts a storm on its token, and deactivation cancels it.
 * Executing again does not stop a running storm, so several can overlap and share one token.
 */
#include "game/battle/skills/impl/StormSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StormSkill);

void StormSkill::OnActivate()
{
    _strikeCount = Engine::TruncateToInt(GetSkillLevelValue(0));
    _damageRate = GetSkillLevelValue(1) / 100.0f;
    // A source left from an earlier activation is cancelled before it is replaced, or its storms
    // would be out of reach of a later cancel.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
}

void StormSkill::OnDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void StormSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (_cts)
        StormAsync(_cts->Token()).Forget();
}

Engine::Task<> StormSkill::StormAsync(Engine::CancellationToken token)
{
    const auto enemies = EnemyService();
    // Origin, lane and damage are fixed for the whole storm; only the nearest enemy is looked up
    // again for each strike.
    const glm::vec3 origin = OwnerPosition();
    const int32_t lane = EnemyLaneFilter();
    const int64_t damage = SkillDamage(_damageRate);
    for (int i = 0; i < _strikeCount; ++i) {
        const auto enemy = enemies ? enemies->GetNearestEnemy(origin, lane) : Engine::Ref<IEnemy>();
        if (!enemy || !Projectiles())
            co_return;
        // Each strike rolls its own critical hit.
        ProjectileRequest request = CreateProjectileRequest(damage);
        request.Values = EffectiveSkillValues();
        Projectiles()->SpawnAtTarget(request, enemy);
        // No wait follows the last strike: 3 strikes take two waits, 0.6 seconds in all.
        if (i + 1 < _strikeCount)
            co_await GameSpeedHelper::DelayGameTime(StrikeInterval, token);
    }
}

} // namespace Morvane::Template
