/*
 * Flies a homing shot from launch to impact. Setup clears what the last flight left and draws new
 * random factors; each update then advances the clock, arms the shot when due, finds or steers
 * toward a target and moves along `_direction`. The collider stays off from setup until the shot
 * arms. A hit notes the struck node and lets go of the target, so a later update may search for
 * another, passing over those in `_hitTargets`. The search and the splash share
 * `_candidateBuffer`.
 */
#include "game/battle/projectiles/VolcanoShotProjectile.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/heroes/IHero.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/skin/SpecData_CommanderDef.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

REGISTER_COMPONENT(VolcanoShotProjectile);

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Engine::Ref<IEnemyService> Enemies()
{
    const auto* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IEnemyService>() : Engine::Ref<IEnemyService>();
}

float Jitter(float rate)
{
    return 1.0f + Engine::Random::Shared().Range(-rate, rate);
}

} // namespace

// Turns counter-clockwise for positive degrees and keeps z and the length: (1, 0, 0) by 90 becomes
// (0, 1, 0), up to rounding.
glm::vec3 VolcanoShotProjectile::RotateZ(glm::vec3 direction, float degrees)
{
    const float radians = degrees * DegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return { direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z };
}

void VolcanoShotProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    // Clears any earlier target, so `SetHomingTarget` takes effect only when called after setup.
    _targetTransform.Reset();
    _elapsed = 0.0f;
    _turnRadiusScale = Jitter(_turnRadiusJitterRate);
    _speedScale = Jitter(_speedJitterRate);
    _armed = false;
    _hasAcquiredTarget = false;
    _hitTargets.clear();
    DeactivateCollider();
    // `_direction` must hold the aim by now. A spread of 120 turns it by up to 120 degrees to
    // either side; a heading of almost no length has no angle to turn.
    if (_launchSpreadAngle > 0.0f && glm::dot(_direction, _direction) >= 1e-10f)
        _direction = RotateZ(_direction, Engine::Random::Shared().Range(-_launchSpreadAngle, _launchSpreadAngle));
    ApplyRotation();
}

void VolcanoShotProjectile::SetHomingTarget(const Engine::Ref<IEnemy>& target)
{
    _targetTransform = target ? target->GetTransform() : Engine::Ref<Engine::Node>();
    if (_targetTransform)
        _hasAcquiredTarget = true;
}

float VolcanoShotProjectile::GetCurrentSpeed() const
{
    float speed = _speed * _speedScale;
    if (_boostDuration > 0.0f) {
        // With a speed of 10 and both boost values at 0.35, the shot starts at 3.5, reaches 6.75
        // after 0.175 seconds and 10 from 0.35 seconds on.
        const float t = std::clamp(_elapsed / _boostDuration, 0.0f, 1.0f);
        speed = speed * _launchSpeedRate + (speed - speed * _launchSpeedRate) * t;
    }
    return speed;
}

void VolcanoShotProjectile::Arm()
{
    _armed = true;
    ActivateCollider();
}

void VolcanoShotProjectile::OnProjectileUpdate()
{
    if (IsStoppedOnHit())
        return;
    const float dt = GameSpeedHelper::DeltaTime();
    _elapsed += dt;
    if (!_armed && _elapsed >= _armTimeout)
        Arm();
    if (_elapsed >= _homingStartDelay) {
        // When the search finds nobody the shot ends here, with the effect but no damage, and
        // returning keeps a completed projectile from being moved. When retargeting is off, it
        // flies straight on instead.
        if (!_targetTransform && _retargetOnTargetLost && !TryAcquireTarget()) {
            SpawnExplosionEffect(GetNode().Position());
            Complete();
            return;
        }
        SteerToTarget(dt);
    }
    Engine::Node& node = GetNode();
    node.SetPosition(node.Position() + _direction * dt * GetCurrentSpeed());
}

std::optional<std::pair<glm::vec3, float>> VolcanoShotProjectile::TryGetOwnerAttackArea() const
{
    const Engine::Ref<IUnit>& owner = _damageInfo.Owner;
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform)
        return std::nullopt;
    float range = 0.0f;
    if (const auto hero = Engine::RefCast<IHero>(owner))
        range = hero->BaseAttackRange();
    else if (const auto captain = Engine::RefCast<ICaptain>(owner))
        range = captain->GetCommanderData().AttackRange;
    if (range <= 0.0f)
        return std::nullopt;
    return std::pair { transform->Position(), range };
}

