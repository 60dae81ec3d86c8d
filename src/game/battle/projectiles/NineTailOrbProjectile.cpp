/*
 * Picks one visual per flight from a list, using the extra value carried in the projectile id,
 * once the base set-up has run.
 */
#include "game/battle/projectiles/NineTailOrbProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileSyncService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailOrbProjectile);

void NineTailOrbProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    ApplyElementVisual(ProjectileSyncService::ExtractExtraValue(ProjectileId()));
}

void NineTailOrbProjectile::ApplyElementVisual(int elementIndex)
{
    if (_elementVisuals.empty())
        return;
    const bool inside = elementIndex >= 0 && static_cast<size_t>(elementIndex) < _elementVisuals.size();
    // With three visuals, index 1 shows the second, while -1 or 3 falls back to the first. Null
    // entries are skipped.
    const size_t shown = inside ? static_cast<size_t>(elementIndex) : 0;
    for (size_t i = 0; i < _elementVisuals.size(); ++i)
        if (const auto visual = _elementVisuals[i])
            visual->SetActive(i == shown);
}

} // namespace Morvane::Template
