#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/base/Rounding.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

const char* const VertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasScale;
out vec2 vUv;
out vec4 vColor;
void main()
{
    gl_Position = vec4(aPosition * uCanvasScale - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const PlainFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

const char* const EffectFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uFlash;
uniform float uGlow;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUv) * vColor;
    c.rgb = mix(c.rgb, uFlash.rgb * c.a, uFlash.a);
    c.rgb += c.a * 0.15 * uGlow;
    fragColor = c;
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

struct Program {
    GLuint id = 0;
    GLint canvasScale = -1, texture = -1, viewport = -1, center = -1, size = -1, roundness = -1, fade = -1;
    GLint flash = -1, glow = -1;

    void Build(const char* fragment)
    {
        const GLuint vs = Compile(GL_VERTEX_SHADER, VertexShader);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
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
        texture = glGetUniformLocation(id, "uTexture");
        viewport = glGetUniformLocation(id, "uViewport");
        center = glGetUniformLocation(id, "uCenter");
        size = glGetUniformLocation(id, "uSize");
        roundness = glGetUniformLocation(id, "uRoundness");
        fade = glGetUniformLocation(id, "uFade");
        flash = glGetUniformLocation(id, "uFlash");
        glow = glGetUniformLocation(id, "uGlow");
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
    auto frame = SpriteFrame::WholeTexture(Texture::FromPixels(Size, Size, pixels, true), 1, "dot");
    frame->size = { 16, 16 };
    return frame;
}

Renderer* g_current = nullptr;

} // namespace

Renderer* Renderer::Current()
{
    return g_current;
}

struct Renderer::Gpu {
    Program programs[3];
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, quadIndexBuffer = 0;
    size_t vertexCapacity = 0, indexCapacity = 0, quadCapacity = 0;
    std::vector<uint32_t> quadIndices; // 0 1 2 0 2 3 for every four vertices, made when more quads are needed
    uint64_t context = 0;

    ~Gpu()
    {
        if (context != GlContextGeneration())
            return;
        for (auto& program : programs)
            glDeleteProgram(program.id);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &quadIndexBuffer);
        glDeleteVertexArrays(1, &vao);
    }
};

Renderer::Renderer(Window& window)
    : _window(window)
    , _list(std::make_shared<DrawList>())
    , _gpu(std::make_unique<Gpu>())
{
    _gpu->context = GlContextGeneration();
    _gpu->programs[int(ShaderKind::Plain)].Build(PlainFragment);
    _gpu->programs[int(ShaderKind::Effect)].Build(EffectFragment);
    _gpu->programs[int(ShaderKind::Mask)].Build(MaskFragment);
    glGenVertexArrays(1, &_gpu->vao);
    glGenBuffers(1, &_gpu->vertexBuffer);
    glGenBuffers(1, &_gpu->indexBuffer);
    glGenBuffers(1, &_gpu->quadIndexBuffer);
    glBindVertexArray(_gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu->indexBuffer);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = { 255, 255, 255, 255 };
    _white = SpriteFrame::WholeTexture(Texture::FromPixels(1, 1, white, true), 1, "white");
    _dot = MakeDot();
    _batcher._white = _white.get();
    _batcher._dot = _dot.get();
    g_current = this;
}

