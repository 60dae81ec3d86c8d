/*
 * Switches off contacts within each of the two layers and leaves the pairing between them
 * untouched.
 */
#include "game/battle/projectiles/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace Morvane::Template {

void PhysicsLayers::Configure()
{
    Engine::PhysicsWorld::SetLayerCollision(Default, Default, false);
    Engine::PhysicsWorld::SetLayerCollision(Projectile, Projectile, false);
}

} // namespace Morvane::Template
