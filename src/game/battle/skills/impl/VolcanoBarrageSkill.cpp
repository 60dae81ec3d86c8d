/*
 * Runs a barrage as a coroutine that picks its target anew before each shot. OnTriggerExecute
 * starts it with a token from _cts, which exists only between activation and deactivation. The
 * barrage ends early once neither the current target nor the nearest enemy is usable.
 */
#include "game/battle/skills/impl/VolcanoBarrageSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(VolcanoBarrageSkill);

namespace {

// An enemy object can outlast its place in the scene, so its node must also be active in the
// hierarchy.
bool IsValid(const Engine::Ref<IEnemy>& enemy)
{
    if (!enemy)
        return false;
    const auto transform = enemy->GetTransform();
    return transform && transform->IsActiveInHierarchy();
}

} // namespace

int VolcanoBarrageSkill::ProjectileCount() const
{
    // A value of 2.5 gives 2, while 0.5 rounds to 0 and is raised to 1.
    return std::max(1, Engine::RoundHalfEvenToInt(GetSkillLevelValue(0)));
}

void VolcanoBarrageSkill::OnCooldownActivate()
{
    // A waiting barrage holds the old source's token, so that source is cancelled before it is
    // replaced.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    PreloadProjectile();
}

void VolcanoBarrageSkill::OnCooldownDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void VolcanoBarrageSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (target && _cts)
        FireBarrageAsync(target, _cts->Token()).Forget();
}

Engine::Task<> VolcanoBarrageSkill::FireBarrageAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    if (_fireDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_fireDelay, token);
    const int count = ProjectileCount();
    for (int i = 0; i < count; ++i) {
        // The result is kept, so later shots stay on the replacement while it remains valid.
        target = ResolveTarget(target);
        if (!target || !Projectiles())
            co_return;
        Projectiles()->FireAtTarget(CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f)), target);
        HeroUseMissionCounter::Count(_context);
        // With 5 shots at 0.12 s the last leaves 0.48 s after the first; an interval of 0 fires
        // them without a pause.
        if (_shotInterval > 0.0f && i + 1 < count)
            co_await GameSpeedHelper::DelayGameTime(_shotInterval, token);
    }
}

Engine::Ref<IEnemy> VolcanoBarrageSkill::ResolveTarget(const Engine::Ref<IEnemy>& current) const
{
    if (IsValid(current))
        return current;
    const auto enemies = EnemyService();
    // Nearest is measured from the hero, not from where the lost target stood.
    const Engine::Ref<IEnemy> nearest
        = enemies ? enemies->GetNearestEnemy(OwnerPosition(), EnemyLaneFilter()) : Engine::Ref<IEnemy>();
    return IsValid(nearest) ? nearest : Engine::Ref<IEnemy>();
}

} // namespace Morvane::Template
