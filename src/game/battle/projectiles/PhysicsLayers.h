#pragma once

#include "engine/physics/Collider2D.h"

namespace Morvane::Template {

/// The physics layers of the game's colliders and which of them meet. Unit hit boxes, map touch areas and PvP targets
/// sit on `Default`, projectiles on `Projectile`. Only projectiles carry trigger handlers, and each acts only on
/// colliders outside its own layer (its target layers), so a pair of two units or of two projectiles reaches nobody:
/// those layers do not meet themselves, and a crowded field pairs projectiles with units only.
class PhysicsLayers final {
public:
    static constexpr int Default = 0;
    static constexpr int Projectile = 9;

    /// Sets the world's layer matrix; start-up calls it once.
    static void Configure();
};

} // namespace Morvane::Template
