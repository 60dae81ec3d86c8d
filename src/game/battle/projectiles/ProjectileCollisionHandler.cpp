#include "game/battle/projectiles/ProjectileCollisionHandler.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ProjectileCollisionHandler);

void ProjectileCollisionHandler::OnCreate()
{
    Collider();
    _overlapResults.reserve(OverlapBufferCapacity);
}

const Engine::Ref<Engine::Collider2D>& ProjectileCollisionHandler::Collider()
{
    if (!_collider) {
        _collider = GetComponent<Engine::Collider2D>();
        _colliderHere = _collider.TryGet();
        _colliderAt = GetNode().ComponentsVersion();
    }
    return _collider;
}

void ProjectileCollisionHandler::Setup(int maxHitCount, Filter hitFilter)
{
    _hitFilter = std::move(hitFilter);
    _maxHitCount = maxHitCount;
    _hitCount = 0;
}

void ProjectileCollisionHandler::Activate()
{
    if (Collider())
        _collider->SetEnabled(true);
}

void ProjectileCollisionHandler::Deactivate()
{
    if (Collider())
        _collider->SetEnabled(false);
}

bool ProjectileCollisionHandler::IsColliderEnabled() const
{
    return _collider && _collider->IsEnabled();
}

void ProjectileCollisionHandler::OnTriggerEnter2D(Engine::Collider2D& other)
{
    // Told only while live, so the node is there and holds what it held when the collider was found if its version
    // says so; a collider taken off it since changed that version.
    const bool enabled = _colliderAt == GetNode().ComponentsVersion()
        ? _colliderHere && _colliderHere->IsEnabled()
        : IsColliderEnabled();
    if (enabled)
        TryProcessHit(other);
}

int ProjectileCollisionHandler::TryProcessHit(Engine::Collider2D& collider)
{
    if ((_targetLayer & (1u << collider.Layer())) == 0)
        return 0;
    if (_hitFilter && !_hitFilter(collider))
        return 0;
    if (_maxHitCount >= 1 && _hitCount >= _maxHitCount)
        return 0;
    ++_hitCount;
    // Held rather than handed out as a handle: the handlers read the collider itself anyway, so a hit touches no
    // lifetime block of its own.
    const Engine::Owned<Engine::Collider2D> keep(&collider);
    OnHitDetected.Raise(collider);
    // The handlers may have changed the limit.
    if (_maxHitCount > 0 && _hitCount >= _maxHitCount)
        OnHitLimitReached.Raise();
    return 1;
}

int ProjectileCollisionHandler::DetectOverlapHits()
{
    if (!IsColliderEnabled() || !_collider->IsActiveAndEnabled())
        return 0;
    _overlapResults.clear();
    Engine::PhysicsWorld::Overlap(*_collider, Engine::AllLayers, [this](Engine::Collider2D& other) {
        if (other.Layer() >= 0 && (_targetLayer & (1u << other.Layer())) != 0)
            _overlapResults.emplace_back(other);
        return true;
    });
    int accepted = 0;
    for (const auto& other : _overlapResults) {
        if (!IsColliderEnabled())
            break;
        if (auto* live = other.TryGet())
            accepted += TryProcessHit(*live);
    }
    _overlapResults.clear();
    return accepted;
}

} // namespace Morvane::Template