Renderer::~Renderer()
{
    if (g_current == this)
        g_current = nullptr;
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

void Renderer::ClearLayerView(int layer)
{
    std::erase_if(_views, [layer](const auto& entry) { return entry.first == layer; });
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
    _window.Refresh();
    const ScreenLayout& layout = _window.Layout();
    // Art follows the window's scale, so it stays sharp after a resize.
    if (SpriteAtlas* atlas = SpriteAtlas::Current(); atlas && atlas->Scale() != layout.scale)
        atlas->SetScale(layout.scale);
    _batcher.BeginFrame();
    _batcher._canvasSize = layout.canvasSize;
    _stats = {};
    int lastLayer = 0;
    const Affine2* view = &ViewFor(0);
    for (Drawable* drawable : _list->Sorted()) {
        if (!drawable->_visible)
            continue;
        if (drawable->_layer != lastLayer) {
            lastLayer = drawable->_layer;
            view = &ViewFor(lastLayer);
        }
        _batcher._view = *view;
        if (drawable->_clip) {
            const Rect pixels = layout.CanvasToPixels(*drawable->_clip);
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
        drawable->Emit(_batcher);
        ++_stats.drawables;
    }
    _stats.vertices = uint32_t(_batcher._vertexCount);
    _stats.indices = uint32_t(_batcher._indexCount);
    _stats.drawCalls = uint32_t(_batcher._commands.size());
}

void Renderer::Draw()
{
    const ScreenLayout& layout = _window.Layout();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, layout.windowWidth, layout.windowHeight);
    if (layout.HasBars()) {
        glClearColor(_barColor.r, _barColor.g, _barColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(layout.viewportX, layout.viewportY, layout.viewportWidth, layout.viewportHeight);
    }
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(layout.viewportX, layout.viewportY, layout.viewportWidth, layout.viewportHeight);
    if (_batcher._commands.empty())
        return;

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_gpu->vao);
    const auto& vertices = _batcher._vertices;
    const auto& indices = _batcher._indices;
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertexBuffer);
    const size_t vertexBytes = _batcher._vertexCount * sizeof(Vertex);
    if (vertexBytes > _gpu->vertexCapacity) {
        _gpu->vertexCapacity = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_gpu->vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu->indexBuffer);
    const size_t indexBytes = _batcher._indexCount * sizeof(uint32_t);
    if (indexBytes > _gpu->indexCapacity) {
        _gpu->indexCapacity = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_gpu->indexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), indices.data());
    const size_t quads = (_batcher._vertexCount + 3) / 4;
    if (quads > _gpu->quadCapacity) {
        _gpu->quadCapacity = std::max<size_t>(quads * 2, 1024);
        _gpu->quadIndices.resize(_gpu->quadCapacity * 6);
        for (size_t q = 0; q < _gpu->quadCapacity; ++q) {
            const auto b = uint32_t(q * 4);
            const uint32_t pattern[6] = { b, b + 1, b + 2, b, b + 2, b + 3 };
            std::copy(pattern, pattern + 6, _gpu->quadIndices.begin() + long(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu->quadIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_gpu->quadIndices.size() * sizeof(uint32_t)),
            _gpu->quadIndices.data(), GL_STATIC_DRAW);
    }
    bool quadIndicesBound = false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu->indexBuffer);

    const float scaleX = 2.0f / layout.canvasSize.x, scaleY = 2.0f / layout.canvasSize.y;
    int boundProgram = -1;
    uint32_t boundTexture = ~0u;
    bool scissorOn = false;
    glActiveTexture(GL_TEXTURE0);
    for (const DrawCommand& command : _batcher._commands) {
        if (command.indexCount == 0)
            continue;
        const Program& program = _gpu->programs[int(command.shader)];
        if (boundProgram != int(command.shader)) {
            boundProgram = int(command.shader);
            glUseProgram(program.id);
            glUniform2f(program.canvasScale, scaleX, scaleY);
            if (program.texture >= 0)
                glUniform1i(program.texture, 0);
            if (program.viewport >= 0)
                glUniform4f(program.viewport, float(layout.viewportX), float(layout.viewportY),
                    float(layout.viewportWidth), float(layout.viewportHeight));
        }
        if (command.shader == ShaderKind::Mask) {
            const MaskParams& mask = _batcher._masks[command.mask];
            const float alpha = std::clamp(mask.fadeColor.a, 0.0f, 1.0f);
            glUniform2f(program.center, mask.center.x, mask.center.y);
            glUniform2f(program.size, mask.size.x, mask.size.y);
            glUniform1f(program.roundness, mask.roundness);
            glUniform4f(
                program.fade, mask.fadeColor.r * alpha, mask.fadeColor.g * alpha, mask.fadeColor.b * alpha, alpha);
        } else if (command.shader == ShaderKind::Effect) {
            const ColorEffects& effects = command.effects;
            glUniform4f(program.flash, effects.flashColor.r, effects.flashColor.g, effects.flashColor.b,
                std::clamp(effects.flashBlend, 0.0f, 1.0f));
            glUniform1f(program.glow, std::clamp(effects.glow, 0.0f, 8.0f));
        }
        if (command.shader != ShaderKind::Mask && command.texture != boundTexture) {
            boundTexture = command.texture;
            glBindTexture(GL_TEXTURE_2D, command.texture);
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
        if (command.quads != quadIndicesBound) {
            quadIndicesBound = command.quads;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndicesBound ? _gpu->quadIndexBuffer : _gpu->indexBuffer);
        }
        const uintptr_t firstIndex = command.quads ? uintptr_t(command.first) / 4 * 6 : uintptr_t(command.first);
        glDrawElements(GL_TRIANGLES, GLsizei(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace Engine
