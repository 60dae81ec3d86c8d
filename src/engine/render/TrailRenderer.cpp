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
    // The frame's moves are settled in one walk before the first trail reads its head, where each trail's read
    // would otherwise make its own node's world and its ancestors' one at a time; drawing would make them anyway.
    static int64_t settledFrame = -1;
    if (const int64_t frame = Time::FrameCount(); frame != settledFrame) {
        settledFrame = frame;
        Node::SettleMoves();
    }
    _trail.Update(Time::DeltaTime(), NodePoint(GetNode()));
}

} // namespace Engine
