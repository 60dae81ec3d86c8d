#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "game/battle/projectiles/ProjectileCombatHandler.h"
#include "game/battle/projectiles/ProjectileReturnArcMover.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/sound/ESoundType.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine {
class Collider2D;
class Node;
} // namespace Engine

namespace Morvane::Template {

class EffectEventChannel;
class IEnemy;
class ISoundService;
class ITrailResettable;
class ProjectileCollisionHandler;
class VibeEventChannel;

enum class EReturnArcHitMode : int32_t { TargetPointOnly = 0, AlongPath = 1 };
ENUM_NAMES(EReturnArcHitMode, TargetPointOnly, AlongPath)
enum class EReturnArcRotation : int32_t { FromProjectileId = 0, Clockwise = 1, CounterClockwise = 2 };
ENUM_NAMES(EReturnArcRotation, FromProjectileId, Clockwise, CounterClockwise)

/// The component on every projectile template: a pooled object armed by `Setup`, flying straight, on a Bezier arc or
/// out and back, counting hits through its collision handler and calling its release callback once per completion.
/// Only a local projectile (this client has authority over the firing slot) deals damage and debuffs; a remote one
/// shows its hit effect and sound. Every delayed action carries the setup generation it began under and lapses when a
/// later setup or completion has moved it on, so a pooled object's next flight is never touched by its last.
class ProjectileController : public Engine::Component {
public:
    FIELDS(ProjectileController, _speed, _lifeTime, _maxHitCount, _despawnDelay, _disableColliderOnFirstHit,
        _firstHitDelayedComplete, _completeDelay, _stopMoveOnFirstHit, _vibeOnFirstHit, _hitEffectType, _hitSoundType,
        _triggerProbabilityOnHit, _projectileActivateDelay, _collisionActivateDelay, _useBezierCurve, _bezierHeight,
        _bezierFollowTangent, _useReturnArc, _returnArcHitMode, _returnArcRotation, _returnArcHeight,
        _returnArcOutDuration, _returnArcBackDuration, _returnArcScaleMultiplier)

    using CompleteCallback = std::function<void(const Engine::Ref<ProjectileController>&)>;
    using Values = std::shared_ptr<const std::vector<float>>;

    void Setup(glm::vec3 direction, const DamageInfo& damageInfo, CompleteCallback onComplete, bool isLocal,
        Values values, const DebuffInfo& debuffInfo, int maxHitCount, bool triggerProbabilityOnHit);
    /// Completes at once; nothing when already completed.
    void RequestComplete() { Complete(); }
    /// A peer's redirect of its projectile: the look-alike jumps there and flies on along `direction`.
    void RemoteRedirect(glm::vec3 position, glm::vec3 direction);

    int32_t ProjectileId() const noexcept { return _projectileId; }
    void SetProjectileId(int32_t id) noexcept { _projectileId = id; }
    float Speed() const noexcept { return _speed; }
    bool IsStoppedOnHit() const noexcept { return _stoppedOnHit; }
    bool IsActive() const noexcept { return _isActive; }
    bool IsLocal() const noexcept { return _isLocal; }
    const Engine::Ref<ITrailResettable>& TrailResettable() const noexcept { return _trailResettable; }
    const DamageInfo& GetDamageInfo() const noexcept { return _damageInfo; }
    const DebuffInfo& GetDebuffInfo() const noexcept { return _debuffInfo; }
    int32_t SetupGeneration() const noexcept { return _setupGeneration; }

    static glm::vec3 CalculateBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
    static glm::vec3 CalculateBezierTangent(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);

protected:
    virtual bool CompleteOnFirstBezierHit() const { return true; }
    virtual bool CompleteOnBezierArrival() const { return true; }
    virtual bool UseReturnArc() const { return _useReturnArc; }
    virtual EReturnArcHitMode ReturnArcHitMode() const { return _returnArcHitMode; }
    virtual void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo);
    /// Straight flight; kinds replace it.
    virtual void OnProjectileUpdate();
    virtual bool CanHitTarget(Engine::Collider2D& collider) { return true; }
    virtual void OnPreHit(Engine::Collider2D& collider) { }
    virtual void OnHit(Engine::Collider2D& collider) { }
    virtual void OnCompleted() { }
    virtual void OnHitLimitReached();
    virtual void OnBezierArrived() { }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Complete();
    void ActivateCollider();
    void DeactivateCollider();
    void ResetColliderHitCount();
    int DetectColliderOverlapHits();
    void ResetHitFeedbackTriggers();
    bool ApplyDamage(Engine::Collider2D& collider);
    Engine::Ref<IEnemy> ResolveHitEnemy(Engine::Collider2D& collider) const;
    void SetDamageInfo(const DamageInfo& info);
    glm::vec3 GetHitPoint(const Engine::Collider2D* collider) const;
    void TrySpawnHitEffect(const Engine::Collider2D& collider);
    void TrySpawnHitEffect(glm::vec3 point);
    void TryPlayHitSound();
    void SpawnEffectAtOwner(EEffectType effectType);
    bool IsHittableLane(const IEnemy* enemy) const;
    void TryTriggerOwnerProbability(const Engine::Ref<IEnemy>& enemy);
    Engine::Task<> DelayedCompleteAsync(float delay, int32_t generation);
    /// Whether the flight that began under `generation` is still the one in the air.
    bool IsFlight(int32_t generation) const noexcept { return _isActive && generation == _setupGeneration; }
    /// One strike of a standing projectile: the hit count reset, the collider on for one frame, then off. False when
    /// the flight of `generation` ended meanwhile (the collider is then left alone).
    Engine::Task<bool> PulseAsync(int32_t generation);
    /// Waits `seconds` of game time; false when the flight of `generation` ended meanwhile.
    Engine::Task<bool> WaitGameTimeAsync(float seconds, int32_t generation);
    /// The setup of a kind that stands and strikes once a tick for a duration: direction zero and the collider off;
    /// a local copy takes `duration` and `tickInterval` from values 0 and 1 and starts `TickLoopAsync`, a peer's
    /// takes its life time and 1 and only shows it. `resetFeedback` lets every strike show the hit effect and sound.
    void SetupTickedStrikes(float& duration, float& tickInterval, bool resetFeedback);
    /// Waits a tick, then pulses, while the ticks summed stay within the duration; a tick past it is not struck
    /// (3 s at 0.5 s: six strikes, the last at 3 s). Then completes, unless a later flight has begun.
    Engine::Task<> TickLoopAsync(float duration, float tickInterval, bool resetFeedback, int32_t generation);
    /// Turns the object about z to the heading of `direction`; nothing for a (near) zero one.
    void FaceDirection(glm::vec3 direction);
    void FetchChannels();
    const Engine::Ref<ProjectileCollisionHandler>& CollisionHandler() const noexcept { return _collisionHandler; }
    const Engine::Ref<EffectEventChannel>& EffectChannel() const noexcept { return _effectEventChannel; }
    const Engine::Ref<ISoundService>& SoundService() const noexcept { return _soundService; }
    float ValueAt(size_t index, float fallback = 0.0f) const;

