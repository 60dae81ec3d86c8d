#include "engine/render/Batcher.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

uint8_t ToByte(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void Batcher::BeginFrame()
{
    _vertexCount = 0;
    _indexCount = 0;
    _commands.clear();
    _masks.clear();
    _view = {};
    _clipped = false;
}

void Batcher::PackColor(uint8_t out[4], const Color& color, bool additive)
{
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    out[0] = ToByte(color.r * alpha);
    out[1] = ToByte(color.g * alpha);
    out[2] = ToByte(color.b * alpha);
    // Premultiplied colour with zero alpha adds to what is below, with the same blend state.
    out[3] = additive ? 0 : ToByte(alpha);
}

void Batcher::Open(const Texture* texture, ShaderKind shader, bool quads, const ColorEffects& effects)
{
    const uint32_t textureId = texture ? texture->Id() : 0;
    const bool fresh = _commands.empty() || shader == ShaderKind::Mask || _commands.back().shader != shader
        || (shader == ShaderKind::Effect && !(_commands.back().effects == effects))
        || _commands.back().texture != textureId || _commands.back().quads != quads
        || _commands.back().clipped != _clipped
        || (_clipped && std::memcmp(_commands.back().scissor, _scissor, sizeof _scissor) != 0);
    if (!fresh)
        return;
    if (quads)
        _vertexCount = (_vertexCount + 3) / 4 * 4;
    DrawCommand command { shader, textureId, _clipped, {}, quads, uint32_t(quads ? _vertexCount : _indexCount), 0, 0,
        effects };
    std::memcpy(command.scissor, _scissor, sizeof _scissor);
    _commands.push_back(command);
}

void Batcher::GrowVertices(size_t count)
{
    if (_vertexCount + count > _vertices.size())
        _vertices.resize(std::max(_vertices.size() * 2, _vertexCount + count + 3));
}

Batcher::Span Batcher::ReserveQuads(const Texture* texture, const ColorEffects& effects, uint32_t quadCount)
{
    Open(texture, effects.IsNone() ? ShaderKind::Plain : ShaderKind::Effect, true, effects);
    GrowVertices(size_t(quadCount) * 4);
    const auto base = uint32_t(_vertexCount);
    _vertexCount += size_t(quadCount) * 4;
    _commands.back().indexCount += quadCount * 6;
    return { _vertices.data() + base, nullptr, base };
}

Batcher::Span Batcher::Reserve(
    const Texture* texture, const ColorEffects& effects, uint32_t vertexCount, uint32_t indexCount)
{
    Open(texture, effects.IsNone() ? ShaderKind::Plain : ShaderKind::Effect, false, effects);
    const auto base = uint32_t(_vertexCount);
    const auto firstIndex = _indexCount;
    GrowVertices(vertexCount);
    if (_indexCount + indexCount > _indices.size())
        _indices.resize(std::max(_indices.size() * 2, _indexCount + indexCount));
    _vertexCount += vertexCount;
    _indexCount += indexCount;
    _commands.back().indexCount += indexCount;
    return { _vertices.data() + base, _indices.data() + firstIndex, base };
}

void Batcher::Quad(const Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color,
    const ColorEffects& effects, bool additive)
{
    const Span span = ReserveQuads(texture, effects, 1);
    uint8_t packed[4];
    PackColor(packed, color, additive);
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = span.vertices[i];
        vertex.x = corners[i].x;
        vertex.y = corners[i].y;
        vertex.u = uvs[i].x;
        vertex.v = uvs[i].y;
        std::memcpy(vertex.color, packed, 4);
    }
}

void Batcher::Mask(const MaskParams& params)
{
    Open(nullptr, ShaderKind::Mask, true, {});
    GrowVertices(4);
    const auto base = _vertexCount;
    _vertexCount += 4;
    _commands.back().indexCount += 6;
    _commands.back().mask = uint32_t(_masks.size());
    _masks.push_back(params);
    Vertex* vertices = _vertices.data() + base;
    // The mask shader works from the fragment's place on screen; the quad only has to cover the canvas.
    const glm::vec2 corners[4] = { { 0, 0 }, { _canvasSize.x, 0 }, _canvasSize, { 0, _canvasSize.y } };
    for (int i = 0; i < 4; ++i)
        vertices[i] = { corners[i].x, corners[i].y, 0, 0, { 0, 0, 0, 0 } };
}

} // namespace Engine
