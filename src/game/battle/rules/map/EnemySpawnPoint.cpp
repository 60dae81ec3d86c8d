/*
 * Caches the node's x and y as fixed point at creation, so moving the node later leaves the spawn
 * position unchanged.
 */
#include "game/battle/rules/map/EnemySpawnPoint.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/util/DeterministicFP.h"

namespace Morvane::Template {
REGISTER_COMPONENT(EnemySpawnPoint);

void EnemySpawnPoint::OnCreate()
{
    const glm::vec3 position = GetNode().Position();
    _cachedPosition = DeterministicFP::FromVector2(position.x, position.y);
}

} // namespace Morvane::Template
