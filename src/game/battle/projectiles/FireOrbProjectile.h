#pragma once

#include "game/battle/projectiles/EnemyLanePath.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <vector>

namespace Morvane::Template {

/// An orb that patrols the enemies' path of a player, back and forth (round and round in the idle mode), for the life
/// time it is given; its hit limit caps the hits per hit window instead of ending it. Values: 0 life time in seconds,
/// 1 the player whose path it follows.
class FireOrbProjectile final : public ProjectileController {
public:
    FIELDS(FireOrbProjectile, _hitWindowInterval)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnHitLimitReached() override { }

private:
    void BuildWaypoints(int playerIndex) { EnemyLanePath::Build(playerIndex, _waypoints); }
    void SetNearestWaypoint();
    void AdvanceWaypoint();

    float _hitWindowInterval = 1.0f; // seconds of game time
    std::vector<glm::vec3> _waypoints;
    int32_t _currentWaypointIndex = 0;
    int32_t _moveDirection = 1;
    float _hitWindowElapsed = 0.0f;
    bool _isLoopPatrol = false;
    float _defaultLifeTime = -1.0f;
};

} // namespace Morvane::Template
