#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// Always flies out and back on the return arc, hitting on the way out, whatever its template says; the side it
/// bends to comes from the extra flag of its id, so every client draws the same path.
class MagicOrbProjectile final : public ProjectileController {
public:
    FIELDS(MagicOrbProjectile)

protected:
    bool UseReturnArc() const override { return true; }
    EReturnArcHitMode ReturnArcHitMode() const override { return EReturnArcHitMode::AlongPath; }
};

} // namespace Morvane::Template
