/*
 * Fires a volley from a cancellable coroutine. A trigger starts FireBombsAsync, which waits, picks
 * a target afresh for each bomb and passes it to FireOnce with the bomb's index, which decides its
 * starting offset. OnActivate has to run first, as it creates the cancellation source and the
 * values the bombs share.
 */
#include "game/battle/skills/impl/LavaBombSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(LavaBombSkill);

namespace {

int RoundedCount(float value)
{
    return std::max(1, Engine::RoundHalfEvenToInt(value));
}

} // namespace

int LavaBombSkill::BombCount() const
{
    return RoundedCount(GetSkillLevelValue(1));
}

float LavaBombSkill::FireDuration() const
{
    // Only the gaps between bombs count: 5 bombs at the default timings take 0.28 + 4 * 0.04 =
    // 0.44 seconds. The start delay is not included.
    return _fireDelay + _shotInterval * static_cast<float>(std::max(0, BombCount() - 1));
}

void LavaBombSkill::OnActivate()
{
    _startDelay = 0.0f;
    _rangeBuffer.reserve(32);
    // Fixed until the next activation, whereas the bomb count and damage are read when the volley
    // runs.
    _projectileValues = std::make_shared<const std::vector<float>>(
        std::vector<float> { static_cast<float>(RoundedCount(GetSkillLevelValue(3))) });
    // A volley still running from an earlier activation is stopped before its source is replaced.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    PreloadProjectile();
}

void LavaBombSkill::OnDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void LavaBombSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    if (_cts)
        FireBombsAsync(_cts->Token()).Forget();
}

Engine::Task<> LavaBombSkill::FireBombsAsync(Engine::CancellationToken token)
{
    if (const float wait = _startDelay + _fireDelay; wait > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(wait, token);
    const int count = BombCount();
    for (int i = 0; i < count; ++i) {
        // A bomb without an enemy in range is skipped; its slot and its wait remain.
        if (const Engine::Ref<IEnemy> target = FindHighestHpEnemy())
            FireOnce(target, i);
        if (_shotInterval > 0.0f && i + 1 < count)
            co_await GameSpeedHelper::DelayGameTime(_shotInterval, token);
    }
}

glm::vec3 LavaBombSkill::GetSpreadSpawnPosition(const Engine::Ref<IEnemy>& target, int shotIndex) const
{
    const glm::vec3 fire = GetFirePosition();
    const int count = BombCount();
    if (_spawnSpreadWidth <= 0.0f || count < 2 || !target)
        return fire;
    const glm::vec3 d = target->GetTransform()->Position() - fire;
    if (d.x * d.x + d.y * d.y + d.z * d.z <= std::numeric_limits<float>::denorm_min())
        return fire;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A target straight along z has no direction in the xy plane, and the division below would
    // have no usable length.
    if (length <= 0.00001f)
        return fire;
    // The xy direction turned by 90 degrees: a target along (1, 0) gives the side (0, 1).
    const glm::vec3 side(-d.y / length, d.x / length, 0.0f);
    // Spaces the slots evenly around the fire position: width 0.5 with 3 bombs gives -0.25, 0 and
    // 0.25. The divisor cannot be 0, since fewer than 2 bombs returned above.
    const float offset = _spawnSpreadWidth * (static_cast<float>(shotIndex) / static_cast<float>(count - 1) - 0.5f);
    return fire + side * offset;
}

void LavaBombSkill::FireOnce(const Engine::Ref<IEnemy>& target, int shotIndex)
{
    if (!Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(2) / 100.0f));
    request.SpawnPosition = GetSpreadSpawnPosition(target, shotIndex);
    request.Values = _projectileValues;
    Projectiles()->FireAtTarget(request, target);
    HeroUseMissionCounter::Count(_context);
}

} // namespace Morvane::Template
