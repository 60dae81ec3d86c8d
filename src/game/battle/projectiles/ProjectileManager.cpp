/*
 * Turns a projectile request into a flying pooled object and takes it back when it completes. A
 * shot gets its template, from the loaded ones or by awaiting a load, then an instance from the
 * pool, and Launch arms it and announces it to peers where needed. The callback given to Setup
 * later undoes this: it sends the despawn, returns the node to the same pool and tells the caller.
 * A shot that yields no projectile still reports completion.
 */
#include "game/battle/projectiles/ProjectileManager.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

ProjectileManager::ProjectileManager(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService)
    : _prefabService(std::move(prefabService))
    , _poolService(std::move(poolService))
{
}

// The key is taken by value because the coroutine can suspend in the load and outlive the caller's
// string. A failed load needs no check here, as SpawnFrom returns null for a null template.
Engine::Task<Engine::Ref<ProjectileController>> ProjectileManager::SpawnAsync(
    std::string projectileKey, glm::vec3 position)
{
    if (projectileKey.empty() || !_prefabService || !_poolService)
        co_return Engine::Ref<ProjectileController>();
    const auto prefab = co_await _prefabService->LoadAsync(projectileKey);
    co_return SpawnFrom(PoolId(projectileKey), prefab, position);
}

Engine::Ref<ProjectileController> ProjectileManager::SpawnFrom(
    PoolId pool, const std::shared_ptr<const Engine::Template>& prefab, const glm::vec3& position)
{
    if (!prefab || !_poolService)
        return {};
    const Engine::Ref<Engine::Node> instance = _poolService->Spawn(pool, prefab, Engine::Ref<Engine::Node>(), position);
    if (!instance)
        return {};
    const auto projectile = instance->GetComponent<ProjectileController>();
    // An instance without a controller could never complete and return itself, so it goes back to
    // the pool here.
    if (!projectile) {
        Release(pool, instance);
        return {};
    }
    return projectile;
}

Engine::Task<Engine::Ref<ProjectileController>> ProjectileManager::FireAsync(
    ProjectileRequest request, OnComplete onComplete)
{
    // A shot fired while paused is dropped, not postponed: Launch gets a null projectile and only
    // runs the callback.
    const Engine::Ref<ProjectileController> projectile = GameSpeedHelper::IsPaused()
        ? Engine::Ref<ProjectileController>()
        : co_await SpawnAsync(request.ProjectileKey, request.SpawnPosition);
    co_return Launch(request, PoolId(request.ProjectileKey), std::move(onComplete), projectile);
}

Engine::Ref<ProjectileController> ProjectileManager::Launch(const ProjectileRequest& request, PoolId pool,
    OnComplete onComplete, const Engine::Ref<ProjectileController>& projectile)
{
    // Callers that count on the callback are told even though nothing flew.
    if (!projectile) {
        if (onComplete)
            onComplete();
        return projectile;
    }
    const Engine::Owned<ProjectileManager> self(this);
    // Passed on before Setup, so the spawner and the key are in place when the flight begins.
    if (auto* spawner = Engine::CachedCast<IChildProjectileSpawner>(projectile.Get())) {
        spawner->SetChildSpawner(self);
        spawner->SetChildProjectileKey(request.ChildProjectileKey);
    }

    const Engine::Ref<ProjectileSyncService> sync = _syncService;
    // Only a local shot with a skill index above 0 is announced to peers. Any other sends neither
    // spawn nor despawn, so a peer's copy is not echoed back.
    const bool synchronised = request.IsLocal && request.SkillIndex > 0 && sync;
    int32_t id = 0;
    if (synchronised) {
        id = sync->GenerateProjectileId(request.ExtraFlag, request.ExtraValue);
        projectile->SetProjectileId(id);
    }

    // The callback keeps this launcher alive for as long as the projectile flies.
    auto complete = [self, sync, synchronised, id, pool, onComplete = std::move(onComplete)](
                        const Engine::Ref<ProjectileController>& done) {
        // The id and pool are captured by value, not read from the projectile, which may be reused
        // later. The caller's callback comes last, when the node is already back in the pool, so a
        // new shot fired from it may draw that same instance.
        if (synchronised && sync)
            sync->SendDespawnCommand(id);
        if (done)
            self->Release(pool, done->NodeRef());
        if (onComplete)
            onComplete();
    };
    projectile->Setup(request.Direction, request.DamageInfo, std::move(complete), request.IsLocal, request.Values,
        request.DebuffInfo, request.MaxHitCount, request.TriggerProbabilityOnHit);
    if (auto* homing = Engine::CachedCast<IHomingProjectile>(projectile.Get()))
        homing->SetHomingTarget(request.HomingTarget);
    // Carries the same id as the despawn above, which is how the two commands are paired.
    if (synchronised)
        sync->SendSpawnCommand(id, request.SkillIndex, request.SpawnPosition, request.Direction, projectile->Speed());
    return projectile;
}

void ProjectileManager::Fire(const ProjectileRequest& request)
{
    FireWithCallback(request, {});
}

void ProjectileManager::FireAtTarget(ProjectileRequest request, const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    // The offset is passed on unnormalised: from (1, 0, 0) to a target at (4, 4, 0) it is (3, 4,
    // 0), of length 5. It is taken once, at firing; the homing target is what lets a homing kind
    // follow later movement.
    request.Direction = target->GetTransform()->Position() - request.SpawnPosition;
    request.HomingTarget = target;
    Fire(request);
}

void ProjectileManager::SpawnAtTarget(ProjectileRequest request, const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    request.SpawnPosition = target->GetTransform()->Position();
    // The projectile starts on the target, so it is given no heading.
    request.Direction = glm::vec3(0.0f);
    Fire(request);
}

void ProjectileManager::FireWithCallback(const ProjectileRequest& request, OnComplete onComplete)
{
    // Once the projectile's template is loaded, which the first shot does, a shot goes out at once, with no task; what
    // it throws ends only the shot, reported as the forgotten task's error would be.
    if (!GameSpeedHelper::IsPaused() && !request.ProjectileKey.empty() && _prefabService && _poolService)
        if (const auto prefab = _prefabService->Get(request.ProjectileKey)) {
            const Engine::Owned<ProjectileManager> self(this);
            Engine::RunGuarded("forgotten task", [&] {
                const PoolId pool(request.ProjectileKey);
                Launch(request, pool, std::move(onComplete), SpawnFrom(pool, prefab, request.SpawnPosition));
            });
            return;
        }
    // Reached when the template is not loaded yet, and also when paused or lacking a key or
    // service; in those cases the task launches nothing but still runs the callback.
    FireAsync(request, std::move(onComplete)).Forget();
}

void ProjectileManager::FireMultiple(const ProjectileRequest& request, const std::vector<glm::vec3>& directions)
{
    // Each direction gets its own projectile from its own copy of the request; an empty list fires
    // nothing.
    for (const glm::vec3& direction : directions) {
        ProjectileRequest copy = request;
        copy.Direction = direction;
        Fire(copy);
    }
}

void ProjectileManager::Release(PoolId key, const Engine::Ref<Engine::Node>& instance)
{
    if (!instance)
        return;
    // Switched off before the pool has it, and still switched off when there is no pool service.
    instance->SetActive(false);
    if (_poolService)
        _poolService->Release(key, instance);
}

} // namespace Morvane::Template