    // Authored on the template.
    float _speed = 10.0f; // world units a second of game time
    float _lifeTime = 5.0f; // seconds of frame time; 0, negative or infinite: none

    // Per flight. What every frame's step reads lies together here, just after the two above, so that a frame's walk
    // over hundreds of shots finds it in one cache line of each.
    glm::vec3 _direction { 0.0f };
    bool _isActive = false;
    bool _isLocal = false;
    bool _stoppedOnHit = false;

private:
    // This shot's turn among the shots that updated in the last frame, so that it asks ahead for the one that came
    // two turns after it then, wherever shots gone since have moved it in the order.
    int32_t _updateTurn = -1;
    float _autoReleaseElapsed = 0.0f;
    bool _autoReleaseEnabled = false;
    bool _activated = false;
    bool _bezierMoving = false;
    bool _arcMoving = false;

protected:
    // Authored on the template.
    int32_t _maxHitCount = 0; // used when the request gives none; 0 or less: unlimited
    float _despawnDelay = 0.0f;
    bool _disableColliderOnFirstHit = false;
    bool _firstHitDelayedComplete = false;
    float _completeDelay = 1.0f;
    bool _stopMoveOnFirstHit = false;
    bool _vibeOnFirstHit = false;
    EEffectType _hitEffectType = EEffectType::None;
    ESoundType _hitSoundType = ESoundType::None;
    bool _triggerProbabilityOnHit = false;
    float _projectileActivateDelay = 0.0f;
    float _collisionActivateDelay = 0.0f;
    bool _useBezierCurve = false;
    float _bezierHeight = 1.5f;
    bool _bezierFollowTangent = true;
    bool _useReturnArc = false;
    EReturnArcHitMode _returnArcHitMode = EReturnArcHitMode::TargetPointOnly;
    EReturnArcRotation _returnArcRotation = EReturnArcRotation::FromProjectileId;
    float _returnArcHeight = 1.5f;
    float _returnArcOutDuration = 0.25f;
    float _returnArcBackDuration = 0.25f;
    float _returnArcScaleMultiplier = 1.15f;

    // Per flight.
    DamageInfo _damageInfo;
    DebuffInfo _debuffInfo;
    Values _values;

private:
    void HandleHit(Engine::Collider2D& collider);
    void HandleHitLimitReached() { OnHitLimitReached(); }
    void StartActivation();
    Engine::Task<> ActivateAfterAsync(float delay, int32_t generation);
    Engine::Task<> ActivateColliderAfterAsync(float delay, int32_t generation);
    Engine::Task<> ReleaseAsync(int32_t generation);
    bool TrySetupReturnArc(glm::vec3 direction);
    bool TrySetupBezier(glm::vec3 direction);
    /// Asks memory for the node of the shot that updated two turns after this one in the last frame.
    void AskAhead();
    void UpdateBezier();
    void UpdateReturnArc();
    void ClearReturnArcState();
    void HandleFirstHitOptions();

    Engine::Ref<ProjectileCollisionHandler> _collisionHandler;
    int32_t _projectileId = 0;
    CompleteCallback _onComplete;
    int32_t _setupGeneration = 0;
    ProjectileCombatHandler _combatHandler;
    bool _firstHitTriggered = false;
    bool _firstHitEffectTriggered = false;
    bool _probabilityTriggered = false;
    bool _probabilityOverrideFromRequest = false;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<VibeEventChannel> _vibeEventChannel;
    Engine::Ref<ISoundService> _soundService;
    bool _firstHitSoundTriggered = false;
    bool _scaleHidden = false;
    glm::vec3 _activateBaseScale { 1.0f };
    glm::vec3 _bezierStart { 0.0f };
    glm::vec3 _bezierEnd { 0.0f };
    glm::vec3 _bezierControl { 0.0f };
    float _bezierDuration = 0.0f;
    float _bezierElapsed = 0.0f;
    ProjectileReturnArcMover _arcMover;
    ProjectileReturnArcMover::EPhase _arcPhase = ProjectileReturnArcMover::EPhase::Idle;
    glm::vec3 _arcBaseScale { 1.0f };
    bool _arcBaseScaleCached = false;
    Engine::Ref<ITrailResettable> _trailResettable;
    Engine::Ref<IEnemy> _currentHitEnemy;
};

} // namespace Morvane::Template
