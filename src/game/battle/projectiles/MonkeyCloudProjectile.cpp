/*
 * Runs the cloud as a phase machine: fly to the path, patrol, return to the owner, fall, done.
 * Setup reads the values, builds the waypoints and enters the first phase; the frame update then
 * moves the cloud and switches phases, while EnterPhase keeps animator and visuals in step.
 * Airborne contacts lengthen the patrol, and the owner's skill is told of extensions, attacks and
 * the return. The fall ends by clip event or by timeout, whichever comes first, and that completes
 * the cloud.
 */
#include "game/battle/projectiles/MonkeyCloudProjectile.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Rounding.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/AirborneProjectileTracker.h"
#include "game/battle/projectiles/EnemyLanePath.h"
#include "game/battle/skills/impl/CollectDragonBallSkill.h"
#include "game/battle/skills/impl/MonkeyCloudSkill.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/IDebuffHandler.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/common/UnitExtensions.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(MonkeyCloudProjectile);

namespace {

constexpr const char* AttackParameter = "Attack";
constexpr const char* MoveTrigger = "Move";
constexpr const char* FallTrigger = "Fall";
constexpr size_t RequiredValueCount = 5;
constexpr float ArrivalSquared = 0.01f;

void SetActive(const Engine::Ref<Engine::Node>& node, bool active)
{
    if (node && node->IsActiveSelf() != active)
        node->SetActive(active);
}

} // namespace

void MonkeyCloudProjectile::OnSetup(glm::vec3, const DamageInfo& damageInfo)
{
    _hitWindowElapsed = 0.0f;
    _extendCooldownRemaining = 0.0f;
    _extendGranted = 0.0f;
    _consumedExtenders.clear();
    _baseDamageInfo = damageInfo;
    // Stays Done until the values are known to be complete; a cloud that leaves early below is
    // skipped by the update.
    _phase = EPhase::Done;
    _segmentRolled = false;
    // _lifeTime is overwritten further down, so its first value is saved once, with -1 meaning not
    // saved yet; an inert cloud gets it back.
    if (_defaultLifeTime < 0.0f)
        _defaultLifeTime = _lifeTime;
    if (!_values || _values->size() < RequiredValueCount) {
        _lifeTime = _defaultLifeTime;
        return;
    }
    const std::vector<float>& values = *_values;
    _remainingTime = values[0];
    _extendSeconds = values[2];
    // With a 10 s patrol and a multiplier of 1, at most 10 s can be added, 20 s in all.
    _maxExtendTotal
        = _extendCapMultiplier > 0.0f ? _extendCapMultiplier * values[0] : std::numeric_limits<float>::infinity();
    _airborneBonusRate = values[3];
    // The seed travels as a float: whole numbers below 2^24 come through exactly.
    _patrolRng.Seed(static_cast<uint64_t>(static_cast<uint32_t>(Engine::TruncateToInt(values[4]))));
    _lifeTime = 0.0f; // the patrol and the return end the cloud, not the clock

    EnemyLanePath::Build(Engine::TruncateToInt(values[1]), _waypoints);
    const glm::vec3 position = GetNode().Position();
    _currentWaypointIndex = EnemyLanePath::NearestIndex(_waypoints, position);
    _moveDirection = 1;
    // Without waypoints the target is the cloud's own position, so it arrives on the first update
    // and patrols on the spot.
    _flyTarget = _waypoints.empty() ? position : _waypoints[static_cast<size_t>(_currentWaypointIndex)];

    const Engine::Ref<Engine::Node> owner
        = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _ownerSkill = owner ? owner->GetComponentInChildren<MonkeyCloudSkill>(true) : Engine::Ref<MonkeyCloudSkill>();
    if (_ownerSkill)
        _ownerSkill->RegisterCloud(Engine::Ref<MonkeyCloudProjectile>(this));
    // Comes before EnterPhase, so that the attack flag and the move trigger are set on the
    // controller this flight uses.
    ApplyAnimatorController(damageInfo.Owner);

    SetActive(_extendVisualObject, false);
    // Stays off until the path is reached, so the cloud does not strike on the way there.
    DeactivateCollider();
    EnterPhase(EPhase::FlyToPath, MoveTrigger);
}

