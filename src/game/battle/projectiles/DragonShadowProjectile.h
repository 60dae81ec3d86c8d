#pragma once

#include "engine/reflect/GlmTypes.h"
#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Morvane::Template {

/// A dragon's shadow sweeping across the board: it never hits itself, and on the client that fired it drops a child
/// projectile at each authored point as its x passes the point's, shifted by its row (values[2]).
class DragonShadowProjectile final : public ProjectileController, public IChildProjectileSpawner {
public:
    FIELDS(DragonShadowProjectile, _fireballPoints)

    void SetChildSpawner(const Engine::Owned<ProjectileManager>& manager) override { _childSpawner = manager; }
    void SetChildProjectileKey(const std::string& key) override { _fireballProjectileKey = key; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;

private:
    void BuildSortedPoints();
    void TrySpawnFireballs();
    void SpawnFireball(glm::vec3 point);

    std::vector<glm::vec3> _fireballPoints; // world positions
    Engine::Owned<ProjectileManager> _childSpawner;
    std::string _fireballProjectileKey;
    std::vector<glm::vec3> _sortedPoints;
    bool _pointsSorted = false;
    size_t _nextPointIndex = 0;
    float _rowOffsetY = 0.0f;
};

} // namespace Morvane::Template
