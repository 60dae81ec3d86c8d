#include "engine/render/Renderer.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/base/Rounding.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/GlThread.h"
#include "engine/render/NodePlacement.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureArray.h"
#include "engine/render/TextureSampling.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

namespace Engine {
namespace {

/// A software rasteriser keeps a copy of the GL state of every draw call (some tens of kilobytes each) until the
/// frame it belongs to is drawn. Handing it the frame in parts of this many calls lets it draw a part and free it
/// while the next is recorded, in place of holding a whole frame of a crowded battle at once.
constexpr size_t CommandsPerFlush = 32;

/// How many drawables the pass asks memory for at a time, and how many bytes from a drawable's start the drawing of
/// one that is not a sprite asks for first (its keys and what it draws from): a particle system's drawing reads its
/// family's sizes and colours, its count and its tint, which lie up to some 320 bytes in.
constexpr size_t AskGroup = 8, DrawnBytes = 320;

/// A sprite call's textures sit on the units of their index (a call of pages: the array on the first), the effect
/// table on the unit after them.
constexpr GLint EffectUnit = GLint(DrawCommand::MaxTextures);
constexpr std::array<GLint, DrawCommand::MaxTextures> TextureUnits { 0, 1, 2, 3, 4, 5, 6, 7 };
static_assert(DrawCommand::MaxTextures == 8 && Batcher::TextureShift == 29 && Batcher::LayerShift == 25
        && TextureArray::MaxLayers == 16,
    "the sprite shaders know them");

// Each vertex names the texture of its draw call it samples (the top three bits of its material), or the layer of
// its call's array (the next four), and its entry of the effect table (the rest): two texels per entry, 128 entries
// a row.
const char* const SpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aMaterial;
uniform vec2 uCanvasScale;
uniform highp sampler2D uEffects;
out vec2 vUv;
out vec4 vColor;
flat out uint vTexture;
flat out float vLayer;
flat out vec4 vFlash;
flat out float vGlow;
void main()
{
    gl_Position = vec4(aPosition * uCanvasScale - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vTexture = aMaterial >> 29u;
    vLayer = float((aMaterial >> 25u) & 15u);
    uint effect = aMaterial & 0x1ffffffu;
    ivec2 entry = ivec2(int(effect % 128u) * 2, int(effect / 128u));
    vFlash = texelFetch(uEffects, entry, 0);
    vGlow = texelFetch(uEffects, entry + ivec2(1, 0), 0).x;
}
)";

// The three ways a sprite call samples, each a program of its own: the pages of an array through one sampler, one
// texture of its own, or one of several, picked by a switch (a sampler array takes constant indexes only), which
// costs a software rasteriser dearly and so is left to calls that need it. Textures have no mipmaps, so level 0 is
// what an implicit level would read, and a level given needs no derivatives, which neighbours of another texture
// would spoil.
const char* const SamplePages = R"(
uniform mediump sampler2DArray uPages;
vec4 Sample()
{
    return textureLod(uPages, vec3(vUv, vLayer), 0.0);
}
)";

const char* const SampleOne = R"(
uniform sampler2D uTextures[8];
vec4 Sample()
{
    return textureLod(uTextures[0], vUv, 0.0);
}
)";

const char* const SampleAmong = R"(
uniform sampler2D uTextures[8];
vec4 Sample()
{
    switch (vTexture) {
    case 0u: return textureLod(uTextures[0], vUv, 0.0);
    case 1u: return textureLod(uTextures[1], vUv, 0.0);
    case 2u: return textureLod(uTextures[2], vUv, 0.0);
    case 3u: return textureLod(uTextures[3], vUv, 0.0);
    case 4u: return textureLod(uTextures[4], vUv, 0.0);
    case 5u: return textureLod(uTextures[5], vUv, 0.0);
    case 6u: return textureLod(uTextures[6], vUv, 0.0);
    default: return textureLod(uTextures[7], vUv, 0.0);
    }
}
)";

// Without an effect (blend and glow zero) the flash and glow leave the colour as it is.
std::string SpriteFragment(const char* sample)
{
    return std::string(R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in uint vTexture;
flat in float vLayer;
flat in vec4 vFlash;
flat in float vGlow;
out vec4 fragColor;
)") + sample
        + R"(
void main()
{
    vec4 c = Sample() * vColor;
    c.rgb = mix(c.rgb, vFlash.rgb * c.a, vFlash.a);
    c.rgb += c.a * 0.15 * vGlow;
    fragColor = c;
}
)";
}