// Picks the transformed controller only if the owner's collect skill is transformed and a key for
// it is set, else the base one. An empty key, or a controller already in place, leaves the
// animator as it is.
void MonkeyCloudProjectile::ApplyAnimatorController(const Engine::Ref<IUnit>& owner)
{
    if (!_animator)
        return;
    const Engine::Ref<Engine::Node> node = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    const auto collect
        = node ? node->GetComponentInChildren<CollectDragonBallSkill>(true) : Engine::Ref<CollectDragonBallSkill>();
    const bool transformed = collect && collect->IsTransformed() && !_transformedAnimatorController.empty();
    const std::string& key = transformed ? _transformedAnimatorController : _baseAnimatorController;
    if (key.empty())
        return;
    const auto controller = Engine::AnimatorController::Load(key);
    if (!controller || controller == _animator->Controller())
        return;
    _animator->SetController(controller);
    _animator->Rebind();
    _animator->Evaluate(0.0f);
}

// Switches the phase and restarts its clock. The trigger may be null, as at the start of the
// patrol, and parameters are checked first because a controller may lack them.
void MonkeyCloudProjectile::EnterPhase(EPhase phase, const char* trigger)
{
    _phase = phase;
    _phaseElapsed = 0.0f;
    const bool patrolling = phase == EPhase::Patrol;
    if (_animator) {
        if (_animator->HasParameter(AttackParameter))
            _animator->SetBool(AttackParameter, patrolling);
        if (trigger && _animator->HasParameter(trigger))
            _animator->SetTrigger(trigger);
    }
    SetActive(_attackVisualObject, patrolling);
    SetActive(_activateSoundObject, patrolling);
    if (!patrolling)
        SetActive(_extendVisualObject, false);
}

void MonkeyCloudProjectile::FaceTowards(float targetX)
{
    Engine::Node& node = GetNode();
    const float dx = targetX - node.Position().x;
    // A target almost straight above or below keeps the current side, so the sprite does not
    // flicker between two.
    if (std::fabs(dx) < 0.001f)
        return;
    // With art that faces left, a target on the left wants a positive x scale and one on the right
    // a negative; art that faces right swaps the two.
    const float wanted = _artFacesLeft == (dx < 0.0f) ? 1.0f : -1.0f;
    glm::vec3 scale = node.LocalScale();
    if ((scale.x < 0.0f ? -1.0f : 1.0f) != wanted) {
        scale.x = -scale.x;
        node.SetLocalScale(scale);
    }
}

bool MonkeyCloudProjectile::MoveTowards(glm::vec3 target, float step)
{
    Engine::Node& node = GetNode();
    const glm::vec3 offset = target - node.Position();
    const float distance = glm::length(offset);
    // A step that would reach or pass the target lands exactly on it, which also keeps a zero
    // distance out of the division.
    node.SetPosition(distance <= step ? target : node.Position() + offset / distance * step);
    const glm::vec3 left = target - node.Position();
    return glm::dot(left, left) < ArrivalSquared;
}

void MonkeyCloudProjectile::OnProjectileUpdate()
{
    if (_phase == EPhase::Done)
        return;
    const float dt = GameSpeedHelper::DeltaTime();
    _phaseElapsed += dt;
    switch (_phase) {
    case EPhase::FlyToPath:
        FaceTowards(_flyTarget.x);
        if (MoveTowards(_flyTarget, _travelSpeed * dt)) {
            ActivateCollider();
            // Sets the first leg's length before the patrol counts it down; a remainder from an
            // earlier flight would otherwise carry over.
            RollSegment();
            EnterPhase(EPhase::Patrol, nullptr);
        }
        break;
    case EPhase::Patrol:
        UpdatePatrol(dt);
        break;
    case EPhase::Return:
        UpdateReturn(dt);
        break;
    case EPhase::Fall:
        // Ends the fall when the clip's end event does not come, since the cloud would otherwise
        // stay in this phase.
        if (_phaseElapsed >= _fallSafetyTimeout)
            OnFallAnimationEnd();
        break;
    case EPhase::Done:
        break;
    }
}