int32_t VolcanoShotProjectile::ResolveLaneFilter() const
{
    // Outside a PvP session the answer is -1 whoever the owner is. Inside one, the player index of
    // an owner placed on a cell goes before the lane in value 1.
    if (!PvpMatchSession::IsActive())
        return -1;
    if (const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner))
        return placeable->OwnerPlayerIndex();
    return _values && _values->size() >= 2 ? Engine::TruncateToInt((*_values)[1]) : -1;
}

bool VolcanoShotProjectile::TryAcquireTarget()
{
    const auto enemies = Enemies();
    if (!enemies)
        return false;
    const glm::vec3 position = GetNode().Position();
    glm::vec3 centre = position;
    float range = SearchRange;
    // The first search covers `SearchRange` around the shot; later ones cover the owner's attack
    // area if it has one, so that a retargeted shot stays within its owner's reach. Nearness is
    // still measured from the shot.
    if (_hasAcquiredTarget)
        if (const auto area = TryGetOwnerAttackArea())
            std::tie(centre, range) = *area;
    enemies->GetEnemiesInRangeNonAlloc(centre, range, _candidateBuffer, ResolveLaneFilter());
    Engine::Ref<Engine::Node> best;
    float bestDistance = 0.0f;
    for (const Engine::Ref<IEnemy>& enemy : _candidateBuffer) {
        const auto transform = enemy ? enemy->GetTransform() : Engine::Ref<Engine::Node>();
        if (!transform || std::find(_hitTargets.begin(), _hitTargets.end(), transform) != _hitTargets.end())
            continue;
        const glm::vec3 offset = transform->Position() - position;
        const float distance = glm::dot(offset, offset);
        if (!best || distance < bestDistance) {
            best = transform;
            bestDistance = distance;
        }
    }
    _candidateBuffer.clear();
    _targetTransform = best;
    if (best)
        _hasAcquiredTarget = true;
    return static_cast<bool>(best);
}

float VolcanoShotProjectile::GetWideTurnScale(float distance) const
{
    float wide = 1.0f;
    // The radius widens both far out and close in. With the default values a distance of 3 gives 3
    // / 1.5 = 2, and 0.9 gives 1.8 / 0.9 = 2. Both maximums must be at least 1, since `std::clamp`
    // needs ordered bounds; the 0.05 limit keeps the division away from zero.
    if (_wideTurnDistance > 0.0f)
        wide = std::clamp(distance / _wideTurnDistance, 1.0f, _maxWideTurnScale);
    if (distance > 0.05f && _nearArcDistance > 0.0f)
        return std::max(wide, std::clamp(_nearArcDistance / distance, 1.0f, _maxNearArcScale));
    return wide;
}

void VolcanoShotProjectile::TryArm(glm::vec3 toTarget, float distanceSquared)
{
    if (_armed)
        return;
    // This close, steering stops, so waiting for the angle could leave the shot unarmed until the
    // timeout.
    if (distanceSquared <= _homingStopDistance * _homingStopDistance) {
        Arm();
        return;
    }
    const float lengths = glm::length(_direction) * glm::length(toTarget);
    // The clamp keeps rounding from pushing the cosine past 1, where `std::acos` gives NaN;
    // vectors of almost no length count as facing the target.
    const float angle = lengths < 1e-15f
        ? 0.0f
        : std::acos(std::clamp(glm::dot(_direction, toTarget) / lengths, -1.0f, 1.0f)) / DegreesToRadians;
    if (angle <= _armAngle)
        Arm();
}

