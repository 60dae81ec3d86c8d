/*
 * Turns a trigger into one aimed beam plus a set of sweeping ones after the spawn delay. The
 * target is chosen when the delay ends, not at the trigger, and the sweeps copy the aimed beam's
 * request, so they share its damage and values. Renewing the cancellation source at activation and
 * cancelling it at deactivation bounds the delayed shot.
 */
#include "game/battle/skills/impl/RepulserBeamSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/heroes/HeroController.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(RepulserBeamSkill);

float RepulserBeamSkill::GetEffectiveDuration() const
{
    // Value 3 is a bonus on top of the base time: 4 seconds with 25 percent last 5.
    return GetSkillLevelValue(0) * (GetSkillLevelValue(3) / 100.0f + 1.0f);
}

void RepulserBeamSkill::OnManaActivate()
{
    _damageRate = GetSkillLevelValue(2) / 100.0f;
    _rangeBuffer.reserve(32);
    SkillCancellation::Renew(_cts);
}

void RepulserBeamSkill::OnDeactivate()
{
    ManaSkillBase::OnDeactivate();
    SkillCancellation::Cancel(_cts);
}

void RepulserBeamSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    DelayedCompletion::Start(
        _spawnDelay, _cts, Callback<void()>(this, std::function<void()>([this, target] { FireProjectile(target); })));
}

void RepulserBeamSkill::FireProjectile(const Engine::Ref<IEnemy>& target)
{
    // The attacked enemy is the fallback for when the range search finds nobody; with neither, no
    // beam is fired and the hero is not locked.
    Engine::Ref<IEnemy> beamTarget = PickHighestHpEnemyInRange();
    if (!beamTarget)
        beamTarget = target;
    if (!beamTarget || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    request.Values = EffectiveSkillValues();
    Projectiles()->FireAtTarget(request, beamTarget);

    // Held between 1 and 4: a value of 0 still gives one sweep, 7 gives four.
    const int sweeps = std::min(MaxSweepBeamCount, std::max(1, Engine::TruncateToInt(GetSkillLevelValue(5))));
    for (int ordinal = 0; ordinal < sweeps; ++ordinal) {
        const auto transform = beamTarget->GetTransform();
        if (!transform)
            break;
        ProjectileRequest sweep = request;
        sweep.SpawnPosition = GetFirePosition();
        sweep.Direction = transform->Position() - sweep.SpawnPosition;
        // All sweeps start out along the same line to the target; the ordinal, from 0 up, is what
        // tells them apart.
        sweep.ExtraValue = ordinal;
        Projectiles()->Fire(sweep);
    }
    // Reached even if the target's transform was missing and cut the sweeps short, since the aimed
    // beam has been fired by then.
    if (const auto hero = OwnerHeroView())
        hero->LockMovement(GetEffectiveDuration());
}

} // namespace Morvane::Template
