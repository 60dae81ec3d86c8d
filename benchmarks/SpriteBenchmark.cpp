// sprites_ms_per_frame, sprites_over_bare_gl and sprites_cpu_ms: 2,000 translucent 24-pixel sprites in a real
// 540 × 960 window without vsync, each moved by its own component, against the same picture drawn with bare GL calls
// in the same run.
#include "AllocationCounter.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/GlThread.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int SpriteCount = 2000;
constexpr int WindowWidth = 540, WindowHeight = 960;
// Both ways of drawing use this size, the engine through SetSize and the bare one through its
// corner positions.
constexpr float SpriteUnits = 48; // 24 pixels at the window's half scale
constexpr float Step = 1.0f / 60;
// Short rounds, each drawn both ways back to back, so that the ratio compares frames of the same moment on a busy
// machine; the figures are medians over the rounds.
constexpr int WarmUpFrames = 10, MeasuredFrames = 60, Rounds = 21;

/// A soft translucent disc, the same pixels for both ways of drawing.
std::shared_ptr<Texture> MakeDisc()
{
    constexpr int Size = 24;
    std::vector<uint8_t> pixels(Size * Size * 4);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Pixel centres are mapped to -1 to 1, so the disc is symmetrical: x = 0 gives 0.5 /
            // 24 * 2 - 1, about -0.958.
            const float dx = (float(x) + 0.5f) / Size * 2 - 1, dy = (float(y) + 0.5f) / Size * 2 - 1;
            // Full inside five sixths of the radius, then a linear fade to 0 at the rim; the
            // corners beyond it are clamped to 0. The alpha below reaches 200 at most, so even the
            // middle lets the background through.
            const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 6, 0.0f, 1.0f);
            uint8_t* p = &pixels[size_t(y * Size + x) * 4];
            p[0] = 255;
            // The colour ramps stay within a byte: at the last pixel they reach 160 + 69 = 229 and
            // 120 + 92 = 212.
            p[1] = uint8_t(160 + x * 3);
            p[2] = uint8_t(120 + y * 4);
            p[3] = uint8_t(edge * 200);
        }
    }
    return Texture::FromPixels(Size, Size, pixels, false, TextureFilter::Linear, TextureWrap::Clamp, "disc");
}

// The movement is shared by the engine's sprites and the bare ones, so both sides do the same
// arithmetic.
struct Motion {
    glm::vec2 position, velocity;
    void Advance(glm::vec2 canvas)
    {
        // A fixed step of 1/60 s, whatever a frame really takes. The pictures therefore depend on
        // the number of frames and not on the speed of the machine.
        position += velocity * Step;
        // The position is not clamped. A disc may stand outside for one frame, by at most 5 units
        // at 300 units a second, and the turned velocity brings it back in the next.
        if (position.x < 0 || position.x > canvas.x)
            velocity.x = -velocity.x;
        if (position.y < 0 || position.y > canvas.y)
            velocity.y = -velocity.y;
    }
};

// The generator starts from a fixed seed, so each call returns the same list. The engine's sprites
// and BareGl call it separately and begin with the same picture.
std::vector<Motion> StartingMotions()
{
    std::vector<Motion> motions(SpriteCount);
    uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned overflow wraps by definition, which this generator needs.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2 to the power of 24 give a value from 0 up to but not
        // including 1, and a float holds 24 bits exactly.
        return float(seed >> 8) / 16777216.0f;
    };
    for (auto& m : motions) {
        m.position = { next() * 1080, next() * 1920 };
        const float angle = next() * 6.2831853f;
        // Speeds lie between 60 and 300 units a second, in any direction.
        m.velocity = glm::vec2 { std::cos(angle), std::sin(angle) } * (60 + next() * 240);
    }
    return motions;
}

/// The component each sprite has: it moves its own node every frame, and the node's SpriteRenderer follows.
class Mover final : public Component {
public:
    Motion motion;

protected:
    void OnUpdate() override
    {
        motion.Advance(canvas);
        GetNode().SetLocalPosition({ motion.position.x, motion.position.y, 0 });
    }

public:
    // One canvas size for all movers. Main sets it before every FrameLoop::Step, so the discs turn
    // at the edges of the current layout.
    static inline glm::vec2 canvas { 1080, 1920 };
};

