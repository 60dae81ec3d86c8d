#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Morvane::Template {

/// Turns the trigger contacts of a projectile's collider, and overlap tests on demand, into counted hits. A contact
/// counts against the limit even when the projectile then drops it.
class ProjectileCollisionHandler final : public Engine::Component, public Engine::ITriggerHandler2D {
public:
    FIELDS(ProjectileCollisionHandler, _targetLayer)

    static constexpr int OverlapBufferCapacity = 16;
    using Filter = std::function<bool(Engine::Collider2D&)>;

    /// A counted hit. The collider is held in memory for the whole raise: a handler after one that destroyed it finds
    /// it destroyed (`IsDestroyed()`), never freed.
    Engine::Event<Engine::Collider2D&> OnHitDetected;
    Engine::Event<> OnHitLimitReached;

    void Setup(int maxHitCount, Filter hitFilter);
    void SetHitFilter(Filter hitFilter) { _hitFilter = std::move(hitFilter); }
    void SetMaxHitCount(int maxHitCount) { _maxHitCount = maxHitCount; }
    void Activate();
    void Deactivate();
    bool IsColliderEnabled() const;
    void ResetHitCount(int count = 0) { _hitCount = count; }
    int HitCount() const noexcept { return _hitCount; }
    /// Offers every collider overlapping now, stopping once the collider is switched off; the accepted count.
    int DetectOverlapHits();
    /// One contact: 1 when accepted, else 0.
    int TryProcessHit(Engine::Collider2D& collider);

    Engine::LayerMask TargetLayer() const noexcept { return _targetLayer; }
    void SetTargetLayer(Engine::LayerMask mask) { _targetLayer = mask; }
    const Engine::Ref<Engine::Collider2D>& Collider();

protected:
    void OnCreate() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::LayerMask _targetLayer = Engine::AllLayers;
    Filter _hitFilter;
    Engine::Ref<Engine::Collider2D> _collider;
    // `_collider` itself, and the node's components version when it was found: while the node still has those
    // components, the collider is one of them and alive, so a contact asks it without its handle.
    Engine::Collider2D* _colliderHere = nullptr;
    uint64_t _colliderAt = 0;
    int _maxHitCount = 0;
    int _hitCount = 0;
    std::vector<Engine::Ref<Engine::Collider2D>> _overlapResults;
};

} // namespace Morvane::Template
