/*
 * Arms a projectile from its data, times its life and turns its trigger contacts into damage for
 * the simulation. Initialize places and turns the node, runs the kind's Setup and starts a wait
 * that ends in Release; arming it again, an earlier Release or destruction cancels that wait. A
 * contact is filtered by owner and layer, resolved to the enemy's simulation entity, and then
 * queued in the batch service or, without one, sent as a single command.
 */
#include "game/battle/projectiles/EnemyProjectile_Base.h"

#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Runner.h"
#include "simulation/commands/DamageEnemyCommand.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

void EnemyProjectile_Base::Initialize(const EnemyProjectileData& data)
{
    _damage = data.Damage;
    _speed = data.Speed;
    const float length = glm::length(data.Direction);
    // A direction of almost no length becomes zero instead of being divided by a tiny number.
    _direction = length > 0.00001f ? data.Direction / length : glm::vec3(0.0f);
    _owner = data.Owner;
    _prefabKey = data.PrefabKey;
    _spawnTime = static_cast<float>(Engine::Time::ScaledTime());

    Engine::Node& node = GetNode();
    node.SetPosition(data.SpawnPosition);
    // Without an x or y part there is no angle in the plane, so the rotation is left alone. A
    // direction of (0, 1) gives 90 degrees.
    if (_direction.x * _direction.x + _direction.y * _direction.y >= 1e-10f) {
        const float degrees = std::atan2(_direction.y, _direction.x) * 180.0f / std::numbers::pi_v<float>;
        node.SetLocalEulerAngles({ 0.0f, 0.0f, degrees });
    }
    Setup();

    // A pooled projectile armed again starts a new life: the last one's release lapses.
    _releaseCts.Cancel();
    // Linked to the destroy token, so the wait ends on a cancel from here or on destruction,
    // whichever comes first.
    _releaseCts = Engine::CancellationSource::Linked({ DestroyToken() });
    AutoReleaseAsync(_releaseCts.Token()).Forget();
}

Engine::Task<> EnemyProjectile_Base::AutoReleaseAsync(Engine::CancellationToken token)
{
    // Only a wait that ran its full time goes on to Release; a cancelled one stops here.
    if (!co_await GameSpeedHelper::DelayGameTime(_lifeTime, token).SuppressCancellation())
        co_return;
    Release();
}

void EnemyProjectile_Base::Release()
{
    // Cancelled before the object goes back, or the old timer could later release it in the middle
    // of its next life.
    _releaseCts.Cancel();
    const Engine::Ref<IPoolService> pool = GlobalServiceLocator::Instance().Get<IPoolService>();
    if (pool && !_prefabKey.empty()) {
        pool->Release(_prefabKey, Engine::Ref<Engine::Node>(&GetNode()));
        return;
    }
    GetNode().Destroy();
}

bool EnemyProjectile_Base::IsOwnersObject(const Engine::Collider2D& other) const
{
    const Engine::Ref<Engine::Node> owner = _owner ? _owner->GetTransform() : Engine::Ref<Engine::Node>();
    // The owner's colliders may sit on objects below its own.
    return owner && (&other.GetNode() == owner.Get() || other.GetNode().IsChildOf(*owner));
}

void EnemyProjectile_Base::OnTriggerEnter2D(Engine::Collider2D& other)
{
    // The mask holds one bit per layer: layer 3 tests bit value 8. A negative layer is turned away
    // first, as shifting by it would be undefined.
    if (IsOwnersObject(other) || other.Layer() < 0 || (_targetLayer & (1u << other.Layer())) == 0)
        return;
    const Engine::Ref<EnemyController> enemy = EnemyColliderRef::Resolve(&other);
    const Engine::Ref<EnemyMover> mover = enemy ? enemy->Mover() : Engine::Ref<EnemyMover>();
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    // Damage is addressed to a simulation entity, so a contact without one, or without a running
    // game, has nowhere to go.
    if (!mover || !mover->EntityRef() || !game)
        return;
    // Looked up at the first valid hit and kept; if none is found, the next hit tries again.
    if (!_damageBatchService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _damageBatchService = locator->Get<EnemyDamageBatchService>();

    const Lockstep::Fixed damage = DeterministicFP::FromFloat(static_cast<float>(_damage));
    const glm::vec3 position = GetNode().Position();
    // The hit point is the projectile's own position, converted from view to simulation
    // coordinates as the damage expects.
    const glm::vec3 quantum = ViewPositionHelper::ViewToQuantum(position.x, position.y);
    const Lockstep::FixedVector2 hit = DeterministicFP::FromVector2(quantum.x, quantum.y);
    if (_damageBatchService) {
        _damageBatchService->Enqueue(mover->EntityRef(), damage, false, hit.X, hit.Y, -1, {});
        // Leaves here so that a queued hit isn't sent a second time as a command.
        return;
    }
    DamageEnemyCommand command;
    command.Target = mover->EntityRef();
    command.Damage = damage;
    command.IsCritical = false;
    command.HitPosition = hit;
    const int32_t slot = LocalPlayerSlotResolver::UserSlot();
    // A negative slot, meaning none is known, falls back to 0.
    game->Send(slot >= 0 ? slot : 0, command);
}

void EnemyProjectile_Base::OnDestroy()
{
    _releaseCts.Cancel();
}

} // namespace Morvane::Template
