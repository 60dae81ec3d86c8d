/*
 * Turns the mask's own properties into one mask request to the batcher per emit, with a default
 * for each property that is not set.
 */
#include "engine/render/DimMask.h"

#include "engine/render/Batcher.h"

namespace Engine {

void DimMask::Emit(Batcher& batcher) const
{
    MaskParams params;
    const glm::vec4 center = _properties.GetVector(ShaderProperties::Center(), { 0.5f, 0.5f, 0, 0 });
    const glm::vec4 size = _properties.GetVector(ShaderProperties::Size(), { 2, 2, 0, 0 });
    params.center = { center.x, center.y };
    params.size = { size.x, size.y };
    params.roundness = _properties.GetFloat(ShaderProperties::Roundness(), 0);
    params.fadeColor = _properties.GetColor(ShaderProperties::FadeColor(), params.fadeColor);
    // A fully transparent fade would dim nothing, so no mask is sent.
    if (params.fadeColor.a <= 0)
        return;
    batcher.Mask(params);
}

} // namespace Engine