const char* const MaskVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec2 uCanvasScale;
void main()
{
    gl_Position = vec4(aPosition * uCanvasScale - 1.0, 0.0, 1.0);
}
)";

const char* const MaskFragment = R"(#version 300 es
precision highp float;
uniform vec4 uViewport;
uniform vec2 uCenter;
uniform vec2 uSize;
uniform float uRoundness;
uniform vec4 uFade;
out vec4 fragColor;
void main()
{
    vec2 p = gl_FragCoord.xy - uViewport.xy;
    vec2 half_ = 0.5 * uSize * uViewport.zw;
    float outside = 1.0;
    if (half_.x > 0.0 && half_.y > 0.0) {
        float radius = clamp(uRoundness, 0.0, 1.0) * min(half_.x, half_.y);
        vec2 q = abs(p - uCenter * uViewport.zw) - (half_ - radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        outside = clamp(d + 0.5, 0.0, 1.0);
    }
    fragColor = uFade * outside;
}
)";

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

/// The programs of the renderer; a draw call's shader kind and textures pick one.
enum class ProgramKind { SpritePages, SpriteOne, SpriteAmong, Mask, Count };

ProgramKind ProgramFor(const DrawCommand& command)
{
    if (command.shader == ShaderKind::Mask)
        return ProgramKind::Mask;
    if (command.pages)
        return ProgramKind::SpritePages;
    return command.textureCount == 1 ? ProgramKind::SpriteOne : ProgramKind::SpriteAmong;
}

struct Program {
    GLuint id = 0;
    GLint canvasScale = -1, textures = -1, pages = -1, viewport = -1, center = -1, size = -1, roundness = -1,
          fade = -1;
    GLint effects = -1;

    void Build(const char* vertex, const std::string& fragment)
    {
        const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
        id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            throw std::runtime_error(std::string("shader program does not link: ") + log);
        }
        canvasScale = glGetUniformLocation(id, "uCanvasScale");
        textures = glGetUniformLocation(id, "uTextures");
        pages = glGetUniformLocation(id, "uPages");
        viewport = glGetUniformLocation(id, "uViewport");
        center = glGetUniformLocation(id, "uCenter");
        size = glGetUniformLocation(id, "uSize");
        roundness = glGetUniformLocation(id, "uRoundness");
        fade = glGetUniformLocation(id, "uFade");
        effects = glGetUniformLocation(id, "uEffects");
    }
};

std::shared_ptr<SpriteFrame> MakeDot()
{
    constexpr int Size = 32;
    std::vector<uint8_t> pixels(Size * Size * 4);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = (float(x) + 0.5f) / Size * 2 - 1, dy = (float(y) + 0.5f) / Size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float edge = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
            const auto alpha = uint8_t(std::clamp(edge * (1.0f - 0.35f * r * r), 0.0f, 1.0f) * 255.0f + 0.5f);
            uint8_t* p = &pixels[size_t(y * Size + x) * 4];
            p[0] = p[1] = p[2] = p[3] = alpha;
        }
    }
    auto frame = DynamicAtlas::MakeFrame(Image { Size, Size, std::move(pixels) }, 1, "dot");
    frame->size = { 16, 16 };
    return frame;
}

/// A white block in the shared atlas, so that plain quads, lines and trails batch with text and art. The frame
/// covers only its middle: smooth sampling at the frame's edges still reads white, never the padding around it.
std::shared_ptr<SpriteFrame> MakeWhite()
{
    constexpr int Size = 8, Inset = 2;
    auto frame = DynamicAtlas::MakeFrame(Image { Size, Size, std::vector<uint8_t>(Size * Size * 4, 255) }, 1, "white");
    const glm::vec2 texel = (frame->uvBottomRight - frame->uvTopLeft) / float(Size);
    frame->uvTopLeft += texel * float(Inset);
    frame->uvBottomRight -= texel * float(Inset);
    frame->size = { 1, 1 };
    return frame;
}