void MonkeyCloudProjectile::UpdatePatrol(float dt)
{
    // Runs before the countdown, so a contact in the last frame can still prolong the patrol.
    if (IsLocal())
        TryAirborneContact(dt);
    _remainingTime -= dt;
    if (_remainingTime <= 0.0f) {
        DeactivateCollider();
        EnterPhase(EPhase::Return, MoveTrigger);
        return;
    }
    _hitWindowElapsed += dt;
    if (_hitWindowElapsed >= _hitWindowInterval) {
        // Subtracting keeps the overshoot: 1.02 s against an interval of 1 s leaves 0.02 s for the
        // next window.
        _hitWindowElapsed -= _hitWindowInterval;
        ResetColliderHitCount();
    }
    // With fewer than two waypoints there is nowhere to go; the cloud hovers while patrol time and
    // hit windows run on.
    if (_waypoints.size() < 2)
        return;
    _segmentRemaining -= dt;
    if (_segmentRemaining <= 0.0f) {
        // The direction is turned first, so that the next waypoint is already chosen the new way.
        _moveDirection = -_moveDirection;
        AdvanceWaypoint();
        RollSegment();
    }
    const glm::vec3 target = _waypoints[static_cast<size_t>(_currentWaypointIndex)];
    FaceTowards(target.x);
    if (MoveTowards(target, _speed * dt))
        AdvanceWaypoint();
}

void MonkeyCloudProjectile::UpdateReturn(float dt)
{
    const Engine::Ref<Engine::Node> owner
        = _damageInfo.Owner ? _damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    // With no active owner to fly to, the cloud completes where it is. The phase is set to Fall by
    // hand because OnFallAnimationEnd does nothing in any other.
    if (!owner || !owner->IsActiveInHierarchy()) {
        _phase = EPhase::Fall;
        OnFallAnimationEnd();
        return;
    }
    FaceTowards(owner->Position().x);
    if (MoveTowards(owner->Position(), _travelSpeed * dt))
        EnterPhase(EPhase::Fall, FallTrigger);
}

void MonkeyCloudProjectile::AdvanceWaypoint()
{
    EnemyLanePath::PingPong(_currentWaypointIndex, _moveDirection, static_cast<int32_t>(_waypoints.size()));
}

void MonkeyCloudProjectile::RollSegment()
{
    const float low = std::min(_segmentDurationMin, _segmentDurationMax);
    const float high = std::max(_segmentDurationMin, _segmentDurationMax);
    // The bounds may be given in either order: with 1 and 3 s, a draw of 0.25 gives a leg of 1.5
    // s. Each roll takes one draw, and an extra draw on one client would shift its later turns.
    _segmentRemaining = low + (high - low) * _patrolRng.Value();
    if (!_segmentRolled) {
        _segmentRolled = true;
        _moveDirection = 1;
    }
}

