#include "engine/render/Batcher.h"

#include <algorithm>
#include <cstring>

namespace Engine {
void Batcher::BeginFrame()
{
    _vertexCount = 0;
    _commands.clear();
    _masks.clear();
    if (_effects.empty()) {
        _effects.resize(EffectsPerRow);
        _effects[0] = { { 1, 1, 1, 0 }, { 0, 0, 0, 0 } };
    }
    _effectCount = 1;
    _lastEffects = {};
    _lastCalls = SIZE_MAX;
    _view = {};
    _clipped = false;
}

void Batcher::Open(ShaderKind shader, const TextureArray* pages)
{
    DrawCommand command { shader, pages, {}, 0, _clipped, {}, uint32_t(_vertexCount), 0, 0 };
    std::memcpy(command.scissor, _scissor, sizeof _scissor);
    _commands.push_back(command);
}

bool Batcher::CallFits(const TextureArray* pages) const
{
    // A change of clip (or a mask between) starts another draw call, and so does a change between the pages of an
    // array and textures of their own: pages drawn through one sampler cost the software rasteriser far less than
    // a choice among several.
    if (_commands.empty())
        return false;
    const DrawCommand& last = _commands.back();
    return last.shader == ShaderKind::Sprite && last.pages == pages && last.clipped == _clipped
        && (!_clipped || std::memcmp(last.scissor, _scissor, sizeof _scissor) == 0);
}

uint32_t Batcher::TextureBits(const Texture* texture)
{
    const TextureArray* pages = texture ? texture->Array() : nullptr;
    if (!CallFits(pages))
        Open(ShaderKind::Sprite, pages);
    if (pages)
        return texture->LayerIndex() << LayerShift;
    // Textures taking turns in the draw order share a call, up to those one call samples.
    const uint32_t id = texture ? texture->Id() : 0;
    DrawCommand* command = &_commands.back();
    for (uint32_t slot = 0; slot < command->textureCount; ++slot) {
        if (command->textures[slot] == id)
            return slot << TextureShift;
    }
    if (command->textureCount == DrawCommand::MaxTextures) {
        Open(ShaderKind::Sprite);
        command = &_commands.back();
    }
    command->textures[command->textureCount] = id;
    return command->textureCount++ << TextureShift;
}

uint32_t Batcher::EffectFor(const ColorEffects& effects)
{
    if (effects.IsNone())
        return 0;
    if (_effectCount > 1 && effects == _lastEffects)
        return uint32_t(_effectCount - 1);
    if (_effectCount == _effects.size())
        _effects.resize(_effects.size() * 2); // whole rows of the table
    _effects[_effectCount] = { { effects.flashColor.r, effects.flashColor.g, effects.flashColor.b,
                                   std::clamp(effects.flashBlend, 0.0f, 1.0f) },
        { std::clamp(effects.glow, 0.0f, 8.0f), 0, 0, 0 } };
    _lastEffects = effects;
    return uint32_t(_effectCount++);
}

void Batcher::GrowVertices(size_t count)
{
    if (_vertexCount + count > _vertices.size())
        _vertices.resize(std::max(_vertices.size() * 2, _vertexCount + count));
}

Batcher::Span Batcher::ReserveNew(const Texture* texture, const ColorEffects& effects, uint32_t quadCount)
{
    const uint32_t textureBits = TextureBits(texture);
    // A clipped call is never taken again without its scissor compared, so only an unclipped one is remembered.
    _lastTexture = texture;
    _lastBits = textureBits;
    _lastCalls = _clipped ? SIZE_MAX : _commands.size();
    GrowVertices(size_t(quadCount) * 4);
    Vertex* vertices = _vertices.data() + _vertexCount;
    _vertexCount += size_t(quadCount) * 4;
    _commands.back().quadCount += quadCount;
    return { vertices, textureBits | EffectFor(effects) };
}

void Batcher::Mask(const MaskParams& params)
{
    Open(ShaderKind::Mask);
    GrowVertices(4);
    Vertex* vertices = _vertices.data() + _vertexCount;
    _vertexCount += 4;
    _commands.back().quadCount = 1;
    _commands.back().mask = uint32_t(_masks.size());
    _masks.push_back(params);
    // The mask shader works from the fragment's place on screen; the quad only has to cover the canvas.
    const glm::vec2 corners[4] = { { 0, 0 }, { _canvasSize.x, 0 }, _canvasSize, { 0, _canvasSize.y } };
    for (int i = 0; i < 4; ++i)
        vertices[i] = { corners[i].x, corners[i].y, 0, 0, { 0, 0, 0, 0 }, 0 };
}

} // namespace Engine