Renderer* g_current = nullptr;

} // namespace

Renderer* Renderer::Current()
{
    return g_current;
}

/// What the GL thread owns: the programs and buffers, and a copy of the frame it is to draw.
struct Renderer::Gpu {
    /// The frame Draw handed over: what Prepare made, read where it lies. The next Prepare waits until it was drawn.
    struct Frame {
        ScreenLayout layout;
        Color barColor, clearColor;
        std::span<const Vertex> vertices;
        std::span<const DrawCommand> commands;
        std::vector<uint32_t> pageNames; // each command's array's GL name at Draw, 0 without
        std::span<const EffectEntry> effects; // whole rows
        std::span<const MaskParams> masks;
    };

    Program programs[size_t(ProgramKind::Count)];
    GLuint vao = 0, vertexBuffer = 0, quadIndexBuffer = 0, effectTexture = 0;
    size_t vertexCapacity = 0, quadCapacity = 0, effectRows = 0;
    std::vector<uint32_t> quadIndices; // 0 1 2 0 2 3 for every four vertices, made when more quads are needed
    uint64_t context = 0;
    Frame frame;
    uint64_t drawn = 0; // the GL thread's ticket of the last frame's draw
    struct DrawJob final : GlThread::Job {
        Gpu* gpu = nullptr;
        void Run() override { gpu->DrawFrame(); }
    } drawJob;

    void Build();
    void DrawFrame();

    ~Gpu()
    {
        if (context != GlContextGeneration())
            return;
        for (auto& program : programs)
            glDeleteProgram(program.id);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &quadIndexBuffer);
        glDeleteTextures(1, &effectTexture);
        glDeleteVertexArrays(1, &vao);
    }
};

Renderer::Renderer(Window& window)
    : _window(window)
    , _list(std::make_shared<DrawList>())
    , _gpu(std::make_unique<Gpu>())
{
    _gpu->context = GlContextGeneration();
    _gpu->drawJob.gpu = _gpu.get();
    window.Gl().Call([gpu = _gpu.get()] { gpu->Build(); });

    _white = MakeWhite();
    _dot = MakeDot();
    _batcher._white = _white.get();
    _batcher._dot = _dot.get();
    g_current = this;
}

void Renderer::Gpu::Build()
{
    programs[int(ProgramKind::SpritePages)].Build(SpriteVertex, SpriteFragment(SamplePages));
    programs[int(ProgramKind::SpriteOne)].Build(SpriteVertex, SpriteFragment(SampleOne));
    programs[int(ProgramKind::SpriteAmong)].Build(SpriteVertex, SpriteFragment(SampleAmong));
    programs[int(ProgramKind::Mask)].Build(MaskVertex, MaskFragment);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &quadIndexBuffer);
    glGenTextures(1, &effectTexture);
    glBindTexture(GL_TEXTURE_2D, effectTexture);
    SetTextureSampling(GL_TEXTURE_2D, TextureFilter::Nearest, TextureWrap::Clamp);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, stride, reinterpret_cast<void*>(offsetof(Vertex, material)));
    glBindVertexArray(0);
}

Renderer::~Renderer()
{
    if (g_current == this)
        g_current = nullptr;
    // The programs and buffers go on the GL thread, once the frame handed to it, which it reads here, was drawn.
    if (_gpu->context == GlContextGeneration()) {
        _window.Gl().Wait(_gpu->drawn);
        _window.Gl().Post([gpu = std::move(_gpu)]() mutable { gpu.reset(); });
    }
}

void Renderer::SetLayerView(int layer, const Affine2& view)
{
    for (auto& [key, value] : _views) {
        if (key == layer) {
            value = view;
            return;
        }
    }
    _views.emplace_back(layer, view);
}

const Affine2& Renderer::ViewFor(int layer) const
{
    for (const auto& [key, value] : _views) {
        if (key == layer)
            return value;
    }
    return _defaultView;
}

