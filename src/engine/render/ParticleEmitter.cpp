/*
 * Drives one ParticleSystem from a scene node. A setter keeps its value in a field and passes it
 * on at once, and OnEnable passes on what was set in the fields alone. Each update then places and
 * scales the system by the node before advancing it.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/NodePlacement.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Engine {

REGISTER_COMPONENT(ParticleEmitter);

ParticleEmitter::ParticleEmitter()
{
    _system.SetStoppedCallback([this] { OnStopped.Raise(); });
}

void ParticleEmitter::SetFamily(std::string name)
{
    const auto family = ParticleFamily::Find(name);
    if (!family) {
        Log::Error("Particles", "no particle family \"{}\"", name);
        return;
    }
    _family = std::move(name);
    _appliedFamily = _family;
    _system.SetFamily(*family);
}

void ParticleEmitter::SetFamily(const ParticleFamily& family)
{
    // Both names are set alike, so that OnEnable sees no difference and does not replace a custom
    // family by looking its name up.
    _family = family.name;
    _appliedFamily = _family;
    _system.SetFamily(family);
}

void ParticleEmitter::SetTint(const Color& tint)
{
    _tint = tint;
    _system.SetTint(tint);
}

void ParticleEmitter::SetScale(float scale)
{
    _scale = scale;
    _system.SetScale(scale);
}

void ParticleEmitter::SetLayer(int layer)
{
    _layer = layer;
    _system.SetLayer(layer);
}

void ParticleEmitter::SetOrder(int order)
{
    _order = order;
    _system.SetOrder(order);
}

template <typename Action> void ParticleEmitter::ForEach(bool withChildren, Action&& action)
{
    if (!withChildren) {
        action(*this);
        return;
    }
    for (const Ref<ParticleEmitter>& emitter : GetComponentsInChildren<ParticleEmitter>())
        action(*emitter);
}

void ParticleEmitter::Play(bool withChildren)
{
    ForEach(withChildren, [](ParticleEmitter& emitter) {
        // OnUpdate does not follow the node while the system is settled, so the old place may be
        // out of date.
        emitter._system.SetPosition(NodePoint(emitter.GetNode()));
        emitter._system.Play();
    });
}

void ParticleEmitter::Stop(ParticleStop how, bool withChildren)
{
    ForEach(withChildren, [how](ParticleEmitter& emitter) { emitter._system.Stop(how); });
}

void ParticleEmitter::Clear(bool withChildren)
{
    ForEach(withChildren, [](ParticleEmitter& emitter) { emitter._system.Clear(); });
}

void ParticleEmitter::OnEnable()
{
    // The applied name starts empty, so the first enable sets up the default "spark".
    if (_family != _appliedFamily)
        SetFamily(_family);
    _system.SetTint(_tint);
    _system.SetLayer(_layer);
    _system.SetOrder(_order);
    _system.SetPosition(NodePoint(GetNode()));
    if (Renderer* renderer = Renderer::Current())
        _system.Attach(*renderer);
    if (_playOnEnable) {
        // Play keeps live particles, so a fresh start has to clear them first.
        _system.Clear();
        _system.Play();
    }
}

void ParticleEmitter::OnDisable()
{
    _system.Stop(ParticleStop::EmittingAndClear);
    _system.Detach();
}

void ParticleEmitter::OnUpdate()
{
    // A finished effect draws nothing and spawns only after Play, which places it; its next update scales it.
    if (_system.IsSettled())
        return;
    const glm::vec3 scale = GetNode().LossyScale();
    // The sign is dropped so that a mirrored node gives no negative sizes: _scale 1.5 on a node
    // scaled -2 in x gives 3.
    _system.SetScale(_scale * std::abs(scale.x));
    _system.SetPosition(NodePoint(GetNode()));
    // Comes last: a setter called after it would make the system leave the shared pass and advance
    // at once.
    _system.UpdateInPass(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

} // namespace Engine
