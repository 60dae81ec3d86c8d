/*
 * Fixes a direction at the trigger and fires a projectile along it, either at once or after a
 * short delay. The delayed path waits on the token opened at activation and cancelled at
 * deactivation.
 */
#include "game/battle/skills/impl/TailSwingSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TailSwingSkill);

void TailSwingSkill::OnActivate()
{
    SkillCancellation::Renew(_cts);
}

void TailSwingSkill::OnDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void TailSwingSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    const auto transform = target->GetTransform();
    if (!transform)
        return;
    // Taken now and carried by value through the wait, so the swing no longer needs the target,
    // which may move or die meanwhile.
    const glm::vec3 direction = transform->Position() - GetFirePosition();
    if (_swingDelay <= 0.0f)
        Swing(direction);
    else if (_cts)
        SwingAfterAsync(direction, _cts->Token()).Forget();
}

Engine::Task<> TailSwingSkill::SwingAfterAsync(glm::vec3 direction, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_swingDelay, token);
    Swing(direction);
}

void TailSwingSkill::Swing(glm::vec3 direction)
{
    if (!Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f));
    // The start point, unlike the direction, is read at the moment of the swing, so an owner that
    // moved during the delay swings from its new place.
    request.SpawnPosition = GetFirePosition();
    request.Direction = direction;
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
