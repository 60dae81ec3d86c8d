/*
 * Hands the component's fields to its Line on enable and ties that line to the current renderer
 * until disabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

REGISTER_COMPONENT(LineRenderer);

LineRenderer::LineRenderer() = default;

void LineRenderer::OnEnable()
{
    // Read only here, so a field changed later shows at the next enable.
    _line.SetWidth(_startWidth, _endWidth);
    _line.SetColors(_startColor, _endColor);
    _line.SetLayer(_layer);
    _line.SetOrder(_order);
    if (Renderer* renderer = Renderer::Current())
        _line.Attach(*renderer);
}

void LineRenderer::OnDisable()
{
    _line.Detach();
}

} // namespace Engine
