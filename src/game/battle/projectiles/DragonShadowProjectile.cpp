#include "game/battle/projectiles/DragonShadowProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(DragonShadowProjectile);

void DragonShadowProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    if (!_pointsSorted) {
        _sortedPoints = _fireballPoints;
        std::sort(_sortedPoints.begin(), _sortedPoints.end(),
            [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
        _pointsSorted = true;
    }
    _nextPointIndex = 0;
    _rowOffsetY = _values && _values->size() >= 3 ? (*_values)[2] : 0.0f;
    DeactivateCollider();
}

void DragonShadowProjectile::OnProjectileUpdate()
{
    ProjectileController::OnProjectileUpdate();
    TrySpawnFireballs();
}

void DragonShadowProjectile::TrySpawnFireballs()
{
    if (!IsLocal() || !_childSpawner)
        return;
    const float x = GetNode().Position().x;
    while (_nextPointIndex < _sortedPoints.size() && x >= _sortedPoints[_nextPointIndex].x) {
        const glm::vec3 point = _sortedPoints[_nextPointIndex++];
        SpawnFireball(glm::vec3(point.x, point.y + _rowOffsetY, point.z));
    }
}

void DragonShadowProjectile::SpawnFireball(glm::vec3 point)
{
    if (_fireballProjectileKey.empty() || !_childSpawner)
        return;
    ProjectileRequest request;
    request.ProjectileKey = _fireballProjectileKey;
    request.SpawnPosition = point;
    request.DamageInfo = GetDamageInfo();
    request.IsLocal = true;
    request.Values = _values;
    // Skill index 0: the child is this client's own and is not shown to the others.
    _childSpawner->Fire(request);
}

} // namespace Morvane::Template
