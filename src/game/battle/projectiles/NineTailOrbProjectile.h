#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <vector>

namespace Morvane::Template {

/// Shows the visual of the element that travels in its id's extra value, so every client shows the same one.
class NineTailOrbProjectile final : public ProjectileController {
public:
    FIELDS(NineTailOrbProjectile, _elementVisuals)

    /// An index outside the list shows the first visual.
    void ApplyElementVisual(int elementIndex);

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;

private:
    std::vector<Engine::Ref<Engine::Node>> _elementVisuals;
};

} // namespace Morvane::Template
