/*
 * Flies as its base does and fires a child each time its x reaches the next of its points, which
 * are sorted by x. The sort happens once per object, at the first setup, while each setup starts
 * again at the first point and reads the row's offset. Children take over the shadow's damage info
 * and values.
 */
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
    if (!_pointsSorted)
        BuildSortedPoints();
    _nextPointIndex = 0;
    _rowOffsetY = _values && _values->size() >= 3 ? (*_values)[2] : 0.0f;
    DeactivateCollider();
}

void DragonShadowProjectile::BuildSortedPoints()
{
    // Two points at one x keep their authored order, so every client drops them alike.
    std::vector<size_t> order(_fireballPoints.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Points with x 3, 1 and 3 come out in the index order 1, 0, 2.
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const float ax = _fireballPoints[a].x, bx = _fireballPoints[b].x;
        return ax < bx || (!(bx < ax) && a < b);
    });
    _sortedPoints.clear();
    for (const size_t i : order)
        _sortedPoints.push_back(_fireballPoints[i]);
    _pointsSorted = true;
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
    // A loop, since one update may pass several points: with points at x 1, 2 and 5, a move from
    // 0.5 to 2.2 fires two and leaves the index at 2. The index only grows, so no point fires
    // twice in one flight.
    while (_nextPointIndex < _sortedPoints.size() && x >= _sortedPoints[_nextPointIndex].x) {
        const glm::vec3 point = _sortedPoints[_nextPointIndex++];
        // The row shifts y alone, so the order by x still holds.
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
