#include "engine/render/TrailRenderer.h"

#include "engine/base/Time.h"
#include "engine/render/NodePlacement.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Engine {

REGISTER_COMPONENT(TrailRenderer);

TrailRenderer::TrailRenderer() = default;

void TrailRenderer::SetEmitting(bool emitting)
{
    _emitting = emitting;
    _trail.SetEmitting(emitting);
}

void TrailRenderer::OnEnable()
{
    _trail.SetTime(_time);
    _trail.SetWidth(_headWidth, _tailWidth);
    _trail.SetColors(_headColor, _tailColor);
    _trail.SetAdditive(_additive);
    _trail.SetEmitting(_emitting);
    _trail.SetLayer(_layer);
    _trail.SetOrder(_order);
    if (Renderer* renderer = Renderer::Current())
        _trail.Attach(*renderer);
}

void TrailRenderer::OnDisable()
{
    _trail.Detach();
}

void TrailRenderer::OnLateUpdate()
{
    _trail.Update(Time::DeltaTime(), NodePoint(GetNode()));
}

} // namespace Engine
