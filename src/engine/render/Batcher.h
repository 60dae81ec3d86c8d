#pragma once

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

/// One vertex as the GPU reads it: position in canvas units, texture coordinates, premultiplied colour and its
/// material: which of its draw call's textures (or which layer of its array) it samples and the colour effect it is
/// drawn with (see Batcher::Reserve). The renderer's attribute layout depends on it: change both together.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t color[4];
    uint32_t material;
};
static_assert(sizeof(Vertex) == 24);

/// Per-drawable colour effects: a flash toward a colour and a glow. They travel with the vertices (through the
/// frame's effect table), so a flashing or glowing sprite draws in the same call as the plain ones around it. The
/// blend is clamped to 0..1 and the glow to 0..8.
struct ColorEffects {
    Color flashColor = Color::White();
    float flashBlend = 0;
    float glow = 0;
    bool IsNone() const { return flashBlend <= 0 && glow <= 0; }
    friend bool operator==(const ColorEffects&, const ColorEffects&) = default;
};

/// What the shader reads of one effect: the flash colour and blend, then the glow; two RGBA texels of the effect
/// table. Entry 0 is no effect.
struct EffectEntry {
    float flash[4];
    float glow[4];
};

/// How a piece of geometry is coloured by the GPU; each kind is one shader program, and a change of kind is a new
/// draw call. Sprites, lines, trails and particles are all `Sprite`.
enum class ShaderKind : uint8_t { Sprite, Mask };

/// What the mask shader needs of one DimMask (see there); the hole is in fractions of the canvas.
struct MaskParams {
    glm::vec2 center { 0.5f, 0.5f }, size { 2, 2 };
    float roundness = 0;
    Color fadeColor { 0, 0, 0, 0.7f };
};

/// One draw call's worth of quads, made while a frame is prepared; valid until the next frame begins. Every shape
/// is made of quads drawn with the renderer's fixed quad indices. A sprite call samples either the layers of one
/// texture array (the atlas's pages, through one sampler: the cheap case) or up to `MaxTextures` textures of their
/// own, each bound to the texture unit of its index; a vertex names its layer or its texture.
struct DrawCommand {
    static constexpr uint32_t MaxTextures = 8;

    ShaderKind shader;
    const TextureArray* pages; // null for a call of textures of their own
    uint32_t textures[MaxTextures];
    uint32_t textureCount;
    bool clipped;
    int scissor[4];
    uint32_t firstVertex; // a multiple of four
    uint32_t quadCount;
    uint32_t mask; // index into the frame's mask parameters
};

/// Collects the geometry of one frame into as few draw calls as the order allows. Handed to Drawable::Emit; its
/// pointers are valid only until the next Reserve.
class Batcher {
public:
    /// The current drawable's view: its space to canvas units.
    const Affine2& View() const { return _view; }
    const SpriteFrame& WhiteFrame() const { return *_white; }
    const SpriteFrame& DotFrame() const { return *_dot; }

    /// Room for `quadCount` quads of four vertices each (lower left, lower right, upper right, upper left) drawn
    /// with this texture; the two triangles of a quad are its corners 0 1 2 and 0 2 3. Write every vertex, its
    /// `material` with `material` (this texture and these effects).
    struct Span {
        Vertex* vertices;
        uint32_t material;
    };
    Span Reserve(const Texture* texture, const ColorEffects& effects, uint32_t quadCount)
    {
        // Most drawables of a frame draw with the texture of the one before them, into the same call: its part of
        // the material is the same then, and only the room is taken.
        const size_t count = size_t(quadCount) * 4;
        if (texture != _lastTexture || _commands.size() != _lastCalls || _clipped
            || _vertexCount + count > _vertices.size())
            return ReserveNew(texture, effects, quadCount);
        Vertex* vertices = _vertices.data() + _vertexCount;
        _vertexCount += count;
        _commands.back().quadCount += quadCount;
        return { vertices, _lastBits | (effects.IsNone() ? 0u : EffectFor(effects)) };
    }

    void Mask(const MaskParams& params);

    /// A colour's red, green, blue and alpha, worked on side by side.
    typedef float ColorLanes __attribute__((vector_size(16)));
    /// The colour as vertices carry it, premultiplied; an additive one has zero alpha, which adds to what is below
    /// with the same blend state. Each channel is clamped to 0..1, scaled to 255 and rounded, the four side by side.
    /// Inline: fades pack one a frame, trails and particles one a point.
    static void PackColor(uint8_t out[4], const Color& color, bool additive)
    {
        PackColor(out, ColorLanes { color.r, color.g, color.b, color.a }, additive);
    }
    static void PackColor(uint8_t out[4], ColorLanes color, bool additive)
    {
        typedef int32_t IntLanes __attribute__((vector_size(16)));
        typedef uint8_t ByteLanes __attribute__((vector_size(4)));
        const float alpha = color[3] < 0 ? 0 : (1 < color[3] ? 1 : color[3]);
        const ColorLanes premultiplied = color * ColorLanes { alpha, alpha, alpha, 1 };
        const ColorLanes zero {}, one { 1, 1, 1, 1 };
        ColorLanes clamped = premultiplied < zero ? zero : premultiplied;
        clamped = one < premultiplied ? one : clamped;
        ByteLanes bytes
            = __builtin_convertvector(__builtin_convertvector(clamped * 255.0f + 0.5f, IntLanes), ByteLanes);
        if (additive)
            bytes[3] = 0;
        std::memcpy(out, &bytes, 4);
    }
    /// The effect table's texture holds this many entries a row (the sprite shader knows it too).
    static constexpr size_t EffectsPerRow = 128;
    /// A material is, from the top bit down, the texture's index in its draw call, the layer of its array, and the
    /// effect's entry (the sprite shaders know it too).
    static constexpr uint32_t TextureShift = 29;
    static constexpr uint32_t LayerShift = 25;
    static_assert(DrawCommand::MaxTextures == 1u << (32 - TextureShift));
    static_assert(TextureArray::MaxLayers == 1u << (TextureShift - LayerShift));

private:
    friend class Renderer;
    void BeginFrame();
    void Open(ShaderKind shader, const TextureArray* pages = nullptr);
    /// The texture's part of a material: its index in the current call, or its layer when it is a page.
    uint32_t TextureBits(const Texture* texture);
    bool CallFits(const TextureArray* pages) const;
    uint32_t EffectFor(const ColorEffects& effects);
    void GrowVertices(size_t count);
    /// Reserve for a texture other than the last one's, a clip, another call or more room.
    Span ReserveNew(const Texture* texture, const ColorEffects& effects, uint32_t quadCount);

    // Storage that only grows; the counts say how much of it this frame uses, so no frame clears or zeroes it.
    std::vector<Vertex> _vertices;
    size_t _vertexCount = 0;
    std::vector<DrawCommand> _commands;
    std::vector<EffectEntry> _effects; // entry 0 is no effect
    size_t _effectCount = 1;
    ColorEffects _lastEffects; // those of the newest entry, which repeats often (a character's parts, an outline)
    // The texture of the last unclipped Reserve, its part of the material, and how many calls there were then: while
    // there are as many, the last call is still the one it drew into.
    const Texture* _lastTexture = nullptr;
    uint32_t _lastBits = 0;
    size_t _lastCalls = SIZE_MAX;
    std::vector<MaskParams> _masks;
    Affine2 _view;
    glm::vec2 _canvasSize { 1080, 1920 };
    bool _clipped = false;
    int _scissor[4] = { 0, 0, 0, 0 };
    const SpriteFrame* _white = nullptr;
    const SpriteFrame* _dot = nullptr;
};

} // namespace Engine
