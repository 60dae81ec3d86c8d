#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/projectiles/ProjectileRequest.h"
#include "game/core/resource/PoolId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace Morvane::Template {

class IEnemy;
class IPoolService;
class IPrefabService;
class ProjectileController;
class ProjectileSyncService;

/// One owner unit's projectile launcher: turns a request into a pooled projectile, and, for a synchronised request
/// (local, with a skill), gives it an id and announces its spawn and despawn to the other clients. Owned jointly by
/// the owner's context and every projectile it fired, so that projectiles in flight outlive a re-equip. It fires
/// nothing while the game's scaled clock stands still: a projectile moves and ends by that clock, and under a popup
/// that stops the game for good the simulation's casts would heap them up without end.
class ProjectileManager final : public Engine::Object {
public:
    using OnComplete = std::function<void()>;

    ProjectileManager(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService);

    void SetSyncService(Engine::Ref<ProjectileSyncService> syncService) { _syncService = std::move(syncService); }

    /// The routine behind every fire operation; started without waiting. The projectile it fired, or none.
    Engine::Task<Engine::Ref<ProjectileController>> FireAsync(ProjectileRequest request, OnComplete onComplete);
    void Fire(const ProjectileRequest& request);
    void FireAtTarget(ProjectileRequest request, const Engine::Ref<IEnemy>& target);
    void SpawnAtTarget(ProjectileRequest request, const Engine::Ref<IEnemy>& target);
    /// `onComplete` runs when the projectile completes, or at once when none could be spawned.
    void FireWithCallback(const ProjectileRequest& request, OnComplete onComplete);
    void FireMultiple(const ProjectileRequest& request, const std::vector<glm::vec3>& directions);
    Engine::Task<Engine::Ref<ProjectileController>> SpawnAsync(std::string projectileKey, glm::vec3 position);
    void Release(PoolId key, const Engine::Ref<Engine::Node>& instance);

private:
    Engine::Ref<ProjectileController> SpawnFrom(
        PoolId pool, const std::shared_ptr<const Engine::Template>& prefab, const glm::vec3& position);
    /// Arms a spawned projectile of `pool` and sends it off; with none, runs `onComplete` at once.
    Engine::Ref<ProjectileController> Launch(const ProjectileRequest& request, PoolId pool, OnComplete onComplete,
        const Engine::Ref<ProjectileController>& projectile);

    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<ProjectileSyncService> _syncService;
};

} // namespace Morvane::Template
