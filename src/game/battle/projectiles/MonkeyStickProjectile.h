#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// The monkey's thrown staff: it flips to face the way it flies and wears the golden look once its owner has
/// transformed.
class MonkeyStickProjectile final : public ProjectileController {
public:
    FIELDS(MonkeyStickProjectile, _visualRoot, _baseVisualObject, _transformedVisualObject)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;

private:
    void ApplyTransformVisual(const DamageInfo& damageInfo);

    Engine::Ref<Engine::Node> _visualRoot; // scaled for facing; the projectile itself when unset
    Engine::Ref<Engine::Node> _baseVisualObject;
    Engine::Ref<Engine::Node> _transformedVisualObject;
    glm::vec3 _visualBaseScale { 0.0f };
};

} // namespace Morvane::Template
