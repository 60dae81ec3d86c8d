/*
 * Activation turns the level values into counts and a rate, and a trigger starts a coroutine that
 * fires the salvo. The coroutine takes its token from _cts, which activation renews and
 * deactivation cancels.
 */
#include "game/battle/skills/impl/UltraRocketSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(UltraRocketSkill);

void UltraRocketSkill::OnAttackCountActivate()
{
    // A value of 2.5 becomes 2 and 3.5 becomes 4.
    _requiredCount = Engine::RoundHalfEvenToInt(GetSkillLevelValue(0));
    _missileCount = Engine::RoundHalfEvenToInt(GetSkillLevelValue(1));
    _damageRate = GetSkillLevelValue(2) / 100.0f;
    SkillCancellation::Renew(_cts);
}

void UltraRocketSkill::OnDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void UltraRocketSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (target && _cts)
        FireSequenceAsync(target, _cts->Token()).Forget();
}

Engine::Task<> UltraRocketSkill::FireSequenceAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    const auto transform = target ? target->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform || !Projectiles())
        co_return;
    // Point, direction and damage are fixed here, before the first wait, so a target that moves or
    // dies later changes nothing for the remaining rockets.
    const glm::vec3 point = transform->Position();
    const glm::vec3 direction = point - OwnerPosition();
    const int64_t damage = SkillDamage(_damageRate);
    const auto values = std::make_shared<const std::vector<float>>(std::vector<float> { point.x, point.y });
    for (int i = 0; i < _missileCount; ++i) {
        // Looked up again after each wait; without a manager the shot is dropped, but the loop
        // keeps its rhythm.
        if (Projectiles()) {
            ProjectileRequest request = CreateProjectileRequest(damage);
            request.Direction = direction;
            request.Values = values;
            Projectiles()->Fire(request);
        }
        // No wait follows the last rocket: 4 rockets at 0.05 s span 0.15 s.
        if (i + 1 < _missileCount)
            co_await GameSpeedHelper::DelayGameTime(_fireInterval, token);
    }
}

} // namespace Morvane::Template
