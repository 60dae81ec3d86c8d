#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/projectiles/ITrailResettable.h"

namespace Engine {
class TrailRenderer;
}

namespace Morvane::Template {

/// The trail of a projectile on a child node: switched on clean at every setup, off and clean at completion.
class ProjectileTrail final : public Engine::Component, public ITrailResettable {
public:
    FIELDS(ProjectileTrail)

    void ActivateAndReset() override;
    void DeactivateAndReset() override;

private:
    Engine::Ref<Engine::TrailRenderer> Trail();

    Engine::Ref<Engine::TrailRenderer> _trail;
};

} // namespace Morvane::Template
