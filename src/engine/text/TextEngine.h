#pragma once

#include "engine/render/Image.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One rectangle of a link's text, in box units (a link that wraps has one per line).
struct TextLinkBox {
    std::string Id;
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

/// What laying out a label gives, in box units: the text's size, where it sits in the box, and its links.
struct TextLayoutInfo {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    /// The base size actually used, smaller than the style's when the text was shrunk to fit.
    float FontSize = 0;
    /// Visible characters (grapheme clusters, without line breaks): the end of a typewriter reveal.
    int CharacterCount = 0;
    int LineCount = 0;
    /// Characters that no installed font has (drawn as boxes); 0 when every script found its font.
    int MissingGlyphCount = 0;
    /// False only when the text overflows the box even at the smallest size.
    bool Fits = true;
    std::vector<TextLinkBox> Links;

    /// The id of the link under a point of the box, if any.
    std::optional<std::string> LinkAt(float x, float y) const;
};

/// A label rasterised: `Pixels` covers the text with its outline, with premultiplied alpha (as a texture keeps
/// it: `Texture::FromPixels(..., premultiplied = true)`), and its top-left corner sits at (`ImageX`, `ImageY`) box
/// units from the box's top-left corner. One image pixel is 1 / `Scale` units.
struct RenderedText {
    Image Pixels;
    static constexpr bool Premultiplied = true;
    float ImageX = 0;
    float ImageY = 0;
    float Scale = 1;
    TextLayoutInfo Layout;
};

/// What `TextEngine::Prepare` was asked for: handed back to `Render` with the same settings, it spares building the
/// picture's key a second time, and a picture that was cached already is held by it and handed back as it is, without
/// being looked up again. Empty until prepared; a label keeps one from the moment its text is set until the canvas
/// draws it.
class PreparedText {
public:
    PreparedText() = default;
    bool Empty() const { return _key.empty(); }
    /// The scale it was asked for at, after the engine's correction of scales that are not positive.
    float Scale() const { return _scale; }

private:
    friend class TextEngine;
    std::string _key;
    float _scale = 1;
    std::shared_ptr<const RenderedText> _cached; // the picture, when the cache held it as it was prepared
};

/// Lays out, measures and rasterises rich text with Pango and Cairo in M PLUS 1, falling back to Noto for Hangul,
/// Han, Thai and the rest, so every language shows with Hangul in all of them. Results are cached by content:
/// asking again for equal settings does no text work, and what was asked for again outlasts a run of texts asked
/// for once. Called from the main thread only (other threads get std::logic_error): a Pango font map is not
/// thread-safe, so pictures asked for ahead are drawn on the engine's own thread with a font map of its own.
/// An outline is drawn from strokes of single glyphs, each stroked once for both threads and kept. Returned pointers
/// stay valid while held, whatever the cache drops.
class TextEngine {
public:
    /// The process's one text engine, made on first use (font loading takes a moment).
    static TextEngine& Instance();

    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// Layout without pixels: preferred size within the box, links, character count.
    std::shared_ptr<const TextLayoutInfo> Layout(const TextSettings& settings);

    /// The preferred width of a text with one line per paragraph (no box, no shrinking).
    float PreferredWidth(std::string_view text, const TextStyle& style, bool richText = true);

    /// Rasterises at `scale` image pixels per unit (the window's size over the reference size).
    std::shared_ptr<const RenderedText> Render(const TextSettings& settings, float scale = 1);

    /// The picture `Prepare` was asked for with these very settings: as `Render(settings, prepared.Scale())`, without
    /// building its key again, nor looking it up when it was cached as it was prepared. An empty `prepared` draws at
    /// scale 1.
    std::shared_ptr<const RenderedText> Render(const TextSettings& settings, PreparedText prepared);

    /// Starts drawing the picture that `Render` will be asked for with these settings, on the engine's own thread,
    /// and returns at once; nothing when it is cached or already on its way. `Render` then takes it finished, waits
    /// for the rest of it, or draws it itself if the thread has not begun it: the pixels are the same either way.
    PreparedText Prepare(const TextSettings& settings, float scale = 1);

    /// Lays the text out on the main thread and on the engine's own, and draws it there at `scale` for nobody, so
    /// that the fonts it takes are loaded on both and its glyphs' outlines are stroked: a font at a size that no text
    /// had yet, as a text shrunk to fit its box settles on, takes a millisecond or more to load on each, and stroking
    /// the outlines is most of a picture's drawing, which the main thread does itself when the engine's thread has
    /// not begun it (a label set up while hidden and shown at once). For a loading screen, with the settings of a
    /// label in the box it shows in and its picture's scale: every text of its look that settles on the same sizes
    /// (damage numbers, which their box's height shrinks) is then laid out at once, and a picture of the same text
    /// is drawn from the strokes kept. Each thread's font map keeps the fonts of the last few hundred sizes and styles
    /// asked of it, whatever this engine's cache drops: they outlast `ClearCache`. With `keepPicture` the picture
    /// drawn is kept too, for a label that shows long after the loading, in a frame whose texts have pushed it out of
    /// the cache (a hidden menu's, first opened in a busy battle): once drawn, `Render` takes it as it is, with no
    /// text work on the main thread, until the second clear after it, or the first that keeps nothing warmed. The
    /// last few hundred are kept.
    void Warm(const TextSettings& settings, float scale = 1, bool keepPicture = false);

    /// Waits until every picture asked for ahead is drawn, so that `Render` takes each finished.
    void WaitForPrepared();

    /// Drops every cached layout, picture and glyph outline, and the pictures asked for ahead. With `keepWarmed` what
    /// `Warm` did since the last clear stays: the strokes of the glyphs' outlines, within their own bound, and the
    /// main thread's layouts of the last few hundred texts warmed, so that a loading screen's warm-up for the scene it
    /// loads outlasts the release of the scene it left. The warm-ups that the engine's thread has not done yet are
    /// done first, the clear waiting for them. The next clear lets those layouts go like any other.
    void ClearCache(bool keepWarmed = false);

    /// How many layouts were computed and pictures drawn since start, on either thread: lets tests see that the
    /// cache spared work.
    int LayoutCount() const;
    int RenderCount() const;
    /// How many of those pictures `Render` drew on the main thread, as none was ready from the engine's own thread:
    /// each held up the frame that asked for it.
    int MainThreadRenderCount() const;
    /// How many glyph outlines were stroked, on either thread: each is stroked once for both.
    int OutlineCount() const;
    /// How many fonts the engine holds for its two threads: those it laid out or drew with since the last clear, and
    /// those that something else still held at a clear.
    int HeldFontCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
