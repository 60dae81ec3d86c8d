/*
 * Keeps a shared list of projectiles with their owner and a fresh id for each registration.
 */
#include "game/battle/projectiles/AirborneProjectileTracker.h"

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

void AirborneProjectileTracker::Register(ProjectileController& projectile, int32_t ownerPlayerIndex)
{
    // Removing the old entry first keeps one entry per projectile, now with a new id.
    Unregister(projectile);
    if (_entries.capacity() == 0)
        _entries.reserve(8);
    _entries.push_back({ Engine::Ref<ProjectileController>(projectile), ownerPlayerIndex, _nextSpawnId++ });
}

void AirborneProjectileTracker::Unregister(ProjectileController& projectile)
{
    const void* identity = Engine::Ref<ProjectileController>(projectile).Identity();
    // Walks backwards so that erasing an entry doesn't shift those still to be checked.
    for (size_t i = _entries.size(); i-- > 0;)
        if (_entries[i].Projectile.Identity() == identity)
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace Morvane::Template