void Renderer::Prepare()
{
    // The GL thread reads the frame Draw handed it where Prepare wrote it: it must be drawn before it is written again
    // (Present waits for it, so this finds it done).
    _window.Gl().Wait(_gpu->drawn);
    // Every drawn node's world is read below: the moved ones are made in one walk down the hierarchy first.
    Node::SettleMoves();
    _window.Refresh();
    const ScreenLayout& layout = _window.Layout();
    // Art follows the window's scale, so it stays sharp after a resize.
    if (SpriteAtlas* atlas = SpriteAtlas::Current(); atlas && atlas->Scale() != layout.scale)
        atlas->SetScale(layout.scale);
    _batcher.BeginFrame();
    _batcher._canvasSize = layout.canvasSize;
    _stats = {};
    int lastLayer = 0;
    uint32_t drawables = 0;
    const Affine2* view = &ViewFor(0);
    _batcher._view = *view;
    const std::vector<uint32_t>& order = _list->SortedSlots();
    const DrawList& list = *_list;
    // The walk reads each drawable's line in the list, which lie side by side; a plain sprite, the most of them, is
    // drawn from its line alone, with its node's world and its frame. The rest of what the others draw from is apart
    // in the list, and the drawables that are not sprites are reached for, which lie all over memory, each most often
    // on a page that nothing else of the frame touched: the first touch of one waits for its page's address to be
    // looked up before its lines can come. So the walk asks memory ahead, a group at a time, so that the lookups of a
    // group overlap: for the lines three groups ahead, for the rest two ahead, and one ahead for the drawables, the
    // nodes and what they draw from, once the line or the rest that names them is in.
    // Drawing attaches and detaches nothing, so the order and the copies stay where they are: they are read through
    // pointers held here, which the compiler would otherwise load again after each drawable's drawing.
    const uint32_t* const slots = order.data();
    const DrawList::Drawn* const lines = list.DrawnLines();
    const DrawList::DrawnRest* const rests = list.DrawnRests();
    const auto drawnAt = [&](size_t i) -> const DrawList::Drawn& { return lines[slots[i]]; };
    const auto restAt = [&](size_t i) -> const DrawList::DrawnRest& { return rests[slots[i]]; };
    const size_t count = order.size();
    const auto askForLine = [&](size_t i) __attribute__((always_inline)) { __builtin_prefetch(&drawnAt(i)); };
    const auto askForRest = [&](size_t i) __attribute__((always_inline)) {
        const DrawList::Drawn& drawn = drawnAt(i);
        if (drawn.plain && !drawn.clipped)
            return;
        const char* rest = reinterpret_cast<const char*>(&restAt(i));
        __builtin_prefetch(rest);
        if (drawn.hasLook) {
            // The whole look, for its effects, slices, fill or outline.
            for (size_t line = 64; line < sizeof(DrawList::DrawnRest); line += 64)
                __builtin_prefetch(rest + line);
        }
    };
    // The drawable, when it is not a look, and the node and what it draws from: both named by the line or the rest.
    const auto askForDrawing = [&](size_t i) __attribute__((always_inline)) {
        const DrawList::Drawn& drawn = drawnAt(i);
        const char* drawsFrom;
        if (drawn.hasLook) {
            drawsFrom = reinterpret_cast<const char*>(drawn.shape.frame);
        } else {
            const char* ahead = reinterpret_cast<const char*>(restAt(i).drawable);
            for (size_t line = 0; line < DrawnBytes; line += 64)
                __builtin_prefetch(ahead + line);
            __builtin_prefetch(ahead + DrawnBytes - 1);
            drawsFrom = static_cast<const char*>(restAt(i).drawable->_drawsFrom);
        }
        if (const Node* node = drawn.placedBy)
            node->AskForWorld();
        if (drawsFrom) {
            __builtin_prefetch(drawsFrom);
            __builtin_prefetch(drawsFrom + 64);
        }
    };
    // One pass for the group starting at `from`: the lines three groups ahead, the rest two ahead, the drawing one
    // ahead. Only the last groups look whether those are there.
    const auto askAhead = [&](size_t from, auto bounded) {
        for (size_t i = from; i < from + AskGroup; ++i) {
            if (!bounded || i + 3 * AskGroup < count)
                askForLine(i + 3 * AskGroup);
            if (!bounded || i + 2 * AskGroup < count)
                askForRest(i + 2 * AskGroup);
            if (!bounded || i + AskGroup < count)
                askForDrawing(i + AskGroup);
        }
    };
    for (size_t i = 0; i < std::min(3 * AskGroup, count); ++i)
        askForLine(i);
    for (size_t i = 0; i < std::min(2 * AskGroup, count); ++i)
        askForRest(i);
    for (size_t i = 0; i < std::min(AskGroup, count); ++i)
        askForDrawing(i);
    for (size_t group = 0; group < count; group += AskGroup) {
        if (group + 4 * AskGroup <= count)
            askAhead(group, std::false_type {});
        else
            askAhead(group, std::true_type {});
        const size_t groupEnd = std::min(group + AskGroup, count);
        for (size_t i = group; i < groupEnd; ++i) {
            const DrawList::Drawn& drawn = drawnAt(i);
            if (!drawn.visible)
                continue;
            if (drawn.layer != lastLayer) {
                lastLayer = drawn.layer;
                view = &ViewFor(lastLayer);
                _batcher._view = *view;
            }
            if (drawn.clipped) {
                const Rect pixels = layout.CanvasToPixels(*restAt(i).clip);
                if (pixels.IsEmpty())
                    continue;
                _batcher._clipped = true;
                _batcher._scissor[0] = RoundHalfAwayToInt(pixels.x);
                _batcher._scissor[1] = RoundHalfAwayToInt(pixels.y);
                _batcher._scissor[2] = RoundHalfAwayToInt(pixels.width);
                _batcher._scissor[3] = RoundHalfAwayToInt(pixels.height);
            } else {
                _batcher._clipped = false;
            }
            if (drawn.hasLook) {
                const Affine2 placement = drawn.placedBy ? NodePlacement(*drawn.placedBy) : Affine2 {};
                if (drawn.plain)
                    drawn.shape.EmitPlain(_batcher, placement, drawn.translation);
                else
                    restAt(i).look.Emit(_batcher, placement);
            } else {
                restAt(i).drawable->Emit(_batcher);
            }
            ++drawables;
        }
    }
    _stats.drawables = drawables;
    _stats.vertices = uint32_t(_batcher._vertexCount);
    _stats.indices = uint32_t(_batcher._vertexCount / 4 * 6);
    _stats.drawCalls = uint32_t(_batcher._commands.size());
}

