#include "game/core/effects/EffectController_Particle.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EffectController_Particle);

// The emitter raises its own stop event once per play, so it is the alive check itself.
void EffectController_Particle::OnCreate()
{
    EffectController_Base::OnCreate();
}

void EffectController_Particle::OnEnable()
{
    if (_particle)
        _particle->OnStopped.Subscribe(this, &EffectController_Particle::HandleParticleFinish);
}

void EffectController_Particle::OnDisable()
{
    if (_particle)
        _particle->OnStopped.Unsubscribe(this, &EffectController_Particle::HandleParticleFinish);
}

void EffectController_Particle::Initialize(const glm::vec3&)
{
}

void EffectController_Particle::PlayEffect()
{
    if (!_particle)
        return;
    _particle->Clear(true);
    _particle->Play(true);
}

void EffectController_Particle::HandleParticleFinish()
{
    FinishEffect(0);
}

} // namespace Morvane::Template
