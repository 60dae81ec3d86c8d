/*
 * A trigger fires a strike at the target's position at once and starts a coroutine that fires a
 * second projectile at the same spot after a delay. The cancellation source lives from activation
 * to deactivation, so a blast still waiting when the skill is deactivated never fires.
 */
#include "game/battle/skills/impl/FlameExplosionSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FlameExplosionSkill);

void FlameExplosionSkill::OnActivate()
{
    // If an earlier source is still there, its waiting blasts are cancelled before it is replaced.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    PreloadProjectile();
    // The blast has a prefab key of its own, so it needs its own load; nothing waits for the
    // result.
    if (!_explosionProjectileKey.empty())
        if (const auto prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>())
            prefabs->LoadAsync(_explosionProjectileKey).Forget();
}

void FlameExplosionSkill::OnDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void FlameExplosionSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles() || !_cts)
        return;
    const glm::vec3 position = target->GetTransform()->Position();
    ProjectileRequest strike = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f));
    strike.SpawnPosition = position;
    strike.Direction = glm::vec3(0.0f);
    Projectiles()->Fire(strike);
    // Position and damage are passed by value, so the target may move or die during the delay
    // without changing the blast.
    FireExplosionAsync(position, SkillDamage(GetSkillLevelValue(2) / 100.0f), _cts->Token()).Forget();
}

Engine::Task<> FlameExplosionSkill::FireExplosionAsync(
    glm::vec3 position, int64_t damage, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_explosionDelay, token);
    // Checked again after the wait, since the skill may have been deactivated or the projectile
    // manager gone by then.
    if (token.IsCancellationRequested() || _explosionProjectileKey.empty() || !Projectiles())
        co_return;
    ProjectileRequest blast;
    blast.ProjectileKey = _explosionProjectileKey;
    blast.SpawnPosition = position;
    blast.DamageInfo = CreateDamageInfo(damage);
    blast.IsLocal = true;
    Projectiles()->Fire(blast);
}

} // namespace Morvane::Template
