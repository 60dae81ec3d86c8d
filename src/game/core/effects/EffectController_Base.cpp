/*
 * Takes a pooled effect through one use: Setup places and starts it, FinishEffect ends it now or
 * after a delay, and the end is announced on the effect channel for a listener to act on. As an
 * instance can be set up again, `_generation` numbers its uses, and a timer left from an earlier
 * use can tell that it is out of date. `_isFinishing` keeps a second delayed finish from starting
 * another timer.
 */
#include "game/core/effects/EffectController_Base.h"

#include "engine/base/Waits.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

void EffectController_Base::OnCreate()
{
    _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    _particles = GetComponentsInChildren<Engine::ParticleEmitter>(true);
}

void EffectController_Base::Setup(EEffectType type, const glm::vec3& position)
{
    _effectType = type;
    _isFinishing = false;
    // Raised before PlayEffect, which may start a timer that takes note of the number.
    ++_generation;
    GetNode().SetPosition(position);
    GetNode().SetLocalScale(glm::vec3(1));
    Initialize(position);
    PlayEffect();
}

void EffectController_Base::SetRotation(const glm::quat& rotation)
{
    GetNode().SetRotation(rotation);
}

void EffectController_Base::SetScale(const glm::vec3& scale)
{
    GetNode().SetLocalScale(scale);
}

void EffectController_Base::RaiseDestroy()
{
    if (_effectEventChannel)
        _effectEventChannel->DestroyEffect(Engine::Ref<IEffect>(this, this));
}

void EffectController_Base::FinishEffect(float delay)
{
    if (!GetNode().IsActiveInHierarchy())
        return;
    // Comes before the `_isFinishing` test, so an immediate finish goes through even while a
    // delayed one is waiting.
    if (delay <= 0) {
        _isFinishing = true;
        RaiseDestroy();
        return;
    }
    if (_isFinishing)
        return;
    _isFinishing = true;
    DelayDestroyEffectAsync(delay).Forget();
}

Engine::Task<> EffectController_Base::DelayDestroyEffectAsync(float delay)
{
    const int generation = _generation;
    // A cancelled wait means that the component is being destroyed, so no member may be touched
    // after it.
    if (!co_await Engine::Delay(delay, DestroyToken()).SuppressCancellation())
        co_return;
    // If the timer began in use 4 and the node is now in use 5, the numbers differ and the newer
    // use plays on.
    if (generation == _generation && _isFinishing && GetNode().IsActiveInHierarchy())
        RaiseDestroy();
}

void EffectController_Base::StopParticles()
{
    for (const Engine::Ref<Engine::ParticleEmitter>& particle : _particles)
        if (particle)
            particle->Stop(Engine::ParticleStop::EmittingAndClear, true);
}

void EffectController_Base::SetParent(const Engine::Ref<Engine::Node>& parent)
{
    GetNode().SetParent(parent, true);
}

void EffectController_Base::AttachTo(const Engine::Ref<Engine::Node>& parent, const glm::vec3& worldOffset)
{
    GetNode().SetParent(parent, true);
    if (parent)
        GetNode().SetPosition(parent->Position() + worldOffset);
}

} // namespace Morvane::Template