void Renderer::Draw()
{
    GlThread& gl = _window.Gl();
    gl.Wait(_gpu->drawn);
    Gpu::Frame& frame = _gpu->frame;
    frame.layout = _window.Layout();
    frame.barColor = _barColor;
    frame.clearColor = _clearColor;
    frame.vertices = { _batcher._vertices.data(), _batcher._vertexCount };
    frame.commands = _batcher._commands;
    // An array grows into a new texture, so its name is read now, after every picture of the frame was packed.
    frame.pageNames.clear();
    for (const DrawCommand& command : frame.commands)
        frame.pageNames.push_back(command.pages ? command.pages->Id() : 0);
    constexpr size_t EntriesPerRow = Batcher::EffectsPerRow;
    const size_t effectRows = (_batcher._effectCount + EntriesPerRow - 1) / EntriesPerRow;
    frame.effects = { _batcher._effects.data(), effectRows * EntriesPerRow };
    frame.masks = _batcher._masks;
    _gpu->drawn = gl.Hand(_gpu->drawJob, false);
}

bool Renderer::ShowFrame() noexcept
{
    try {
        _window.Refresh();
        Render();
        _window.Present();
    } catch (...) {
        // Once is enough to tell a failure that comes back every frame.
        if (_failedFrames++ == 0)
            ReportException("Drawing a frame", std::current_exception());
        return false;
    }
    if (_failedFrames > 0) {
        Log::Warning("Render", "frames are shown again, after {} that could not be drawn", _failedFrames);
        _failedFrames = 0;
    }
    return true;
}

