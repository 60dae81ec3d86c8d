#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <glm/gtc/quaternion.hpp>

namespace Morvane::Template {

/// Stays where it was spawned and swings once: every enemy inside is hit at once, then it completes a frame later.
class TailSwingProjectile final : public ProjectileController {
public:
    FIELDS(TailSwingProjectile, _swingEffectType, _swingSoundType)

    void Swing();

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }

private:
    Engine::Task<> CompleteNextFrameAsync(int32_t generation);

    EEffectType _swingEffectType = EEffectType::None;
    ESoundType _swingSoundType = ESoundType::None;
    glm::quat _pendingEffectRotation { 1.0f, 0.0f, 0.0f, 0.0f };
};

} // namespace Morvane::Template
