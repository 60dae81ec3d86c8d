#pragma once

#include "engine/base/OrderedMap.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/units/common/RefIdentityLess.h"

#include <vector>

namespace Morvane::Template {

class IEnemyService;
class ProjectileSyncService;

/// A bolt that, after each hit, turns toward the nearest enemy ahead of it and flies on, until it has hit values[0]
/// enemies in all. Every redirect is announced, so the other clients' copies follow the same path; a redirect point
/// is jittered alike on every client from the bolt's id.
class ChainLightningProjectile final : public ProjectileController {
public:
    FIELDS(ChainLightningProjectile, _chainRange, _chainMinRange, _activateDistance)

    static constexpr float ChainOffsetRange = 0.3f;

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override;

private:
    Engine::Ref<IEnemy> FindNextChainTarget();
    void RedirectToTarget(const Engine::Ref<IEnemy>& target);

    float _chainRange = 2.0f;
    float _chainMinRange = 0.5f;
    float _activateDistance = 0.3f;
    int32_t _maxChainCount = 0;
    int32_t _currentChainCount = 0;
    Engine::Ref<IEnemy> _nextTarget;
    glm::vec3 _chainDestination { 0.0f };
    bool _isMovingToChainTarget = false;
    Engine::Ref<IEnemyService> _enemyService;
    Engine::Ref<ProjectileSyncService> _syncService;
    Engine::OrderedMap<Engine::Ref<IEnemy>, bool, RefIdentityLess> _hitEnemies;
    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
    int32_t _chainIndex = 0; // over the pooled object's whole life
};

} // namespace Morvane::Template