void Renderer::Gpu::DrawFrame()
{
    const ScreenLayout& layout = frame.layout;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, layout.windowWidth, layout.windowHeight);
    if (layout.HasBars()) {
        glClearColor(frame.barColor.r, frame.barColor.g, frame.barColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(layout.viewportX, layout.viewportY, layout.viewportWidth, layout.viewportHeight);
    }
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(layout.viewportX, layout.viewportY, layout.viewportWidth, layout.viewportHeight);
    if (frame.commands.empty())
        return;

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const size_t vertexBytes = frame.vertices.size() * sizeof(Vertex);
    if (vertexBytes > vertexCapacity) {
        vertexCapacity = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), frame.vertices.data());
    const size_t quads = frame.vertices.size() / 4;
    if (quads > quadCapacity) {
        // The vertex array holds the quad index buffer.
        quadCapacity = std::max<size_t>(quads * 2, 1024);
        quadIndices.resize(quadCapacity * 6);
        for (size_t q = 0; q < quadCapacity; ++q) {
            const auto b = uint32_t(q * 4);
            const uint32_t pattern[6] = { b, b + 1, b + 2, b, b + 2, b + 3 };
            std::copy(pattern, pattern + 6, quadIndices.begin() + long(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(uint32_t)),
            quadIndices.data(), GL_STATIC_DRAW);
    }

    // The effect table, on the unit after those of a call's textures; the batcher holds it in whole rows.
    constexpr size_t EntriesPerRow = Batcher::EffectsPerRow;
    const size_t rows = frame.effects.size() / EntriesPerRow;
    glActiveTexture(GL_TEXTURE0 + EffectUnit);
    glBindTexture(GL_TEXTURE_2D, effectTexture);
    if (rows > effectRows) {
        effectRows = rows * 2;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(EntriesPerRow * 2), GLsizei(effectRows), 0, GL_RGBA,
            GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(EntriesPerRow * 2), GLsizei(rows), GL_RGBA, GL_FLOAT,
        frame.effects.data());

    const float scaleX = 2.0f / layout.canvasSize.x, scaleY = 2.0f / layout.canvasSize.y;
    int boundProgram = -1;
    uint32_t bound[DrawCommand::MaxTextures];
    std::fill(std::begin(bound), std::end(bound), ~0u);
    uint32_t boundPages = ~0u;
    bool scissorOn = false;
    size_t sinceFlush = 0;
    for (size_t index = 0; index < frame.commands.size(); ++index) {
        const DrawCommand& command = frame.commands[index];
        if (command.quadCount == 0)
            continue;
        if (++sinceFlush > CommandsPerFlush) {
            sinceFlush = 1;
            glFlush();
        }
        const int kind = int(ProgramFor(command));
        const Program& program = programs[kind];
        if (boundProgram != kind) {
            boundProgram = kind;
            glUseProgram(program.id);
            glUniform2f(program.canvasScale, scaleX, scaleY);
            if (program.textures >= 0)
                glUniform1iv(program.textures, GLsizei(DrawCommand::MaxTextures), TextureUnits.data());
            if (program.pages >= 0)
                glUniform1i(program.pages, 0);
            if (program.effects >= 0)
                glUniform1i(program.effects, EffectUnit);
            if (program.viewport >= 0)
                glUniform4f(program.viewport, float(layout.viewportX), float(layout.viewportY),
                    float(layout.viewportWidth), float(layout.viewportHeight));
        }
        if (command.pages && frame.pageNames[index] != boundPages) {
            boundPages = frame.pageNames[index];
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D_ARRAY, boundPages);
        }
        if (command.shader == ShaderKind::Mask) {
            const MaskParams& mask = frame.masks[command.mask];
            const float alpha = std::clamp(mask.fadeColor.a, 0.0f, 1.0f);
            glUniform2f(program.center, mask.center.x, mask.center.y);
            glUniform2f(program.size, mask.size.x, mask.size.y);
            glUniform1f(program.roundness, mask.roundness);
            glUniform4f(
                program.fade, mask.fadeColor.r * alpha, mask.fadeColor.g * alpha, mask.fadeColor.b * alpha, alpha);
        }
        for (uint32_t unit = 0; unit < command.textureCount; ++unit) {
            if (bound[unit] != command.textures[unit]) {
                bound[unit] = command.textures[unit];
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, command.textures[unit]);
            }
        }
        if (command.clipped != scissorOn) {
            scissorOn = command.clipped;
            if (scissorOn)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
        }
        if (scissorOn)
            glScissor(command.scissor[0], command.scissor[1], command.scissor[2], command.scissor[3]);
        glDrawElements(GL_TRIANGLES, GLsizei(command.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(uintptr_t(command.firstVertex) / 4 * 6 * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Textures made or filled between frames bind on the first unit.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Engine
