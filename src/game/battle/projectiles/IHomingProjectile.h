#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Morvane::Template {

class IEnemy;
class ProjectileManager;

/// A projectile kind that steers itself toward a target given right after setup.
class IHomingProjectile {
public:
    virtual void SetHomingTarget(const Engine::Ref<IEnemy>& target) = 0;

protected:
    ~IHomingProjectile() = default;
};

/// A projectile kind that fires projectiles of its own through its launcher.
class IChildProjectileSpawner {
public:
    virtual void SetChildSpawner(const Engine::Owned<ProjectileManager>& manager) = 0;
    virtual void SetChildProjectileKey(const std::string& key) = 0;

protected:
    ~IChildProjectileSpawner() = default;
};

} // namespace Morvane::Template
