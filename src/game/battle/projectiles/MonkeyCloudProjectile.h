#pragma once

#include "engine/base/Random.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Morvane::Template {

class MonkeyCloudSkill;

/// The cloud of the monkey's ultimate: it flies to the nearest point of its player's enemy road, patrols it back and
/// forth for a while, striking what it passes (harder on airborne enemies), gains time when an airborne shot of the
/// same player flies into it, then flies back to its owner, falls and completes. Its turns come from a generator
/// seeded by the request, so every client's cloud takes the same path. Values: 0 patrol seconds, 1 the player whose
/// road it patrols, 2 seconds per extension, 3 airborne damage bonus rate, 4 the patrol seed; with fewer it stays
/// inert (a mirror of another client's shot).
class MonkeyCloudProjectile final : public ProjectileController {
public:
    FIELDS(MonkeyCloudProjectile, _animator, _baseAnimatorController, _transformedAnimatorController,
        _attackVisualObject, _activateSoundObject, _extendVisualObject, _travelSpeed, _segmentDurationMin,
        _segmentDurationMax, _hitWindowInterval, _airborneContactRadius, _extendCooldown, _extendCapMultiplier,
        _fallSafetyTimeout, _artFacesLeft)

    enum class EPhase : int32_t { FlyToPath = 0, Patrol = 1, Return = 2, Fall = 3, Done = 4 };

    /// Adds up to `seconds` to the patrol, within the extension cap; only while patrolling. Returns what was granted.
    float ExtendDuration(float seconds);
    /// The fall has played out: the cloud completes.
    void OnFallAnimationEnd();

    EPhase Phase() const noexcept { return _phase; }
    const std::vector<glm::vec3>& Waypoints() const noexcept { return _waypoints; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnPreHit(Engine::Collider2D& collider) override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override;
    void OnHitLimitReached() override { }

private:
    void ApplyAnimatorController(const Engine::Ref<IUnit>& owner);
    void EnterPhase(EPhase phase, const char* trigger);
    void FaceTowards(float targetX);
    /// Moves toward `target` by `step`; true once within 0.1 of it.
    bool MoveTowards(glm::vec3 target, float step);
    void UpdatePatrol(float dt);
    void UpdateReturn(float dt);
    void TryAirborneContact(float dt);
    void AdvanceWaypoint();
    void RollSegment();

    Engine::Ref<Engine::Animator> _animator;
    std::string _baseAnimatorController; // animator controllers under content/animations/
    std::string _transformedAnimatorController;
    Engine::Ref<Engine::Node> _attackVisualObject;
    Engine::Ref<Engine::Node> _activateSoundObject;
    Engine::Ref<Engine::Node> _extendVisualObject;
    float _travelSpeed = 8.0f; // world units per second of game time
    float _segmentDurationMin = 1.0f; // seconds of game time
    float _segmentDurationMax = 3.0f;
    float _hitWindowInterval = 1.0f;
    float _airborneContactRadius = 1.0f;
    float _extendCooldown = 0.5f;
    float _extendCapMultiplier = 1.0f; // of the patrol time; 0 or less: unlimited
    float _fallSafetyTimeout = 3.0f;
    bool _artFacesLeft = true;

    EPhase _phase = EPhase::Done;
    float _phaseElapsed = 0.0f;
    std::vector<glm::vec3> _waypoints;
    int32_t _currentWaypointIndex = 0;
    int32_t _moveDirection = 1;
    glm::vec3 _flyTarget { 0.0f };
    float _remainingTime = 0.0f;
    float _extendSeconds = 0.0f;
    float _airborneBonusRate = 0.0f;
    float _hitWindowElapsed = 0.0f;
    float _segmentRemaining = 0.0f;
    bool _segmentRolled = false;
    Engine::Random _patrolRng;
    DamageInfo _baseDamageInfo;
    Engine::Ref<MonkeyCloudSkill> _ownerSkill;
    float _extendCooldownRemaining = 0.0f;
    float _maxExtendTotal = 0.0f;
    float _extendGranted = 0.0f;
    std::set<int32_t> _consumedExtenders; // spawn ids of the airborne shots that extended this flight
    std::vector<int32_t> _pruneBuffer;
    float _defaultLifeTime = -1.0f;
};

} // namespace Morvane::Template
