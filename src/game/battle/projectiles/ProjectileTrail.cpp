/*
 * Clears the trail on both switching on and switching off, so a reused projectile draws no streak
 * from its previous flight.
 */
#include "game/battle/projectiles/ProjectileTrail.h"

#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ProjectileTrail);

Engine::Ref<Engine::TrailRenderer> ProjectileTrail::Trail()
{
    // Cached on first success; a node without a renderer is still switched on and off.
    if (!_trail)
        _trail = GetComponent<Engine::TrailRenderer>();
    return _trail;
}

void ProjectileTrail::ActivateAndReset()
{
    GetNode().SetActive(true);
    if (const auto trail = Trail()) {
        trail->Clear();
        trail->SetEmitting(true);
    }
}

void ProjectileTrail::DeactivateAndReset()
{
    if (const auto trail = Trail())
        trail->Clear();
    GetNode().SetActive(false);
}

} // namespace Morvane::Template
