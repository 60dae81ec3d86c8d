#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class ProjectileController;

/// The local projectiles in flight that carry the Airborne debuff. A spawn id is unique per registration, so a reader
/// tells two flights of one pooled object apart. Main thread only.
class AirborneProjectileTracker final {
public:
    struct Entry {
        Engine::Ref<ProjectileController> Projectile;
        int32_t OwnerPlayerIndex = -1;
        int32_t SpawnId = 0;
    };

    static void Register(ProjectileController& projectile, int32_t ownerPlayerIndex);
    static void Unregister(ProjectileController& projectile);
    static const std::vector<Entry>& Entries() noexcept { return _entries; }

private:
    static inline std::vector<Entry> _entries;
    static inline int32_t _nextSpawnId = 0;
};

} // namespace Morvane::Template