void VolcanoShotProjectile::SteerToTarget(float dt)
{
    if (!_targetTransform || !_targetTransform->IsActiveInHierarchy()) {
        _targetTransform.Reset();
        return;
    }
    const glm::vec3 toTarget = _targetTransform->Position() - GetNode().Position();
    const float distanceSquared = glm::dot(toTarget, toTarget);
    TryArm(toTarget, distanceSquared);
    // Comes after `TryArm`, so a shot already this close still arms, and keeps `distance` above
    // zero for the division below.
    if (distanceSquared <= _homingStopDistance * _homingStopDistance)
        return;
    const float distance = std::sqrt(distanceSquared);
    // At 1.15 seconds, with a wide-turn scale of 2, no jitter and the default values, this is 0.6
    // * 2 - 1.0 * 0.5 = 0.7. `MinTurnRadius` stops the shrinking before the radius reaches zero,
    // by which the next step divides.
    const float radius = std::max(MinTurnRadius,
        _turnRadius * _turnRadiusScale * GetWideTurnScale(distance)
            - (_elapsed - _homingStartDelay) * _turnRadiusShrinkPerSecond);
    const float maxTurn = GetCurrentSpeed() / radius * dt;
    const glm::vec3 wanted = toTarget / distance;
    // Rotate about z toward the wanted heading by at most maxTurn, without overshooting.
    const float current = std::atan2(_direction.y, _direction.x);
    float delta = std::atan2(wanted.y, wanted.x) - current;
    // Takes the short way round: from 170 to -170 degrees the raw difference is -340, which
    // becomes 20.
    while (delta > std::numbers::pi_v<float>)
        delta -= 2.0f * std::numbers::pi_v<float>;
    while (delta < -std::numbers::pi_v<float>)
        delta += 2.0f * std::numbers::pi_v<float>;
    const float turn = std::clamp(delta, -maxTurn, maxTurn);
    _direction = glm::normalize(glm::vec3(std::cos(current + turn), std::sin(current + turn), 0.0f));
    ApplyRotation();
}

bool VolcanoShotProjectile::CanHitTarget(Engine::Collider2D& collider)
{
    // While it has a target the shot passes through everything else; without one it accepts any
    // collider.
    if (!_targetTransform)
        return true;
    const Engine::Ref<EnemyController> enemy = EnemyColliderRef::Resolve(&collider);
    return enemy && enemy->GetTransform() == _targetTransform;
}

void VolcanoShotProjectile::OnHit(Engine::Collider2D& collider)
{
    const Engine::Ref<IEnemy> enemy = ResolveHitEnemy(collider);
    const auto transform = enemy ? enemy->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform)
        return;
    if (std::find(_hitTargets.begin(), _hitTargets.end(), transform) == _hitTargets.end())
        _hitTargets.push_back(transform);
    if (transform == _targetTransform)
        _targetTransform.Reset();
    Explode(transform->Position(), transform);
}

void VolcanoShotProjectile::SpawnExplosionEffect(glm::vec3 position)
{
    if (_explosionEffectType == EEffectType::None)
        return;
    if (const auto& effects = EffectChannel())
        effects->SpawnEffect(_explosionEffectType, position, {});
}

void VolcanoShotProjectile::Explode(glm::vec3 centre, const Engine::Ref<Engine::Node>& directHit)
{
    if (_explosionRadius <= 0.0f)
        return;
    SpawnExplosionEffect(centre);
    if (!IsLocal() || !_values || _values->empty())
        return;
    // Value 0 counts the direct hit, so 3 leaves two more enemies to damage and 1 leaves none.
    int extra = Engine::RoundHalfEvenToInt((*_values)[0]) - 1;
    const auto enemies = Enemies();
    if (extra < 1 || !enemies)
        return;
    enemies->GetEnemiesInRangeNonAlloc(centre, _explosionRadius, _candidateBuffer, ResolveLaneFilter());
    // Each round swaps the nearest remaining candidate to position `i`, so the sorting stops once
    // enough are damaged. Null entries and the direct hit are passed over, and a round that finds
    // nobody else ends the loop. A candidate that is no `IDamaged` uses up a round but not
    // `extra`.
    for (size_t i = 0; i < _candidateBuffer.size() && extra > 0; ++i) {
        size_t nearest = _candidateBuffer.size();
        float nearestDistance = 0.0f;
        for (size_t j = i; j < _candidateBuffer.size(); ++j) {
            const auto transform
                = _candidateBuffer[j] ? _candidateBuffer[j]->GetTransform() : Engine::Ref<Engine::Node>();
            if (!transform || transform == directHit)
                continue;
            const glm::vec3 offset = transform->Position() - centre;
            const float distance = glm::dot(offset, offset);
            if (nearest == _candidateBuffer.size() || distance < nearestDistance) {
                nearest = j;
                nearestDistance = distance;
            }
        }
        if (nearest == _candidateBuffer.size())
            break;
        std::swap(_candidateBuffer[i], _candidateBuffer[nearest]);
        if (const auto damaged = Engine::RefCast<IDamaged>(_candidateBuffer[i])) {
            const glm::vec3 position = _candidateBuffer[i]->GetTransform()->Position();
            DamageInfo damage = _damageInfo;
            damage.HitPosition = { position.x, position.y };
            damaged->TakeDamage(damage);
            --extra;
        }
    }
    _candidateBuffer.clear();
}

} // namespace Morvane::Template
