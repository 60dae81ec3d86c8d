/*
 * Setup turns the value array into a life, a tick and a sweep, then starts BurnAsync, which
 * switches the collider and completes the flight while OnProjectileUpdate only turns the beam.
 * SetHomingTarget has to come after setup, because setup drops the lock and returns the beam to
 * sweeping. The setup generation ties each burn loop to its own flight, so a loop left over from
 * an earlier one ends without touching the next.
 */
#include "game/battle/projectiles/RepulserBeamProjectile.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(RepulserBeamProjectile);

namespace {
constexpr float SweepWideningPerOrdinal = 0.25f;
constexpr float DegreesToRadians = 3.14159265f / 180.0f;
} // namespace

void RepulserBeamProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    // One factor stretches life, sweep time and sweep angle alike: a bonus of 50 gives 1.5, so a 2
    // s life becomes 3 s.
    const float factor = ValueAt(3) / 100.0f + 1.0f;
    const float life = ValueAt(0) * factor;
    const float tick = ValueAt(1) > 0.0f ? ValueAt(1) : 0.25f;
    // Two bits of the id, so the ordinal is 0 to 3; even ones swing one way and odd ones the
    // other.
    const int ordinal = (ProjectileId() >> 21) & 3;
    _isSweeping = true; // until a target is given right after setup
    _baseDirection = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(1.0f, 0.0f, 0.0f);
    _effectiveSweepTime = std::max(0.01f, _sweepTime * factor);
    // The cap applies before the ordinal widening, so ordinal 2 at the cap sweeps 85 * 1.5 = 127.5
    // degrees.
    _effectiveSweepAngle = std::min(MaxSweepAngle, _sweepAngle * factor * (1.0f + ValueAt(4) / 100.0f))
        * (1.0f + SweepWideningPerOrdinal * static_cast<float>(ordinal));
    _sweepSide = ordinal % 2 == 0 ? 1 : -1;
    _elapsed = 0.0f;
    _lockTarget.Reset();
    FaceDirection(_baseDirection);
    DeactivateCollider();
    // A life of zero or less still burns for one tick.
    BurnAsync(life > 0.0f ? life : tick, tick, SetupGeneration()).Forget();
}

void RepulserBeamProjectile::OnProjectileUpdate()
{
    if (!_isSweeping) {
        const auto target = _lockTarget ? _lockTarget->GetTransform() : Engine::Ref<Engine::Node>();
        if (target)
            FaceDirection(target->Position() - GetNode().Position());
        return;
    }
    _elapsed += GameSpeedHelper::DeltaTime();
    // Clamped, so a beam that outlives its sweep rests at the far edge. An angle of 30 runs from
    // -15 to +15 degrees around the base direction.
    const float t = std::min(1.0f, _elapsed / _effectiveSweepTime);
    const float angle = (t - 0.5f) * _effectiveSweepAngle * static_cast<float>(_sweepSide) * DegreesToRadians;
    const float c = std::cos(angle), s = std::sin(angle);
    FaceDirection({ _baseDirection.x * c - _baseDirection.y * s, _baseDirection.x * s + _baseDirection.y * c, 0.0f });
}

Engine::Task<> RepulserBeamProjectile::BurnAsync(float life, float tick, int32_t generation)
{
    float burnt = 0.0f;
    ActivateCollider();
    while (burnt < life) {
        co_await GameSpeedHelper::DelayGameTime(tick, DestroyToken());
        // Only the tick counts as burnt; the frame spent with the collider off comes on top.
        burnt += tick;
        if (!IsActive() || generation != SetupGeneration())
            co_return;
        ResetColliderHitCount();
        DeactivateCollider();
        co_await Engine::NextFrame(DestroyToken()); // the physics step in between drops the old contacts
        if (!IsActive() || generation != SetupGeneration())
            co_return;
        ActivateCollider();
    }
    if (generation == SetupGeneration())
        Complete();
}

} // namespace Morvane::Template
