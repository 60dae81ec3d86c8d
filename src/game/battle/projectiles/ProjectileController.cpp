/*
 * Runs one pooled projectile flight from Setup to release. Setup resets the per-flight state,
 * picks a straight, Bezier or return-arc path and subscribes to the collision handler. OnUpdate
 * then moves the shot along that path, while counted contacts come back through HandleHit, which
 * deals damage only on the local copy. Complete ends the flight, and ReleaseAsync later hands the
 * object back through the callback. Because the object is reused, delayed tasks carry the
 * _setupGeneration they started under, so that a wait from an old flight does not act on a new
 * one.
 */
#include "game/battle/projectiles/ProjectileController.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/AirborneProjectileTracker.h"
#include "game/battle/projectiles/ITrailResettable.h"
#include "game/battle/projectiles/ProjectileCollisionHandler.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

REGISTER_COMPONENT(ProjectileController);

namespace {

// Lengths at or below this give a zero direction instead of a division by almost nothing.
constexpr float MinDirectionLength = 1e-5f;
constexpr float MinTurnLengthSquared = 1e-10f;
constexpr float MinTangentLengthSquared = 1e-4f;

float HeadingDegrees(glm::vec3 direction)
{
    // atan2 keeps the quadrant: (0, 1) gives 90 degrees and (-1, 0) gives 180.
    return std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
}

int32_t OwnerPlayerIndexOf(const Engine::Ref<IUnit>& owner)
{
    if (const auto placeable = Engine::RefCast<ICellPlaceable>(owner))
        return placeable->OwnerPlayerIndex();
    // IsHittableLane reads a negative index as no lane restriction.
    return -1;
}

} // namespace

