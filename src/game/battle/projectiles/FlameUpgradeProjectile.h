#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// The upgraded flame's shot: the plain straight projectile, as a kind of its own for its template.
class FlameUpgradeProjectile final : public ProjectileController {
public:
    FIELDS(FlameUpgradeProjectile)
};

} // namespace Morvane::Template
