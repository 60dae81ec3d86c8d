#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class DrawList;
class Window;

/// Draws every attached Drawable into the window's canvas, batched into as few GL calls as the draw order allows.
/// A frame is Prepare (CPU only: sorting and geometry) then Draw, which hands the frame to the window's GL thread to
/// make the GL calls from where Prepare left it (the window's Present waits for them); Render does both. Prepare also
/// re-rasterises the current SpriteAtlas when the window's scale has changed. Steady frames allocate nothing. Must be
/// used on the window's thread and must not outlive the window.
class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();
    /// The renderer made last that still lives, where the scene's drawing components attach; null before one.
    static Renderer* Current();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Maps a layer's drawable space to canvas units (a camera). Layers without a view draw in canvas units:
    /// origin at the lower left of the canvas, y up.
    void SetLayerView(int layer, const Affine2& view);
    /// The view of a layer: its space to canvas units (the default view for a layer without one).
    const Affine2& LayerView(int layer) const { return ViewFor(layer); }
    /// The view of every layer that has none of its own: the world camera's (identity until a camera sets one).
    void SetDefaultView(const Affine2& view) { _defaultView = view; }
    const Affine2& DefaultView() const { return _defaultView; }
    void SetClearColor(const Color& color) { _clearColor = color; }
    void SetBarColor(const Color& color) { _barColor = color; }

    void Prepare();
    void Draw();
    void Render()
    {
        Prepare();
        Draw();
    }
    /// One frame on screen: the window's events and layout, Render, then the window's Present. A frame whose drawing
    /// fails is not shown, and the next one is drawn anew: the failure is logged at the first frame it costs, and once
    /// frames are shown again, with how many it cost. False when this frame was not shown.
    bool ShowFrame() noexcept;

    /// What the last Prepare made, for tests and benchmarks.
    struct Stats {
        uint32_t drawables = 0, drawCalls = 0, vertices = 0, indices = 0;
    };
    const Stats& LastFrame() const { return _stats; }
    /// The vertices and draw calls the last Prepare made, in draw order, for tests.
    std::span<const Vertex> LastVertices() const { return { _batcher._vertices.data(), _batcher._vertexCount }; }
    std::span<const DrawCommand> LastCommands() const { return _batcher._commands; }

    /// A white block (lines, trails, plain quads) and a soft round dot (particles), packed in the shared atlas so that
    /// they batch with text and art.
    const std::shared_ptr<SpriteFrame>& WhiteFrame() const { return _white; }
    const std::shared_ptr<SpriteFrame>& DotFrame() const { return _dot; }
    Window& GetWindow() const { return _window; }

private:
    friend class Drawable;
    struct Gpu;

    const Affine2& ViewFor(int layer) const;

    Window& _window;
    std::shared_ptr<DrawList> _list;
    std::unique_ptr<Gpu> _gpu;
    Batcher _batcher;
    std::vector<std::pair<int, Affine2>> _views;
    Affine2 _defaultView;
    Color _clearColor = Color::FromHex(0x241b3a);
    Color _barColor = Color::Black();
    std::shared_ptr<SpriteFrame> _white, _dot;
    Stats _stats;
    // Frames in a row that ShowFrame could not show.
    uint32_t _failedFrames = 0;
};

} // namespace Engine