glm::vec3 ProjectileController::CalculateBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t)
{
    const float u = 1.0f - t;
    // Gives p0 at t = 0 and p2 at t = 1. On one axis with points 0, 10 and 0, t = 0.5 gives 5: the
    // curve reaches only half the control point's height.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 ProjectileController::CalculateBezierTangent(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t)
{
    // The derivative of the curve by t, not normalised. It is zero when the three points coincide,
    // so UpdateBezier checks its length before turning the node.
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

void ProjectileController::OnCreate()
{
    _collisionHandler = GetComponentInChildren<ProjectileCollisionHandler>(true);
    // The kind's filter, given once: every flight asks the same object, so no flight needs a callback of its own.
    if (_collisionHandler)
        _collisionHandler->SetHitFilter([this](Engine::Collider2D& collider) { return CanHitTarget(collider); });
    FetchChannels();
    _trailResettable = GetComponentInChildren<ITrailResettable>(true);
}

void ProjectileController::FetchChannels()
{
    // Only missing references are looked up, so repeated calls are cheap and pick up a hub or
    // service that was absent earlier.
    if (EventHub::HasInstance()) {
        const auto hub = EventHub::Instance();
        if (!_effectEventChannel)
            _effectEventChannel = hub->GetEvent<EffectEventChannel>();
        if (!_vibeEventChannel)
            _vibeEventChannel = hub->GetEvent<VibeEventChannel>();
    }
    if (!_soundService)
        _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

Engine::Task<bool> ProjectileController::PulseAsync(int32_t generation)
{
    // Cleared first, or a hit limit used up by the previous pulse would refuse this pulse's
    // contacts.
    ResetColliderHitCount();
    ActivateCollider();
    co_await Engine::NextFrame(DestroyToken());
    // If the flight ended during the wait, the collider may already serve a newer one and is left
    // alone.
    if (!IsFlight(generation))
        co_return false;
    DeactivateCollider();
    co_return true;
}

Engine::Task<bool> ProjectileController::WaitGameTimeAsync(float seconds, int32_t generation)
{
    co_await GameSpeedHelper::DelayGameTime(seconds, DestroyToken());
    co_return IsFlight(generation);
}

void ProjectileController::SetupTickedStrikes(float& duration, float& tickInterval, bool resetFeedback)
{
    // A zero direction makes the straight-flight step zero, so the strike area stays where it is.
    _direction = glm::vec3(0.0f);
    // Only the local copy reads the request's values and runs the tick loop. A remote one reports
    // its lifetime as the duration.
    if (_isLocal) {
        duration = ValueAt(0);
        tickInterval = ValueAt(1);
    } else {
        duration = _lifeTime;
        tickInterval = 1.0f;
    }
    DeactivateCollider();
    if (_isLocal)
        TickLoopAsync(duration, tickInterval, resetFeedback, _setupGeneration).Forget();
}

Engine::Task<> ProjectileController::TickLoopAsync(
    float duration, float tickInterval, bool resetFeedback, int32_t generation)
{
    // Every wait lapses once a later setup of this pooled object has begun.
    float elapsed = 0.0f;
    // The wait comes before the pulse, so nothing strikes at time 0. Duration 1 with interval 0.4
    // strikes at 0.4 and 0.8, and the next wait reaches 1.2 and breaks out. An interval of 0 or
    // less strikes nothing and goes straight on to Complete.
    while (elapsed < duration && tickInterval > 0.0f) {
        if (!co_await WaitGameTimeAsync(tickInterval, generation))
            co_return;
        elapsed += tickInterval;
        if (elapsed > duration)
            break;
        // The hit effect and sound play once per flight unless their flags are cleared, so this
        // lets each tick play them again.
        if (resetFeedback)
            ResetHitFeedbackTriggers();
        if (!co_await PulseAsync(generation))
            co_return;
    }
    if (IsFlight(generation))
        Complete();
}

float ProjectileController::ValueAt(size_t index, float fallback) const
{
    if (!_values || index >= _values->size())
        return fallback;
    return (*_values)[index];
}

void ProjectileController::Setup(glm::vec3 direction, const DamageInfo& damageInfo, CompleteCallback onComplete,
    bool isLocal, Values values, const DebuffInfo& debuffInfo, int maxHitCount, bool triggerProbabilityOnHit)
{
    // Raised before this flight starts any task, so waits left from an earlier flight find a
    // different number and give up.
    ++_setupGeneration;
    FetchChannels();

    // Only the unit vector goes into _direction: (3, 4, 0) becomes (0.6, 0.8, 0). The raw
    // direction is still passed to the path set-ups, where its length is the distance to the
    // target.
    const float length = glm::length(direction);
    _direction = length > MinDirectionLength ? direction / length : glm::vec3(0.0f);

    _onComplete = std::move(onComplete);
    _isLocal = isLocal;
    _isActive = true;
    _firstHitTriggered = false;
    _firstHitEffectTriggered = false;
    _stoppedOnHit = false;
    _probabilityTriggered = false;
    _firstHitSoundTriggered = false;
    _probabilityOverrideFromRequest = triggerProbabilityOnHit;
    _damageInfo = damageInfo;
    _values = std::move(values);
    _debuffInfo = debuffInfo;
    if (_isLocal)
        _combatHandler.Setup(_damageInfo);

    // A request limit of 1 or more wins; 0 or less falls back to the projectile's own limit.
    const int hitLimit = maxHitCount >= 1 ? maxHitCount : _maxHitCount;
    if (_collisionHandler) {
        // Dropping any earlier subscription first keeps a repeated Setup, with no Complete
        // between, from handling each contact twice.
        _collisionHandler->OnHitDetected.Unsubscribe(this, &ProjectileController::HandleHit);
        _collisionHandler->OnHitDetected.Subscribe(this, &ProjectileController::HandleHit);
        _collisionHandler->OnHitLimitReached.Unsubscribe(this, &ProjectileController::HandleHitLimitReached);
        _collisionHandler->OnHitLimitReached.Subscribe(this, &ProjectileController::HandleHitLimitReached);
        _collisionHandler->SetMaxHitCount(hitLimit);
        _collisionHandler->ResetHitCount(0);
    }

    // The return arc wins when both curved paths are enabled, as the Bezier is tried only after
    // the arc declines.
    if (!TrySetupReturnArc(direction))
        TrySetupBezier(direction);

    // Captured before the scale is zeroed below; ActivateAfterAsync and Complete put this value
    // back.
    _activateBaseScale = GetNode().LocalScale();
    _scaleHidden = false;

    // These two paths hit at their target point, so they skip the activation delays and keep the
    // collider off until UpdateBezier or UpdateReturnArc switches it on there.
    if (_bezierMoving || (_arcMoving && ReturnArcHitMode() == EReturnArcHitMode::TargetPointOnly)) {
        _activated = true;
        DeactivateCollider();
    } else {
        StartActivation();
    }

    // The hook runs after the path is chosen because the base version reads _arcMoving to decide
    // whether to turn the node.
    OnSetup(direction, damageInfo);

    // A shot waiting out its activation delay is hidden by a zero scale. An arc is left out, since
    // UpdateReturnArc writes the scale on every step and would undo it.
    if (!_activated && !_arcMoving) {
        GetNode().SetLocalScale(glm::vec3(0.0f));
        _scaleHidden = true;
    }
    if (_trailResettable)
        _trailResettable->ActivateAndReset();
    // Only the local copy is tracked; Complete and OnDestroy take it out again.
    if (_isLocal && _debuffInfo.Type == EDebuffType::Airborne)
        AirborneProjectileTracker::Register(*this, OwnerPlayerIndexOf(_damageInfo.Owner));

    _autoReleaseElapsed = 0.0f;
    // A zero, negative or infinite lifetime turns the timeout off, so something else must end the
    // flight.
    _autoReleaseEnabled = _lifeTime > 0.0f && std::isfinite(_lifeTime);
}

void ProjectileController::StartActivation()
{
    if (_projectileActivateDelay <= 0.0f) {
        _activated = true;
    } else {
        _activated = false;
        ActivateAfterAsync(_projectileActivateDelay, _setupGeneration).Forget();
    }
    // Both delays count from Setup and add up: 0.2 and 0.3 activate the shot after 0.2 seconds and
    // its collider after 0.5.
    const float colliderDelay = _projectileActivateDelay + _collisionActivateDelay;
    if (colliderDelay <= 0.0f) {
        ActivateCollider();
    } else {
        DeactivateCollider();
        ActivateColliderAfterAsync(colliderDelay, _setupGeneration).Forget();
    }
}

Engine::Task<> ProjectileController::ActivateAfterAsync(float delay, int32_t generation)
{
    co_await Engine::Delay(delay, DestroyToken());
    if (generation != _setupGeneration || !_isActive)
        co_return;
    _activated = true;
    // An arcing shot was not hidden, so the scale its arc drives is left alone.
    if (_scaleHidden) {
        GetNode().SetLocalScale(_activateBaseScale);
        _scaleHidden = false;
    }
}

Engine::Task<> ProjectileController::ActivateColliderAfterAsync(float delay, int32_t generation)
{
    co_await Engine::Delay(delay, DestroyToken());
    // Without this check an old delay could enable the collider of a later flight, or of a
    // completed shot still awaiting release.
    if (generation != _setupGeneration || !_isActive)
        co_return;
    ActivateCollider();
}

void ProjectileController::FaceDirection(glm::vec3 direction)
{
    // With almost no x or y there is no heading to take, so the node keeps its present angle. z
    // plays no part.
    if (direction.x * direction.x + direction.y * direction.y < MinTurnLengthSquared)
        return;
    GetNode().SetLocalEulerAngles({ 0.0f, 0.0f, HeadingDegrees(direction) });
}

void ProjectileController::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    static_cast<void>(damageInfo);
    if (!_arcMoving)
        FaceDirection(_direction.x != 0.0f || _direction.y != 0.0f ? _direction : direction);
}

bool ProjectileController::TrySetupReturnArc(glm::vec3 direction)
{
    if (!UseReturnArc())
        return false;
    // Cached once per object, on its first arc. The arc rescales the node as it flies, so reading
    // the scale again for a later flight could take a scaled value as the base.
    if (!_arcBaseScaleCached) {
        _arcBaseScale = GetNode().LocalScale();
        _arcBaseScaleCached = true;
    }
    GetNode().SetLocalScale(_arcBaseScale);
    const glm::vec3 start = GetNode().Position();
    // The raw direction is the offset to the turning point, at the start's depth: from (1, 2), a
    // direction of (3, 0) gives the target (4, 2).
    const glm::vec3 target { start.x + direction.x, start.y + direction.y, start.z };
    bool clockwise = _returnArcRotation == EReturnArcRotation::Clockwise;
    // Taking the side from a flag in the id lets copies that share the id curve the same way.
    if (_returnArcRotation == EReturnArcRotation::FromProjectileId)
        clockwise = ProjectileSyncService::ExtractExtraFlag(_projectileId);
    _arcMover.Setup(clockwise, start, target, _returnArcHeight, _returnArcOutDuration, _returnArcBackDuration,
        _returnArcScaleMultiplier);
    _arcMoving = true;
    _arcPhase = ProjectileReturnArcMover::EPhase::Out;
    return true;
}

bool ProjectileController::TrySetupBezier(glm::vec3 direction)
{
    if (!_useBezierCurve)
        return false;
    _bezierStart = GetNode().Position();
    _bezierEnd = _bezierStart + direction;
    // The control point is the midpoint raised by _bezierHeight, and the curve gains half of that:
    // a height of 4 lifts the middle of the path by 2.
    _bezierControl = (_bezierStart + _bezierEnd) * 0.5f + glm::vec3(0.0f, _bezierHeight, 0.0f);
    _bezierElapsed = 0.0f;
    // Uses the straight distance, not the length of the curve: 6 units at speed 3 take 2 seconds.
    // The floors keep a zero speed from dividing by zero here and a zero distance from doing so in
    // UpdateBezier.
    _bezierDuration = std::max(glm::length(direction) / std::max(_speed, 0.01f), 0.0001f);
    _bezierMoving = true;
    return true;
}

namespace {
/// The shots that updated in the last frame and those of this one so far, in order, each with its node: only ever
/// asked for, never read, so they may have gone since.
struct UpdateOrder {
    struct Updated {
        const char* controller;
        const char* node;
    };
    std::vector<Updated> last, now;
    int64_t frame = -1;
};

UpdateOrder& Order()
{
    // Shared by all controllers without a lock, so their updates must stay on one thread.
    static UpdateOrder order;
    return order;
}
} // namespace

void ProjectileController::AskAhead()
{
    // A crowd of shots updates in the same order from frame to frame, and each one's memory is cold by its turn: the
    // one two turns after this one last frame is asked for now, what its update reads of itself and its node. It is
    // found from this shot's own turn then, not from the count of shots so far: shots gone since, some every frame,
    // would move that count back and make each ask for one already behind.
    UpdateOrder& order = Order();
    // The first shot to update in a new frame rolls the lists over. The swap and clear reuse the
    // vectors' storage, so a steady crowd needs no new allocation.
    if (const int64_t frame = Engine::Time::FrameCount(); frame != order.frame) {
        order.frame = frame;
        std::swap(order.last, order.now);
        order.now.clear();
    }
    constexpr size_t Ahead = 2;
    if (_updateTurn >= 0) {
        // With four shots last frame, the one at turn 1 asks for turn 3, while those at turns 2
        // and 3 would reach past the end and ask for nothing.
        if (const size_t at = static_cast<size_t>(_updateTurn) + Ahead; at < order.last.size()) {
            const UpdateOrder::Updated ahead = order.last[at];
            // What every frame reads of the shot lies together, from `_speed` to `_arcMoving`: a line or two.
            const char* const self = reinterpret_cast<const char*>(this);
            // The field's offset is measured on this object and added to the other's address. A
            // prefetch is only a hint and does not fault if that shot has gone.
            __builtin_prefetch(ahead.controller + (reinterpret_cast<const char*>(&_speed) - self));
            __builtin_prefetch(ahead.controller + (reinterpret_cast<const char*>(&_arcMoving) - self));
            for (size_t offset = 0; offset < sizeof(Engine::Node); offset += 64)
                __builtin_prefetch(ahead.node + offset);
        }
    }
    _updateTurn = static_cast<int32_t>(order.now.size());
    order.now.push_back({ reinterpret_cast<const char*>(this), reinterpret_cast<const char*>(&GetNode()) });
}

void ProjectileController::OnUpdate()
{
    // Called before the active check, so idle shots that still update keep their place in the
    // order.
    AskAhead();
    if (!_isActive)
        return;
    // The lifetime counts Engine::Time, while movement steps by GameSpeedHelper time, so the two
    // need not advance at the same rate.
    if (_autoReleaseEnabled) {
        _autoReleaseElapsed += Engine::Time::DeltaTime();
        if (_lifeTime <= _autoReleaseElapsed) {
            Complete();
            return;
        }
    }
    // Curved paths move whether or not the shot is activated; only straight flight waits for
    // _activated.
    if (_bezierMoving)
        UpdateBezier();
    else if (_arcMoving)
        UpdateReturnArc();
    else if (_activated)
        OnProjectileUpdate();
}

void ProjectileController::OnProjectileUpdate()
{
    if (_stoppedOnHit)
        return;
    Engine::Node& node = GetNode();
    const glm::vec3 step = _direction * _speed * GameSpeedHelper::DeltaTime();
    // At the scene's root the local position is the world one: the flight reads no world, so it makes none again
    // while hundreds of shots move one after another; they are all made at once when first read. The position is
    // read before the parent, which lies elsewhere in the node, so that memory brings both at once.
    const glm::vec3 local = node.LocalPosition();
    if (!node.Parent())
        node.SetLocalPosition(local + step);
    else
        node.SetPosition(node.Position() + step);
}

void ProjectileController::UpdateBezier()
{
    if (_stoppedOnHit)
        return;
    _bezierElapsed += GameSpeedHelper::DeltaTime();
    const float t = std::clamp(_bezierElapsed / _bezierDuration, 0.0f, 1.0f);
    GetNode().SetPosition(CalculateBezier(_bezierStart, _bezierControl, _bezierEnd, t));
    if (_bezierFollowTangent) {
        const glm::vec3 tangent = CalculateBezierTangent(_bezierStart, _bezierControl, _bezierEnd, t);
        if (tangent.x * tangent.x + tangent.y * tangent.y > MinTangentLengthSquared)
            GetNode().SetLocalEulerAngles({ 0.0f, 0.0f, HeadingDegrees(tangent) });
    }
    if (t < 1.0f)
        return;
    // Both flags are needed. Clearing _bezierMoving keeps the arrival from repeating, and setting
    // _stoppedOnHit holds the shot still, because _activated is already true and the next update
    // would otherwise fly it on in a straight line.
    _bezierMoving = false;
    GetNode().SetPosition(_bezierEnd);
    _stoppedOnHit = true;
    ActivateCollider();
    OnBezierArrived();
    // OnBezierArrived may have completed the flight.
    if (!_isActive)
        return;
    // Tests at once for targets already under the landing point. A hit here can complete the
    // flight too, hence the second active check.
    DetectColliderOverlapHits();
    if (_isActive && CompleteOnBezierArrival())
        Complete();
}

void ProjectileController::UpdateReturnArc()
{
    if (_stoppedOnHit)
        return;
    const auto phase = _arcMover.Tick(GameSpeedHelper::DeltaTime());
    GetNode().SetPosition(_arcMover.Position());
    GetNode().SetLocalScale(_arcBaseScale * _arcMover.ScaleMultiplier());
    // True only on the tick that leaves the outward phase. Comparing with Out, rather than testing
    // for the phase after it, also covers a long frame that goes straight to Done.
    const bool leftOut
        = _arcPhase == ProjectileReturnArcMover::EPhase::Out && phase != ProjectileReturnArcMover::EPhase::Out;
    _arcPhase = phase;
    if (leftOut) {
        // In this mode the collider is on just for this one overlap test. In others the outward
        // leg did the hitting, and the switch-off below ends it.
        if (ReturnArcHitMode() == EReturnArcHitMode::TargetPointOnly) {
            ActivateCollider();
            DetectColliderOverlapHits();
        }
        if (!_isActive)
            return;
        DeactivateCollider();
    }
    if (phase == ProjectileReturnArcMover::EPhase::Done)
        Complete();
}

void ProjectileController::ClearReturnArcState()
{
    // The flag also tells whether an arc was ever set up; without one, _arcBaseScale holds nothing
    // to restore.
    if (!_arcBaseScaleCached)
        return;
    _arcMoving = false;
    _arcMover.Reset();
    _arcPhase = ProjectileReturnArcMover::EPhase::Idle;
    GetNode().SetLocalScale(_arcBaseScale);
}

void ProjectileController::OnHitLimitReached()
{
    // An arcing shot that has used up its hits only stops hitting. It still flies back, and
    // UpdateReturnArc completes it.
    if (_arcMoving) {
        DeactivateCollider();
        return;
    }
    Complete();
}

void ProjectileController::RemoteRedirect(glm::vec3 position, glm::vec3 direction)
{
    // Only straight flight follows the new direction: a running Bezier or arc works out its
    // position from its own state and overwrites this one.
    GetNode().SetPosition(position);
    const float length = glm::length(direction);
    _direction = length > MinDirectionLength ? direction / length : glm::vec3(0.0f);
    if (_direction != glm::vec3(0.0f))
        GetNode().SetLocalEulerAngles({ 0.0f, 0.0f, HeadingDegrees(_direction) });
}

Engine::Ref<IEnemy> ProjectileController::ResolveHitEnemy(Engine::Collider2D& collider) const
{
    // Set only while HandleHit runs. A remote copy outside PvP does not resolve it, so its hooks
    // fall through to the lookup.
    if (_currentHitEnemy)
        return _currentHitEnemy;
    return ProjectileCombatHandler::ResolveEnemy(collider);
}

bool ProjectileController::IsHittableLane(const IEnemy* enemy) const
{
    if (!PvpMatchSession::IsActive() || !enemy)
        return true;
    const int32_t ownerIndex = OwnerPlayerIndexOf(_damageInfo.Owner);
    if (ownerIndex < 0)
        return true;
    // For owner index 0, enemies in lane 0 or a negative lane can be hit, and one in lane 1
    // cannot.
    return enemy->Lane() < 0 || enemy->Lane() == ownerIndex;
}

void ProjectileController::HandleHit(Engine::Collider2D& hitCollider)
{
    if (!_isActive || hitCollider.IsDestroyed())
        return;
    Engine::Collider2D* const collider = &hitCollider;
    // The enemy's controller, resolved once: it is the enemy and the one that takes the damage.
    const Engine::Ref<EnemyController> target
        = _isLocal || PvpMatchSession::IsActive() ? EnemyColliderRef::Resolve(collider) : Engine::Ref<EnemyController>();
    _currentHitEnemy = target;
    const Engine::Ref<IEnemy> enemy = _currentHitEnemy;
    // The kinds' hooks see this hit's enemy; the next hit resolves its own.
    struct ClearCurrent {
        Engine::Ref<IEnemy>& field;
        // Done in a destructor so that the early returns below clear the field as well.
        ~ClearCurrent() { field.Reset(); }
    } clear { _currentHitEnemy };

    if (!IsHittableLane(enemy.TryGet()))
        return;
    const glm::vec3 hitPoint = GetHitPoint(collider);
    // Remote copies stop after the feedback and the hook; debuffs, first-hit options and owner
    // skills are left to the local copy.
    if (!_isLocal) {
        TrySpawnHitEffect(hitPoint);
        TryPlayHitSound();
        OnHit(*collider);
        return;
    }
    OnPreHit(*collider);
    // OnPreHit may complete the flight, and then this contact deals nothing.
    if (!_isActive)
        return;
    EnemyController* damaged = target.TryGet();
    // ProcessHit returns true even when the damage is below 1, so a shot without damage still
    // applies its debuff, feedback and hooks.
    if (!damaged || !_combatHandler.ProcessHit(*damaged, { hitPoint.x, hitPoint.y }))
        return;
    ProjectileDebuffHelper::TryApplyDebuff(enemy, _damageInfo, _debuffInfo);
    TrySpawnHitEffect(hitPoint);
    TryPlayHitSound();
    OnHit(*collider);
    HandleFirstHitOptions();
    // Runs even when a step above has completed the flight.
    TryTriggerOwnerProbability(enemy);
}

void ProjectileController::HandleFirstHitOptions()
{
    if (_firstHitTriggered || !_isActive)
        return;
    // A shot on a return arc does not count as Bezier even with the curve enabled, matching the
    // choice in Setup.
    const bool bezier = _useBezierCurve && !_arcMoving;
    if (!bezier && !_disableColliderOnFirstHit && !_firstHitDelayedComplete && !_stopMoveOnFirstHit && !_vibeOnFirstHit)
        return;
    _firstHitTriggered = true;
    if (_vibeOnFirstHit && _vibeEventChannel)
        _vibeEventChannel->ImpactShake();
    // For a Bezier shot the collider, delay and stop options are not read;
    // CompleteOnFirstBezierHit alone decides what follows.
    if (bezier) {
        if (CompleteOnFirstBezierHit())
            Complete();
        return;
    }
    if (_disableColliderOnFirstHit)
        DeactivateCollider();
    if (_firstHitDelayedComplete)
        DelayedCompleteAsync(_completeDelay, _setupGeneration).Forget();
    if (_stopMoveOnFirstHit)
        _stoppedOnHit = true;
}

void ProjectileController::TryTriggerOwnerProbability(const Engine::Ref<IEnemy>& enemy)
{
    // Either the projectile's own setting or the request's flag allows the trigger, at most once
    // per flight.
    if ((!_triggerProbabilityOnHit && !_probabilityOverrideFromRequest) || _probabilityTriggered || !enemy)
        return;
    const auto owner = _damageInfo.Owner;
    if (!owner)
        return;
    const auto transform = owner->GetTransform();
    if (!transform)
        return;
    const auto handler = transform->GetComponent<HeroSkillHandler>();
    if (!handler)
        return;
    // Set only once a handler is found, so a failed lookup leaves the trigger for a later hit, and
    // before the call, so a skill that causes another hit of this shot cannot trigger it again.
    _probabilityTriggered = true;
    handler->TriggerProbabilitySkills(enemy);
}

Engine::Task<> ProjectileController::DelayedCompleteAsync(float delay, int32_t generation)
{
    co_await Engine::Delay(delay, DestroyToken());
    if (generation == _setupGeneration && _isActive)
        Complete();
}

glm::vec3 ProjectileController::GetHitPoint(const Engine::Collider2D* collider) const
{
    const glm::vec3 position = GetNode().Position();
    if (!collider)
        return position;
    // The nearest point is found in x and y only; depth stays the shot's own.
    const glm::vec2 closest = collider->ClosestPoint({ position.x, position.y });
    return { closest.x, closest.y, position.z };
}

void ProjectileController::TrySpawnHitEffect(const Engine::Collider2D& collider)
{
    TrySpawnHitEffect(GetHitPoint(&collider));
}

void ProjectileController::TrySpawnHitEffect(glm::vec3 point)
{
    if (_firstHitEffectTriggered || _hitEffectType == EEffectType::None || !_effectEventChannel)
        return;
    // Marked after the checks, so a missing channel does not use up the flight's one effect.
    _firstHitEffectTriggered = true;
    _effectEventChannel->SpawnEffect(_hitEffectType, { point.x, point.y, 0.0f }, {});
}

void ProjectileController::TryPlayHitSound()
{
    if (_firstHitSoundTriggered || _hitSoundType == ESoundType::None)
        return;
    // The service may have appeared since Setup, so it is looked for once more. If it is still
    // absent the flag stays clear and a later hit tries again.
    FetchChannels();
    if (!_soundService)
        return;
    _firstHitSoundTriggered = true;
    _soundService->Play(_hitSoundType, true, false, false, 1.0f, 1.0f, 0.0f, true);
}

void ProjectileController::SpawnEffectAtOwner(EEffectType effectType)
{
    if (effectType == EEffectType::None || !_effectEventChannel || !_damageInfo.Owner)
        return;
    const auto transform = _damageInfo.Owner->GetTransform();
    if (!transform)
        return;
    _effectEventChannel->SpawnEffect(effectType, transform->Position(), {});
}

void ProjectileController::ResetHitFeedbackTriggers()
{
    _firstHitEffectTriggered = false;
    _firstHitSoundTriggered = false;
}

bool ProjectileController::ApplyDamage(Engine::Collider2D& collider)
{
    if (!_isLocal)
        return false;
    // Goes straight to the combat handler: no lane check, debuff, feedback or first-hit handling
    // happens on this route.
    const auto enemy = ProjectileCombatHandler::ResolveEnemy(collider);
    if (!enemy)
        return false;
    const glm::vec3 point = GetHitPoint(&collider);
    return _combatHandler.ProcessHit(ProjectileCombatHandler::AsDamaged(enemy).TryGet(), { point.x, point.y });
}

void ProjectileController::SetDamageInfo(const DamageInfo& info)
{
    // The combat handler holds its own copy of the record, so both must change together or local
    // hits would keep dealing the old damage.
    _damageInfo = info;
    if (_isLocal)
        _combatHandler.Setup(info);
}

void ProjectileController::ActivateCollider()
{
    if (_collisionHandler)
        _collisionHandler->Activate();
}

void ProjectileController::DeactivateCollider()
{
    if (_collisionHandler)
        _collisionHandler->Deactivate();
}

void ProjectileController::ResetColliderHitCount()
{
    if (_collisionHandler)
        _collisionHandler->ResetHitCount(0);
}

int ProjectileController::DetectColliderOverlapHits()
{
    return _collisionHandler ? _collisionHandler->DetectOverlapHits() : 0;
}

void ProjectileController::Complete()
{
    // The lifetime, a hit and a delayed task may each ask for completion; the first one wins and
    // the rest return here.
    if (!_isActive)
        return;
    _isActive = false;
    AirborneProjectileTracker::Unregister(*this);
    if (_scaleHidden) {
        GetNode().SetLocalScale(_activateBaseScale);
        _scaleHidden = false;
    }
    ClearReturnArcState();
    _bezierMoving = false;
    if (_collisionHandler) {
        _collisionHandler->OnHitDetected.Unsubscribe(this, &ProjectileController::HandleHit);
        _collisionHandler->OnHitLimitReached.Unsubscribe(this, &ProjectileController::HandleHitLimitReached);
    }
    DeactivateCollider();
    // Raised here as well as in Setup, so pending ticks and delays lapse at once. ReleaseAsync
    // gets the new number, which the next Setup changes again.
    ++_setupGeneration;
    OnCompleted();
    ReleaseAsync(_setupGeneration).Forget();
}

Engine::Task<> ProjectileController::ReleaseAsync(int32_t generation)
{
    // The finished shot stays in the scene for this delay, no longer moving and with its collider
    // off, before its trail is reset.
    if (_despawnDelay > 0.0f)
        co_await Engine::Delay(_despawnDelay, DestroyToken());
    if (_trailResettable)
        _trailResettable->DeactivateAndReset();
    co_await Engine::NextFrame(DestroyToken());
    // A setup during the wait starts a new flight that this release must leave alone.
    if (generation != _setupGeneration || !GetNode().IsActiveInHierarchy())
        co_return;
    // Taken out before the call: the callback hands this object back to its pool, and a new flight may begin inside.
    if (_onComplete) {
        const CompleteCallback callback = std::move(_onComplete);
        _onComplete = nullptr;
        callback(Engine::Ref<ProjectileController>(this));
    }
}

void ProjectileController::OnDisable()
{
    // Restores the base scale when the node is switched off in mid-arc, before Complete could do
    // it.
    ClearReturnArcState();
}

void ProjectileController::OnDestroy()
{
    // The tracker was handed this object by reference, so one destroyed before Complete must still
    // be taken out.
    AirborneProjectileTracker::Unregister(*this);
}

} // namespace Morvane::Template