/// The same frame with nothing in between: one buffer, one plain shader, one draw call.
class BareGl {
public:
    // Takes only the texture's id, so the Texture has to outlive this object, as does the GL
    // thread.
    BareGl(const Texture& texture, GlThread& gl)
        : _gl(gl)
        , _texture(texture.Id())
        , _motions(StartingMotions())
    {
        const char* vertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
void main() { gl_Position = vec4(aPosition * uScale - 1.0, 0.0, 1.0); vUv = aUv; vColor = aColor; }
)";
        const char* fragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
        // GL objects have to be made on the thread that owns the context. The lambda refers to
        // local variables, so this relies on Call returning after the lambda has run.
        _gl.Call([&] { Build(vertex, fragment); });
        // Sized once; Frame overwrites the corners in place and allocates nothing for them.
        _vertices.resize(SpriteCount * 4);
    }

    void Build(const char* vertex, const char* fragment)
    {
        _program = glCreateProgram();
        for (auto [kind, source] :
            { std::pair { GL_VERTEX_SHADER, vertex }, std::pair { GL_FRAGMENT_SHADER, fragment } }) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(_program, shader);
            // An attached shader is only marked for deletion here. GL frees it when the program is
            // deleted.
            glDeleteShader(shader);
        }
        glLinkProgram(_program);
        _scale = glGetUniformLocation(_program, "uScale");
        glGenVertexArrays(1, &_vao);
        glBindVertexArray(_vao);
        glGenBuffers(1, &_vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        // Storage for 2000 * 4 corners of 20 bytes, 160,000 bytes in all, left unfilled because
        // Draw uploads the content every frame.
        glBufferData(GL_ARRAY_BUFFER, SpriteCount * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        // The attribute pointers remember the array buffer bound at this moment, so the buffer has
        // to be bound before them.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        // Normalised bytes: 204 reaches the shader as 0.8. The offsets 8 and 16 follow the layout
        // of Vertex.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
        std::vector<uint32_t> indices(SpriteCount * 6);
        for (uint32_t i = 0; i < SpriteCount; ++i) {
            // Two triangles share the diagonal from corner 0 to corner 2: sprite 1 gets 4, 5, 6
            // and 4, 6, 7.
            const uint32_t quad[6] = { i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3 };
            std::copy(quad, quad + 6, indices.begin() + i * 6);
        }
        glGenBuffers(1, &_indexBuffer);
        // The vertex array records this binding too, so it has to be made while _vao is bound, and
        // _vao is released last.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // One complete frame like the engine's: move, fill the corners, draw, present. The vertices
    // are written on this thread and read on the GL thread during Call.
    void Frame(Window& window)
    {
        const ScreenLayout& layout = window.Layout();
        const glm::vec2 canvas = layout.canvasSize;
        const float half = SpriteUnits / 2;
        const uint8_t alpha = 204; // 0.8, premultiplied white
        for (int i = 0; i < SpriteCount; ++i) {
            _motions[i].Advance(canvas);
            const glm::vec2 p = _motions[i].position;
            Vertex* v = &_vertices[size_t(i) * 4];
            // Corners run counterclockwise from the bottom left. Canvas y points up while v = 0 is
            // the first pixel row, so the lower corners have v = 1.
            v[0] = { p.x - half, p.y - half, 0, 1, { alpha, alpha, alpha, alpha } };
            v[1] = { p.x + half, p.y - half, 1, 1, { alpha, alpha, alpha, alpha } };
            v[2] = { p.x + half, p.y + half, 1, 0, { alpha, alpha, alpha, alpha } };
            v[3] = { p.x - half, p.y + half, 0, 0, { alpha, alpha, alpha, alpha } };
        }
        // The same GL calls as the renderer's, on the window's GL thread.
        _gl.Call([&] { Draw(layout); });
        window.Present();
    }

    // Runs on the GL thread. The engine's renderer draws in the same window between the bare
    // rounds, so the state this picture needs is set anew in each frame.
    void Draw(const ScreenLayout& layout)
    {
        const glm::vec2 canvas = layout.canvasSize;
        // The viewport is in window pixels; the sprites are in canvas units, which uScale
        // converts.
        glViewport(0, 0, layout.windowWidth, layout.windowHeight);
        // The same colour as the renderer's 0x241b3a: 0x24 is 36, and 36 / 255 is about 0.14.
        glClearColor(0.14f, 0.106f, 0.227f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Blending for premultiplied colours: the source is added as it is, and only the
        // background is weakened by its alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_program);
        // With a canvas 1080 wide, x = 1080 becomes 2, and the shader's - 1 makes it 1, the right
        // edge.
        glUniform2f(_scale, 2 / canvas.x, 2 / canvas.y);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data());
        glBindTexture(GL_TEXTURE_2D, _texture);
        glDrawElements(GL_TRIANGLES, SpriteCount * 6, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }

    // The names are deleted on the GL thread as well, so the window has to be still alive. Main
    // declares `bare` after the window, which destroys it first. The texture is not deleted,
    // because it belongs to the disc.
    ~BareGl()
    {
        _gl.Call([&] {
            glDeleteProgram(_program);
            glDeleteBuffers(1, &_vertexBuffer);
            glDeleteBuffers(1, &_indexBuffer);
            glDeleteVertexArrays(1, &_vao);
        });
    }

private:
    // The attribute offsets in Build depend on this order: position at 0, texture coordinates at
    // 8, colour at 16, 20 bytes in all.
    struct Vertex {
        float x, y, u, v;
        uint8_t color[4];
    };
    GlThread& _gl;
    GLuint _program = 0, _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    GLint _scale = -1;
    GLuint _texture;
    std::vector<Motion> _motions;
    std::vector<Vertex> _vertices;
};

// The mean over 60 frames, after 10 untimed ones that let caches and queues settle after the
// switch from the other way of drawing.
template <typename Body> double MillisecondsPerFrame(Body&& body)
{
    for (int i = 0; i < WarmUpFrames; ++i)
        body();
    const auto start = Clock::now();
    for (int i = 0; i < MeasuredFrames; ++i)
        body();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / MeasuredFrames;
}

// Works on a copy, so the caller's order of rounds is kept. Expects at least one value; with the
// odd 21 rounds, index 10 is the true middle.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const std::string wanted = argc > 1 ? argv[1] : "";
    const char* figures[] = { "sprites_ms_per_frame", "sprites_over_bare_gl", "sprites_cpu_ms" };
    // A name that belongs to another benchmark ends with 0 before a window is opened.
    if (!wanted.empty() && std::find(std::begin(figures), std::end(figures), wanted) == std::end(figures))
        return 0;

    WindowOptions options;
    options.title = "Morvane sprites";
    options.width = WindowWidth;
    options.height = WindowHeight;
    options.vsync = false;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(options);
    } catch (const WindowError& error) {
        std::fprintf(stderr, "bench-SpriteBenchmark: %s\n", error.what());
        return 1;
    }
    // The figures are still measured and printed in this case; the warning tells that they come
    // from no real window.
    if (window->IsOffscreen())
        Log::Warning("Bench", "no display: measuring off screen, not in a real window");

    Renderer renderer(*window);
    renderer.SetClearColor(Color::FromHex(0x241b3a));
    const auto disc = SpriteFrame::WholeTexture(MakeDisc(), 0.5f);
    Scene& scene = SceneManager::ActiveScene();
    for (const Motion& motion : StartingMotions()) {
        Ref<Node> node = scene.CreateRoot("disc");
        node->SetLocalPosition({ motion.position.x, motion.position.y, 0 });
        Ref<SpriteRenderer> sprite = node->AddComponent<SpriteRenderer>();
        sprite->SetFrame(disc);
        // The alpha matches the 204 of 255 that BareGl writes into its vertices.
        sprite->SetColor(Color::White().WithAlpha(0.8f));
        sprite->GetSprite().SetSize(glm::vec2 { SpriteUnits, SpriteUnits });
        // The motion is handed over before the first FrameLoop::Step, so no update runs with an
        // empty one.
        node->AddComponent<Mover>()->motion = motion;
    }
    BareGl bare(*disc->texture, window->Gl());

    // A whole frame: the frame loop (each mover's update), the drawing and the swap.
    auto engineFrame = [&] {
        Mover::canvas = window->Layout().canvasSize;
        FrameLoop::Step();
        renderer.Render();
        window->Present();
    };
    // The same frame without Render and Present, which leaves the movers' updates and the
    // renderer's preparation.
    auto engineCpu = [&] {
        Mover::canvas = window->Layout().canvasSize;
        FrameLoop::Step();
        renderer.Prepare();
    };

    std::vector<double> engine, ratio, cpu;
    for (int round = 0; round < Rounds; ++round) {
        const double ours = MillisecondsPerFrame(engineFrame);
        const double theirs = MillisecondsPerFrame([&] { bare.Frame(*window); });
        engine.push_back(ours);
        // The ratio is formed within the round: 3 ms against 2 ms gives 1.5, and a load that slows
        // both sides alike cancels out. The printed ratio is the median of these, not the quotient
        // of two medians.
        ratio.push_back(ours / theirs);
        cpu.push_back(MillisecondsPerFrame(engineCpu));
    }
    // Counted after all the rounds, when the buffers have reached their size. Any allocation left
    // would recur in steady running, and it leads to a warning, not to a failure.
    const long before = g_allocations.load();
    engineCpu();
    const long allocations = g_allocations.load() - before;
    FrameLoop::Shutdown();
    if (allocations != 0)
        Log::Warning("Bench", "a steady frame allocated {} times", allocations);
    // The bare frames do not pass through the renderer, so this speaks of the engine's drawing
    // alone. One call is what BareGl needs for the same sprites.
    if (renderer.LastFrame().drawCalls != 1)
        Log::Warning("Bench", "the sprites took {} draw calls", renderer.LastFrame().drawCalls);

    const double perFrame = Median(engine), overBare = Median(ratio), cpuFrame = Median(cpu);
    auto print = [&](const char* name, double value) {
        if (wanted.empty() || wanted == name)
            std::printf("%s %.3f\n", name, value);
    };
    print("sprites_ms_per_frame", perFrame);
    print("sprites_over_bare_gl", overBare);
    print("sprites_cpu_ms", cpuFrame);
    return 0;
}