void MonkeyCloudProjectile::TryAirborneContact(float dt)
{
    if (_extendSeconds <= 0.0f)
        return;
    if (_extendCooldownRemaining > 0.0f) {
        _extendCooldownRemaining -= dt;
        return;
    }
    const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner);
    const int32_t owner = placeable ? placeable->OwnerPlayerIndex() : -1;
    if (owner < 0)
        return;
    // Ids whose shots have left the tracker are forgotten. They are gathered first and erased
    // afterwards, because erasing inside the loop would invalidate its iterator.
    const auto& entries = AirborneProjectileTracker::Entries();
    _pruneBuffer.clear();
    for (const int32_t id : _consumedExtenders)
        if (std::none_of(entries.begin(), entries.end(), [id](const auto& entry) { return entry.SpawnId == id; }))
            _pruneBuffer.push_back(id);
    for (const int32_t id : _pruneBuffer)
        _consumedExtenders.erase(id);
    const glm::vec3 position = GetNode().Position();
    for (const AirborneProjectileTracker::Entry& entry : entries) {
        if (entry.OwnerPlayerIndex != owner || !entry.Projectile || entry.Projectile.TryGet() == this
            || _consumedExtenders.contains(entry.SpawnId))
            continue;
        const glm::vec3 offset = entry.Projectile->GetNode().Position() - position;
        if (glm::dot(offset, offset) > _airborneContactRadius * _airborneContactRadius)
            continue;
        // The cooldown starts and the shot is used up even if the cap leaves nothing to grant; one
        // shot at most counts per check.
        _extendCooldownRemaining = _extendCooldown;
        _consumedExtenders.insert(entry.SpawnId);
        const float granted = ExtendDuration(_extendSeconds);
        if (granted > 0.0f && _ownerSkill)
            _ownerSkill->NotifyCloudExtended(granted);
        return;
    }
}

float MonkeyCloudProjectile::ExtendDuration(float seconds)
{
    if (_phase != EPhase::Patrol)
        return 0.0f;
    // With a cap of 10 s and 9 s already granted, a request for 3 s gets 1 s.
    const float granted = std::min(seconds, _maxExtendTotal - _extendGranted);
    if (!(granted > 0.0f))
        return 0.0f;
    _extendGranted += granted;
    _remainingTime += granted;
    if (_extendVisualObject) {
        // SetActive skips a node that is already active, so it is switched off first to show the
        // visual anew for each extension.
        SetActive(_extendVisualObject, false);
        SetActive(_extendVisualObject, true);
    }
    return granted;
}

void MonkeyCloudProjectile::OnFallAnimationEnd()
{
    if (_phase != EPhase::Fall)
        return;
    // Leaving Fall before the calls below means that a late clip event or timeout cannot notify
    // the skill or complete the cloud a second time.
    _phase = EPhase::Done;
    if (const Engine::Ref<MonkeyCloudSkill> skill = _ownerSkill)
        skill->NotifyCloudReturned(Engine::Ref<MonkeyCloudProjectile>(this));
    Complete();
}

void MonkeyCloudProjectile::OnPreHit(Engine::Collider2D& collider)
{
    if (!IsLocal() || _airborneBonusRate <= 0.0f)
        return;
    const Engine::Ref<IEnemy> enemy = ResolveHitEnemy(collider);
    const auto debuffs = UnitExtensions::TryGetStatusHandler(Engine::RefCast<IUnit>(enemy));
    // Starts from the damage kept at setup, so the bonus does not pile up and a grounded enemy
    // takes the base amount again. A base of 100 with a rate of 0.5 gives 150 against an airborne
    // enemy.
    DamageInfo damage = _baseDamageInfo;
    if (debuffs && debuffs->HasDebuff(EDebuffType::Airborne))
        damage.Damage
            = Engine::TruncateToInt<int64_t>(static_cast<float>(_baseDamageInfo.Damage) * (1.0f + _airborneBonusRate));
    SetDamageInfo(damage);
}

void MonkeyCloudProjectile::OnHit(Engine::Collider2D& collider)
{
    if (IsLocal() && _phase == EPhase::Patrol && _ownerSkill)
        _ownerSkill->NotifyCloudAttack(collider.GetNode().Position());
}

void MonkeyCloudProjectile::OnCompleted()
{
    // Completion may come without a fall, as for an inert cloud, so the phase, the skill reference
    // and the visuals are cleared here too.
    _phase = EPhase::Done;
    _ownerSkill.Reset();
    if (_animator && _animator->HasParameter(AttackParameter))
        _animator->SetBool(AttackParameter, false);
    SetActive(_attackVisualObject, false);
    SetActive(_extendVisualObject, false);
    SetActive(_activateSoundObject, false);
}

} // namespace Morvane::Template
