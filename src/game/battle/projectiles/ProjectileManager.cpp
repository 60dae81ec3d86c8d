#include "game/battle/projectiles/ProjectileManager.h"

#include "engine/scene/Node.h"
#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"

namespace Morvane::Template {

ProjectileManager::ProjectileManager(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService)
    : _prefabService(std::move(prefabService))
    , _poolService(std::move(poolService))
{
}

Engine::Task<Engine::Ref<ProjectileController>> ProjectileManager::SpawnAsync(
    std::string projectileKey, glm::vec3 position)
{
    if (projectileKey.empty() || !_prefabService || !_poolService)
        co_return Engine::Ref<ProjectileController>();
    const auto prefab = co_await _prefabService->LoadAsync(projectileKey);
    if (!prefab || !_poolService)
        co_return Engine::Ref<ProjectileController>();
    const Engine::Ref<Engine::Node> instance
        = co_await _poolService->SpawnAsync(projectileKey, prefab, Engine::Ref<Engine::Node>(), position);
    if (!instance)
        co_return Engine::Ref<ProjectileController>();
    const auto projectile = instance->GetComponent<ProjectileController>();
    if (!projectile) {
        Release(projectileKey, instance);
        co_return Engine::Ref<ProjectileController>();
    }
    co_return projectile;
}

Engine::Task<Engine::Ref<ProjectileController>> ProjectileManager::FireAsync(
    ProjectileRequest request, OnComplete onComplete)
{
    const Engine::Ref<ProjectileController> projectile
        = co_await SpawnAsync(request.ProjectileKey, request.SpawnPosition);
    if (!projectile) {
        if (onComplete)
            onComplete();
        co_return projectile;
    }
    const Engine::Owned<ProjectileManager> self(this);
    if (auto* spawner = dynamic_cast<IChildProjectileSpawner*>(projectile.Get())) {
        spawner->SetChildSpawner(self);
        spawner->SetChildProjectileKey(request.ChildProjectileKey);
    }

    const Engine::Ref<ProjectileSyncService> sync = _syncService;
    const bool synchronised = request.IsLocal && request.SkillIndex > 0 && sync;
    int32_t id = 0;
    if (synchronised) {
        id = sync->GenerateProjectileId(request.ExtraFlag, request.ExtraValue);
        projectile->SetProjectileId(id);
    }

    // The callback keeps this launcher alive for as long as the projectile flies.
    const std::string key = request.ProjectileKey;
    auto complete = [self, sync, synchronised, id, key, onComplete](const Engine::Ref<ProjectileController>& done) {
        if (synchronised && sync)
            sync->SendDespawnCommand(id);
        if (done)
            self->Release(key, done->NodeRef());
        if (onComplete)
            onComplete();
    };
    projectile->Setup(request.Direction, request.DamageInfo, std::move(complete), request.IsLocal, request.Values,
        request.DebuffInfo, request.MaxHitCount, request.TriggerProbabilityOnHit);
    if (auto* homing = dynamic_cast<IHomingProjectile*>(projectile.Get()))
        homing->SetHomingTarget(request.HomingTarget);
    if (synchronised)
        sync->SendSpawnCommand(id, request.SkillIndex, request.SpawnPosition, request.Direction, projectile->Speed());
    co_return projectile;
}

void ProjectileManager::Fire(const ProjectileRequest& request)
{
    FireAsync(request, {}).Forget();
}

void ProjectileManager::FireAtTarget(ProjectileRequest request, const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    request.Direction = target->GetTransform()->Position() - request.SpawnPosition;
    request.HomingTarget = target;
    Fire(request);
}

void ProjectileManager::SpawnAtTarget(ProjectileRequest request, const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    request.SpawnPosition = target->GetTransform()->Position();
    request.Direction = glm::vec3(0.0f);
    Fire(request);
}

void ProjectileManager::FireWithCallback(const ProjectileRequest& request, OnComplete onComplete)
{
    FireAsync(request, std::move(onComplete)).Forget();
}

void ProjectileManager::FireMultiple(const ProjectileRequest& request, const std::vector<glm::vec3>& directions)
{
    for (const glm::vec3& direction : directions) {
        ProjectileRequest copy = request;
        copy.Direction = direction;
        Fire(copy);
    }
}

void ProjectileManager::Release(const std::string& key, const Engine::Ref<Engine::Node>& instance)
{
    if (!instance)
        return;
    instance->SetActive(false);
    if (_poolService)
        _poolService->Release(key, instance);
}

} // namespace Morvane::Template
