/*
 * Turns a line into one textured quad in the batcher: both ends go through the view first, then
 * half of each end's width is laid off to either side.
 */
#include "engine/render/Line.h"

#include "engine/render/Batcher.h"

#include <cmath>

namespace Engine {

void Line::Emit(Batcher& batcher) const
{
    const glm::vec2 start = batcher.View().Apply(_start), end = batcher.View().Apply(_end);
    const glm::vec2 along = end - start;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Coincident ends give no direction, and the division below would be by zero; nothing is
    // reserved for them.
    if (length <= 0)
        return;
    // Widths are in the layer's units; measure the view's scale across the line.
    const glm::vec2 across { -along.y / length, along.x / length };
    const glm::vec2 viewAcross = batcher.View().ApplyVector(across);
    const float viewScale = std::sqrt(viewAcross.x * viewAcross.x + viewAcross.y * viewAcross.y);
    // Half the width goes to each side: 8 wide under a uniform view scale of 2 offsets the corners
    // by 8.
    const glm::vec2 a = across * (_startWidth * 0.5f * viewScale), b = across * (_endWidth * 0.5f * viewScale);
    const SpriteFrame& frame = _frame ? *_frame : batcher.WhiteFrame();
    const auto span = batcher.Reserve(frame.texture.get(), ColorEffects {}, 1);
    const glm::vec2 positions[4] = { start - a, end - b, end + b, start + a };
    // Matched to the positions by index: u runs from start to end, v across the band.
    const glm::vec2 uvs[4] = { { frame.uvTopLeft.x, frame.uvBottomRight.y }, frame.uvBottomRight,
        { frame.uvBottomRight.x, frame.uvTopLeft.y }, frame.uvTopLeft };
    const Color* colors[4] = { &_startColor, &_endColor, &_endColor, &_startColor };
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = span.vertices[i];
        vertex.x = positions[i].x;
        vertex.y = positions[i].y;
        vertex.u = uvs[i].x;
        vertex.v = uvs[i].y;
        Batcher::PackColor(vertex.color, *colors[i], false);
        vertex.material = span.material;
    }
}

} // namespace Engine
