/*
 * Throws one orb at the attacked enemy, at once or after the cast delay. The trigger notes the
 * enemy's position, and Throw aims there if the enemy no longer stands when the orb leaves.
 * OnManaActivate renews the cancellation source for delayed throws, and OnDeactivate cancels it.
 */
#include "game/battle/skills/impl/FoxThrownOrbSkillBase.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/impl/FoxOrbShot.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

void FoxThrownOrbSkillBase::OnManaActivate()
{
    SkillCancellation::Renew(_cts);
    PreloadProjectile();
    OnOrbManaActivate();
}

void FoxThrownOrbSkillBase::OnDeactivate()
{
    ManaSkillBase::OnDeactivate();
    SkillCancellation::Cancel(_cts);
}

void FoxThrownOrbSkillBase::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    const auto transform = target->GetTransform();
    // Taken now, since the position may no longer be readable after the delay. Without a transform
    // the fire position stands in.
    const glm::vec3 fallback = transform ? transform->Position() : GetFirePosition();
    if (CastDelay() <= 0.0f)
        Throw(target, fallback);
    else if (_cts)
        ThrowAfterAsync(target, fallback, _cts->Token()).Forget();
}

Engine::Task<> FoxThrownOrbSkillBase::ThrowAfterAsync(
    Engine::Ref<IEnemy> target, glm::vec3 fallback, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(CastDelay(), token);
    Throw(target, fallback);
}

void FoxThrownOrbSkillBase::Throw(const Engine::Ref<IEnemy>& target, glm::vec3 fallback)
{
    if (!Projectiles())
        return;
    // A standing enemy is aimed at where it is now, so movement during the delay is followed.
    const glm::vec3 impact = FoxOrbShot::IsStanding(target) ? target->GetTransform()->Position() : fallback;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f));
    // The full offset from spawn to impact, not a unit vector.
    request.Direction = impact - request.SpawnPosition;
    request.HomingTarget = target;
    request.DebuffInfo = GetDebuffInfo();
    // Fractions are cut off and negatives become 0: 3.9 allows 3 hits, -1 gives 0.
    request.MaxHitCount = std::max(0, Engine::TruncateToInt(GetSkillLevelValue(MaxHitIndex())));
    request.Values = ThrowValues();
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
