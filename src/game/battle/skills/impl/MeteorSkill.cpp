/*
 * Drops a series of projectiles on a moving target through a coroutine that runs across game-time
 * pauses. Activation creates the cancellation source and deactivation cancels and drops it, so
 * OnExecute does nothing outside that span and a running series is told to stop.
 */
#include "game/battle/skills/impl/MeteorSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MeteorSkill);

int MeteorSkill::ProjectileCount() const
{
    return Engine::TruncateToInt(GetSkillLevelValue(1));
}

void MeteorSkill::OnActivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
}

void MeteorSkill::OnDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void MeteorSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !_cts)
        return;
    // Worked out once per series, so a later attack change doesn't affect meteors still to come:
    // 150 percent of 200 attack is 300 each.
    const float damage = GetSkillLevelValue(0) * static_cast<float>(_context.GetFinalAttack()) / 100.0f;
    FireSequenceAsync(target, Engine::TruncateToInt<int64_t>(damage), _cts->Token()).Forget();
}

// The parameters are taken by value because the coroutine outlives the call that started it.
Engine::Task<> MeteorSkill::FireSequenceAsync(
    Engine::Ref<IEnemy> target, int64_t damage, Engine::CancellationToken token)
{
    glm::vec3 last = target->GetTransform()->Position();
    const int count = ProjectileCount();
    for (int i = 0; i < count; ++i) {
        // Checked before each meteor, since the skill may have been deactivated during the pause.
        if (token.IsCancellationRequested())
            co_return;
        // The meteor keeps falling on the last known spot once its target is gone.
        if (target) {
            const auto transform = target->GetTransform();
            if (transform && transform->IsActiveInHierarchy())
                last = transform->Position();
        }
        if (auto* projectiles = Projectiles()) {
            ProjectileRequest request = CreateProjectileRequest(damage);
            request.SpawnPosition = last;
            request.Direction = glm::vec3(0.0f);
            projectiles->Fire(request);
        }
        // Pauses fall only between meteors: 3 meteors take 2 pauses, and a count of 0 or less
        // drops none.
        if (i + 1 < count)
            co_await GameSpeedHelper::DelayGameTime(GetSkillLevelValue(2), token);
    }
}

} // namespace Morvane::Template
