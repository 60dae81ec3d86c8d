/*
 * Sprays bullets over the area where the target stood when the skill triggered. The position and
 * damage are taken once and handed to a coroutine, so the spray goes on over the same ground even
 * if the enemy moves or falls. Deactivation cancels the token and with it the bullets still to
 * come.
 */
#include "game/battle/skills/impl/ScatterShotSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/impl/ScatterPoint.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ScatterShotSkill);

void ScatterShotSkill::OnCooldownActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    // Fractions are cut, so 5.8 gives 5 bullets; a value below 1 fires none.
    _bulletCount = Engine::TruncateToInt(GetSkillLevelValue(1));
    SkillCancellation::Renew(_cts);
}

void ScatterShotSkill::OnCooldownDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void ScatterShotSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !_cts)
        return;
    const auto transform = target->GetTransform();
    if (!transform)
        return;
    SprayAsync(transform->Position(), SkillDamage(_damageRate), _cts->Token()).Forget();
}

Engine::Task<> ScatterShotSkill::SprayAsync(glm::vec3 spot, int64_t damage, Engine::CancellationToken token)
{
    if (_chargeDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_chargeDelay, token);
    for (int i = 0; i < _bulletCount; ++i) {
        // Looked up for each bullet, as it may be missing after a wait; that bullet is skipped and
        // the spray continues.
        if (Projectiles()) {
            ProjectileRequest request = CreateProjectileRequest(damage);
            request.SpawnPosition = ScatterPoint::Around(spot, _areaRadius);
            // Each bullet appears at its own scattered point and is given no flight direction.
            request.Direction = glm::vec3(0.0f);
            Projectiles()->Fire(request);
        }
        // There is no wait after the last bullet, and an interval of 0 fires them all in one go.
        if (i + 1 < _bulletCount && _bulletInterval > 0.0f)
            co_await GameSpeedHelper::DelayGameTime(_bulletInterval, token);
    }
}

} // namespace Morvane::Template
