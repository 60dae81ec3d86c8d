#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "game/core/channels/EnemyProjectileEventChannel.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Morvane::Template {

class EnemyDamageBatchService;
class IUnit;

/// The base of a simple pooled projectile armed from an `EnemyProjectileData`: it flies for `_lifeTime` seconds of
/// game time and reports a hit on every enemy it touches to the simulation, without ending. A kind supplies its
/// motion in `Setup`.
class EnemyProjectile_Base : public Engine::Component, public Engine::ITriggerHandler2D {
public:
    FIELDS(EnemyProjectile_Base, _targetLayer, _lifeTime)

    void Initialize(const EnemyProjectileData& data);
    /// Back to the pool under its key, or destroyed when it has none (or there is no pool).
    void Release();

    const glm::vec3& Direction() const noexcept { return _direction; }
    int64_t Damage() const noexcept { return _damage; }
    Engine::LayerMask TargetLayer() const noexcept { return _targetLayer; }
    void SetTargetLayer(Engine::LayerMask mask) noexcept { _targetLayer = mask; }
    void SetLifeTime(float seconds) noexcept { _lifeTime = seconds; }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    /// The kind's start, after the projectile is placed and turned.
    virtual void Setup() = 0;
    void OnDestroy() override;

    Engine::LayerMask _targetLayer = Engine::AllLayers;
    float _lifeTime = 10.0f;
    int64_t _damage = 0;
    float _speed = 0;
    glm::vec3 _direction {};
    Engine::Ref<IUnit> _owner;
    float _spawnTime = 0;
    std::string _prefabKey;

private:
    Engine::Task<> AutoReleaseAsync(Engine::CancellationToken token);
    bool IsOwnersObject(const Engine::Collider2D& other) const;

    Engine::Ref<EnemyDamageBatchService> _damageBatchService;
    Engine::CancellationSource _releaseCts;
};

} // namespace Morvane::Template
