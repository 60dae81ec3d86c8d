#pragma once

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

/// One vertex as the GPU reads it: position in canvas units, texture coordinates and premultiplied colour. The
/// renderer's attribute layout depends on it: change both together.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t color[4];
};
static_assert(sizeof(Vertex) == 20);

/// Per-drawable colour effects: a flash toward a colour and a glow. Zero costs nothing; anything else draws with the
/// effect shader, one draw call for each different value, so a flashing sprite breaks a batch of plain ones. The
/// blend is clamped to 0..1 and the glow to 0..8.
struct ColorEffects {
    Color flashColor = Color::White();
    float flashBlend = 0;
    float glow = 0;
    bool IsNone() const { return flashBlend <= 0 && glow <= 0; }
    friend bool operator==(const ColorEffects&, const ColorEffects&) = default;
};

/// How a piece of geometry is coloured by the GPU; each kind is one shader program, and a change of kind is a new
/// draw call.
enum class ShaderKind : uint8_t { Plain, Effect, Mask };

/// What the mask shader needs of one DimMask (see there); the hole is in fractions of the canvas.
struct MaskParams {
    glm::vec2 center { 0.5f, 0.5f }, size { 2, 2 };
    float roundness = 0;
    Color fadeColor { 0, 0, 0, 0.7f };
};

/// One draw call's worth of geometry, made while a frame is prepared; valid until the next frame begins.
struct DrawCommand {
    ShaderKind shader;
    uint32_t texture;
    bool clipped;
    int scissor[4];
    /// Quads use the renderer's fixed quad indices from their first vertex (a multiple of four), not the frame's.
    bool quads;
    uint32_t first; // the first index, or for quads the first vertex
    uint32_t indexCount;
    uint32_t mask; // index into the frame's mask parameters
    ColorEffects effects; // for the effect shader
};

/// Collects the geometry of one frame into as few draw calls as the order allows. Handed to Drawable::Emit; its
/// pointers are valid only until the next Reserve.
class Batcher {
public:
    /// The current drawable's view: its space to canvas units.
    const Affine2& View() const { return _view; }
    const SpriteFrame& WhiteFrame() const { return *_white; }
    const SpriteFrame& DotFrame() const { return *_dot; }
    glm::vec2 CanvasSize() const { return _canvasSize; }

    /// Room for `vertexCount` vertices and `indexCount` indices drawn with this texture and these effects. Write
    /// every slot; an index is `base` plus the vertex's place in `vertices`.
    struct Span {
        Vertex* vertices;
        uint32_t* indices;
        uint32_t base;
    };
    Span Reserve(const Texture* texture, const ColorEffects& effects, uint32_t vertexCount, uint32_t indexCount);
    /// Room for `quadCount` quads of four vertices each (lower left, lower right, upper right, upper left), drawn
    /// with the renderer's fixed quad indices; `indices` is null.
    Span ReserveQuads(const Texture* texture, const ColorEffects& effects, uint32_t quadCount);

    /// A quad of four corners in canvas units (lower left, lower right, upper right, upper left) with the matching
    /// texture coordinates.
    void Quad(const Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color,
        const ColorEffects& effects, bool additive = false);
    void Mask(const MaskParams& params);

    static void PackColor(uint8_t out[4], const Color& color, bool additive);

private:
    friend class Renderer;
    void BeginFrame();
    void Open(const Texture* texture, ShaderKind shader, bool quads, const ColorEffects& effects);
    void GrowVertices(size_t count);

    // Storage that only grows; the counts say how much of it this frame uses, so no frame clears or zeroes it.
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    size_t _vertexCount = 0, _indexCount = 0;
    std::vector<DrawCommand> _commands;
    std::vector<MaskParams> _masks;
    Affine2 _view;
    glm::vec2 _canvasSize { 1080, 1920 };
    bool _clipped = false;
    int _scissor[4] = { 0, 0, 0, 0 };
    const SpriteFrame* _white = nullptr;
    const SpriteFrame* _dot = nullptr;
};

} // namespace Engine
