/*
 * A trigger leads to SpawnCloud, directly or after a cancellable wait, and SpawnCloud itself
 * chooses the enemy. _enemies is a search buffer reused between casts and emptied after each
 * search.
 */
#include "game/battle/skills/impl/ZeusCloudSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/util/GameSpeedHelper.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(ZeusCloudSkill);

void ZeusCloudSkill::OnManaActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _enemies.reserve(32);
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
}

void ZeusCloudSkill::OnDeactivate()
{
    ManaSkillBase::OnDeactivate();
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

// The trigger's target is ignored; the nearest enemy is sought when the cloud spawns, since the
// field may change during the delay.
void ZeusCloudSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    if (_castDelay <= 0.0f) {
        SpawnCloud();
        return;
    }
    if (_cts)
        CastAsync(_cts->Token()).Forget();
}

Engine::Task<> ZeusCloudSkill::CastAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_castDelay, token);
    SpawnCloud();
}

void ZeusCloudSkill::SpawnCloud()
{
    const auto enemies = EnemyService();
    if (!enemies || !Projectiles())
        return;
    const glm::vec3 origin = OwnerPosition();
    _enemies.clear();
    // The search is centred on the hero's position at spawn time and keeps to the lanes of the
    // filter.
    enemies->GetEnemiesInRangeNonAlloc(origin, _context.GetOwnerAttackRange(), _enemies, EnemyLaneFilter());
    Engine::Ref<IEnemy> nearest;
    float nearestDistance = 0.0f;
    for (const auto& enemy : _enemies) {
        const auto transform = enemy ? enemy->GetTransform() : Engine::Ref<Engine::Node>();
        if (!transform)
            continue;
        const glm::vec3 offset = transform->Position() - origin;
        // Squared distance orders enemies the same way without a root: offsets (3, 4, 0) and (0,
        // 6, 0) compare as 25 and 36, so the first wins.
        const float distance = glm::dot(offset, offset);
        // The strict comparison keeps the earlier enemy in a tie.
        if (!nearest || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    // Emptied so that the buffer holds no enemy references between casts; nearest keeps its own.
    _enemies.clear();
    if (!nearest)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    request.Values = EffectiveSkillValues();
    Projectiles()->SpawnAtTarget(request, nearest);
}

} // namespace Morvane::Template
