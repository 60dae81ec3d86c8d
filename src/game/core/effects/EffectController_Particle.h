#pragma once

#include "game/core/effects/EffectController_Base.h"

namespace Morvane::Template {

/// An effect that ends when its main particle emitter (the node with id "particle") has stopped.
class EffectController_Particle final : public EffectController_Base {
public:
    FIELDS(EffectController_Particle, _particle, _useVisibleSetting, _maxActiveCount)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize(const glm::vec3& position) override;
    void PlayEffect() override;

private:
    void HandleParticleFinish();

    Engine::Ref<Engine::ParticleEmitter> _particle;
};

} // namespace Morvane::Template
