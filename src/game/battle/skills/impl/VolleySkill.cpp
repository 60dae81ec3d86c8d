/*
 * An attack trigger fixes the line and the damage, then a coroutine sends the cards along it one
 * by one. SideVector supplies the sideways step that separates the two tracks. The coroutine runs
 * on a token from _cts, renewed at activation and cancelled at deactivation.
 */
#include "game/battle/skills/impl/VolleySkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

#include <cmath>
#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(VolleySkill);

// Normalizes the line and turns it a quarter in the XY plane: (3, 4, 0) has length 5, so n is
// (0.6, 0.8, 0) and the result (-0.8, 0.6, 0).
glm::vec3 VolleySkill::SideVector(glm::vec3 direction)
{
    const float squared = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
    glm::vec3 n(1.0f, 0.0f, 0.0f);
    if (squared > std::numeric_limits<float>::denorm_min()) {
        const float length = std::sqrt(squared);
        // A tiny but nonzero line gives a zero vector, so its cards get no sideways offset.
        n = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    }
    return { -n.y, n.x, 0.0f };
}

void VolleySkill::OnAttackCountActivate()
{
    // Truncation drops the fraction, so 2.9 gives 2.
    _requiredAttackCount = Engine::TruncateToInt(GetSkillLevelValue(0));
    _bulletCount = Engine::TruncateToInt(GetSkillLevelValue(1));
    _damageRate = GetSkillLevelValue(2) / 100.0f;
    SkillCancellation::Renew(_cts);
}

void VolleySkill::OnDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void VolleySkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    const auto transform = target ? target->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform || !_cts)
        return;
    // Measured before the initial delay; the target's later movement does not bend the line.
    FireVolleyAsync(transform->Position() - GetFirePosition(), SkillDamage(_damageRate), _cts->Token()).Forget();
}

Engine::Task<> VolleySkill::FireVolleyAsync(glm::vec3 direction, int64_t damage, Engine::CancellationToken token)
{
    if (_initialDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_initialDelay, token);
    const glm::vec3 side = SideVector(direction);
    for (int i = 0; i < _bulletCount; ++i) {
        if (Projectiles()) {
            // Cards 0, 2, 4 go to the positive side and 1, 3, 5 to the negative, 0.4 units apart
            // at the default offset.
            const float offset = i % 2 == 0 ? _spreadOffset : -_spreadOffset;
            ProjectileRequest request = CreateProjectileRequest(damage);
            // The fire position is read per card, so the spawn point follows the hero while the
            // direction stays fixed.
            request.SpawnPosition = GetFirePosition() + side * offset;
            request.Direction = direction;
            Projectiles()->Fire(request);
        }
        if (i + 1 < _bulletCount && _bulletInterval > 0.0f)
            co_await GameSpeedHelper::DelayGameTime(_bulletInterval, token);
    }
}

} // namespace Morvane::Template
