/*
 * Turns one trigger into a timed series of bombs. The trigger copies the target's position and
 * starts a detached task, so the strike stays on that spot even if the enemy moves. The task waits
 * out the cast delay, shows the marker and then fires the bombs one interval apart. Its waits take
 * the token of the source that activation renews and deactivation cancels.
 */
#include "game/battle/skills/impl/BombardmentSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/impl/ScatterPoint.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(BombardmentSkill);

namespace {
constexpr float MinBombInterval = 0.01f; // seconds
}

int BombardmentSkill::BombCount(float seconds, float interval)
{
    const float quotient = seconds / std::max(interval, MinBombInterval);
    // The divisor is at least 0.01, but infinite or NaN level values still give a quotient that
    // has no whole-number floor.
    if (!std::isfinite(quotient))
        return 1;
    // The + 1 counts the bomb that falls at time zero: 3 seconds at 0.5 give 6 + 1 = 7 bombs.
    // Negative seconds end up at 1.
    return std::max(1, Engine::FloorToInt(quotient) + 1);
}

void BombardmentSkill::OnCooldownActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    SkillCancellation::Renew(_cts);
}

void BombardmentSkill::OnCooldownDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void BombardmentSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !_cts)
        return;
    const auto transform = target->GetTransform();
    if (!transform)
        return;
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Hero_CaptainFrog_BombingRequest).Forget();
    BombardRoutineAsync(transform->Position(), _cts->Token()).Forget();
}

Engine::Task<> BombardmentSkill::BombardRoutineAsync(glm::vec3 spot, Engine::CancellationToken token)
{
    // Shared with the inner task, so that this method can release the marker however the bombing
    // ends, by a normal return or by an exception.
    const auto marker = std::make_shared<SkillEffect>();
    try {
        co_await DropBombsAsync(spot, marker, token);
    } catch (...) {
        marker->Release();
        throw;
    }
    marker->Release();
}

Engine::Task<> BombardmentSkill::DropBombsAsync(
    glm::vec3 spot, std::shared_ptr<SkillEffect> marker, Engine::CancellationToken token)
{
    if (_castDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_castDelay, token);
    marker->Hold(*this, _bombardEffectType, spot, {});
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Hero_CaptainFrog_Bombing).Forget();
    // The same lower bound as in BombCount keeps pace and count in step: 1 second at interval 0
    // gives 101 bombs, 0.01 apart.
    const float interval = std::max(GetSkillLevelValue(2), MinBombInterval);
    const int count = BombCount(GetSkillLevelValue(1), GetSkillLevelValue(2));
    // Worked out once after the cast delay, so the bombs of one strike share the same damage.
    const int64_t damage = SkillDamage(_damageRate);
    for (int i = 0; i < count; ++i) {
        SpawnBombAt(spot, damage);
        // No wait follows the last bomb, so the marker is released as soon as that bomb has been
        // fired.
        if (i + 1 < count)
            co_await GameSpeedHelper::DelayGameTime(interval, token);
    }
}

void BombardmentSkill::SpawnBombAt(glm::vec3 spot, int64_t damage)
{
    if (!Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(damage);
    request.SpawnPosition = ScatterPoint::Around(spot, _scatterRadius);
    request.Direction = glm::vec3(0.0f);
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
