#include "engine/text/TextEngine.h"

#include "engine/base/Log.h"
#include "engine/base/Rounding.h"
#include "engine/base/Worker.h"
#include "engine/text/FontTurns.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fontconfig/fontconfig.h>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <pango/pangocairo.h>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace {

constexpr const char* LogTag = "Text";
constexpr size_t NoOffset = static_cast<size_t>(-1);
constexpr size_t LayoutCacheEntries = 512;
constexpr size_t RenderCacheEntries = 256;
// The layouts `Warm` made that a clear keeping what was warmed puts back, the latest ones, each once: a battle's
// loading warms about a hundred.
constexpr size_t WarmedLayoutEntries = 256;
// The pictures `Warm` keeps, the latest ones: a battle's loading keeps up to four hundred of its hidden menus' small
// labels.
constexpr size_t WarmedPictureEntries = 512;
constexpr size_t RenderCacheBytes = size_t { 64 } << 20;
constexpr float SmallestShrunkSize = 4; // units; below this nothing is readable anyway
constexpr float ShrinkStep = 0.5f; // units: a text shrunk to fit its box takes a whole number of these
constexpr int LargestImageSide = 8192; // pixels
constexpr float FitTolerance = 0.01f; // units

struct GObjectUnref {
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

double ToUnits(int pango)
{
    return static_cast<double>(pango) / PANGO_SCALE;
}
int ToPango(double units)
{
    return RoundHalfAwayToInt(units * PANGO_SCALE);
}

// M PLUS 1 first everywhere but in Chinese, where Han characters must take their Chinese forms throughout a line.
// Noto Sans CJK KR is in every list: some Korean words are shown in every language.
const char* FamiliesFor(std::string_view language)
{
    const auto has = [&](std::string_view part) { return language.find(part) != std::string_view::npos; };
    if (language.starts_with("zh")) {
        if (has("TW") || has("tw") || has("HK") || has("hk") || has("Hant"))
            return "Noto Sans CJK TC,M PLUS 1,Noto Sans CJK KR,Noto Sans Thai,Noto Sans";
        return "Noto Sans CJK SC,M PLUS 1,Noto Sans CJK KR,Noto Sans Thai,Noto Sans";
    }
    if (language.starts_with("ja"))
        return "M PLUS 1,Noto Sans CJK JP,Noto Sans CJK KR,Noto Sans Thai,Noto Sans";
    if (language.starts_with("th"))
        return "M PLUS 1,Noto Sans Thai,Noto Sans CJK KR,Noto Sans";
    return "M PLUS 1,Noto Sans CJK KR,Noto Sans Thai,Noto Sans CJK JP,Noto Sans";
}

uint16_t Channel16(uint32_t color, int shift)
{
    return static_cast<uint16_t>(((color >> shift) & 0xff) * 257);
}

void SetSource(cairo_t* cr, uint32_t color)
{
    cairo_set_source_rgba(cr, ((color >> 24) & 0xff) / 255.0, ((color >> 16) & 0xff) / 255.0,
        ((color >> 8) & 0xff) / 255.0, (color & 0xff) / 255.0);
}

void AddColorStop(cairo_pattern_t* pattern, double offset, uint32_t color)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((color >> 24) & 0xff) / 255.0, ((color >> 16) & 0xff) / 255.0,
        ((color >> 8) & 0xff) / 255.0, (color & 0xff) / 255.0);
}

bool IsHangul(gunichar c)
{
    return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x3130 && c <= 0x318f) || (c >= 0xa960 && c <= 0xa97f)
        || (c >= 0xac00 && c <= 0xd7ff);
}

bool HasHangul(std::string_view text)
{
    for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at))
        if (IsHangul(g_utf8_get_char(at)))
            return true;
    return false;
}

// Korean wraps between words, at spaces, as English does; the line-break rules alone would break between any two
// syllables. A run of Hangul syllables, with the Latin letters and digits that touch it, is kept on one line.
// Japanese and Chinese keep breaking between characters. Returns whether any run was kept.
bool KeepKoreanWordsWhole(PangoAttrList* list, std::string_view text)
{
    bool kept = false;
    const auto keep = [&](size_t begin, size_t end) {
        PangoAttribute* attribute = pango_attr_allow_breaks_new(FALSE);
        attribute->start_index = static_cast<guint>(begin);
        attribute->end_index = static_cast<guint>(end);
        pango_attr_list_insert(list, attribute);
        kept = true;
    };
    size_t runBegin = 0;
    bool inRun = false, runHasHangul = false;
    for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char(at);
        const size_t offset = static_cast<size_t>(at - text.data());
        const bool hangul = IsHangul(c);
        if (hangul || (c < 0x80 && g_ascii_isalnum(static_cast<char>(c)))) {
            if (!inRun)
                runBegin = offset;
            inRun = true;
            runHasHangul = runHasHangul || hangul;
            continue;
        }
        if (inRun && runHasHangul)
            keep(runBegin, offset);
        inRun = runHasHangul = false;
    }
    if (inRun && runHasHangul)
        keep(runBegin, text.size());
    return kept;
}

bool OverflowsWidth(PangoLayout* layout)
{
    const int width = pango_layout_get_width(layout);
    bool wide = false;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        wide = wide || line.x + line.width > width + ToPango(FitTolerance) || line.x < 0;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return wide;
}

// One paragraph (text between hard line breaks) in its own layout, so that each can carry its own indent.
struct Paragraph {
    LayoutPtr Layout;
    size_t Begin = 0;
    size_t End = 0;
    size_t TabAt = NoOffset; // plain-text offset at which a tab was put in for a hanging indent
    double X = 0; // layout origin in box units
    double Y = 0;
    PangoRectangle Ink {};
    PangoRectangle Logical {};

    // Plain-text offset to an offset into this layout's text. An end offset at the tab stays before it.
    int ToLocal(size_t offset, bool isEnd) const
    {
        offset = std::clamp(offset, Begin, End);
        size_t local = offset - Begin;
        if (TabAt != NoOffset && (isEnd ? offset > TabAt : offset >= TabAt))
            ++local;
        return static_cast<int>(local);
    }
    size_t ToPlain(int local) const
    {
        size_t offset = static_cast<size_t>(local);
        if (TabAt != NoOffset && Begin + offset > TabAt)
            --offset;
        return Begin + offset;
    }
};

struct BuiltText {
    RichText Parsed;
    std::vector<Paragraph> Paragraphs;
    std::vector<size_t> ClusterStarts; // plain-text offset of each visible character
    TextLayoutInfo Info;
    float FontScale = 1;
    double OutlineWidth = 0;
    double InkLeft = 0, InkTop = 0, InkRight = 0, InkBottom = 0;
    bool HoldsHangul = false;
};

void RequireMainThread()
{
    if (!MainThread::IsCurrent())
        throw std::logic_error("Text is laid out on the main thread only: Pango's font map is not thread-safe");
}

/// Writes a cache key's fields one after another as their bytes, into room measured beforehand: a key is built for
/// every label drawn, so it costs one allocation and no growth checks.
class KeyWriter {
public:
    explicit KeyWriter(size_t size)
        : _key(size, '\0')
        , _at(_key.data())
    {
    }

    template <typename T> void Add(const T& value)
    {
        // No padding, whose bytes would be anything.
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
        std::memcpy(_at, &value, sizeof value);
        _at += sizeof value;
    }

    /// A colour as its four channels' bytes: two colours of one key draw the same picture. Packing them to bytes
    /// of 0 to 255 first, with its care for every value, cost the key most of its work.
    void AddColor(const Color& color)
    {
        Add(color.r);
        Add(color.g);
        Add(color.b);
        Add(color.a);
    }

    void AddText(std::string_view text)
    {
        Add(text.size());
        std::memcpy(_at, text.data(), text.size());
        _at += text.size();
    }

    std::string Finish() &&
    {
        assert(_at == _key.data() + _key.size());
        return std::move(_key);
    }

private:
    std::string _key;
    char* _at;
};

// The bytes of a layout key after its three texts (each written with its length first).
constexpr size_t LayoutKeyFixedBytes = 3 * sizeof(size_t) + sizeof(FontWeight) + sizeof(float) + 2 * sizeof(Color)
    + sizeof(float) + sizeof(bool) + sizeof(Color) + sizeof(bool) + 2 * sizeof(float) + 2 * sizeof(bool) + sizeof(float)
    + sizeof(TextAlign) + sizeof(TextVerticalAlign);

// What a picture's key adds to its layout's.
constexpr size_t RenderKeyExtraBytes = sizeof(int) + sizeof(float);

void WriteLayoutKey(KeyWriter& key, const TextSettings& s)
{
    key.AddText(s.Text);
    key.AddText(s.Style.Language);
    key.AddText(s.Style.Families);
    key.Add(s.Style.Weight);
    key.Add(s.Style.Size);
    key.AddColor(s.Style.Color);
    key.AddColor(s.Style.OutlineColor);
    key.Add(s.Style.OutlineWidth);
    key.Add(s.Style.GradientBottom.has_value());
    key.AddColor(s.Style.GradientBottom.value_or(Color::Clear()));
    key.Add(s.RichText);
    key.Add(s.Width);
    key.Add(s.Height);
    key.Add(s.Wrap);
    key.Add(s.ShrinkToFit);
    key.Add(s.MinSize);
    key.Add(s.Align);
    key.Add(s.VerticalAlign);
}

size_t LayoutKeySize(const TextSettings& s)
{
    return LayoutKeyFixedBytes + s.Text.size() + s.Style.Language.size() + s.Style.Families.size();
}

std::string LayoutKey(const TextSettings& s)
{
    KeyWriter key(LayoutKeySize(s));
    WriteLayoutKey(key, s);
    return std::move(key).Finish();
}

/// The entries used most recently, kept in two segments so that a stream of entries used once cannot push out those
/// used again: a new entry starts on trial, and one found again while on trial joins the kept segment, which holds at
/// most three quarters of the room and hands its least recent entry back to trial when full. The least recent entry
/// on trial goes first. A counter's passing values thus only ever displace each other, while a timer's digits or a
/// damage value seen twice stay.
template <typename T> class UsageCache {
public:
    explicit UsageCache(size_t capacity, size_t byteBudget = 0)
        : _capacity(capacity)
        , _keptCapacity(capacity * 3 / 4)
        , _byteBudget(byteBudget)
    {
    }

    std::shared_ptr<T> Find(const std::string& key)
    {
        const auto found = _index.find(key);
        if (found == _index.end())
            return nullptr;
        const auto entry = found->second;
        if (!entry->Kept) {
            entry->Kept = true;
            _kept.splice(_kept.begin(), _trial, entry);
            if (_kept.size() > _keptCapacity) {
                _kept.back().Kept = false;
                _trial.splice(_trial.begin(), _kept, std::prev(_kept.end()));
            }
        } else {
            _kept.splice(_kept.begin(), _kept, entry);
        }
        return entry->Value;
    }

    void Add(std::string key, std::shared_ptr<T> value, size_t bytes = 0)
    {
        if (const auto found = _index.find(key); found != _index.end())
            Remove(found->second);
        _trial.push_front({ key, std::move(value), bytes, false });
        _index[std::move(key)] = _trial.begin();
        _bytes += bytes;
        while (Size() > _capacity || (_byteBudget > 0 && _bytes > _byteBudget && Size() > 1))
            Remove(Victim());
    }

    void Clear()
    {
        _trial.clear();
        _kept.clear();
        _index.clear();
        _bytes = 0;
    }

private:
    struct Entry {
        std::string Key;
        std::shared_ptr<T> Value;
        size_t Bytes = 0;
        bool Kept = false;
    };
    using Position = typename std::list<Entry>::iterator;

    size_t Size() const { return _trial.size() + _kept.size(); }

    // The least recent entry on trial, unless that is the one just added and kept ones remain.
    Position Victim() { return _trial.size() > 1 || _kept.empty() ? std::prev(_trial.end()) : std::prev(_kept.end()); }

    void Remove(Position entry)
    {
        _bytes -= entry->Bytes;
        _index.erase(entry->Key);
        (entry->Kept ? _kept : _trial).erase(entry);
    }

    size_t _capacity;
    size_t _keptCapacity;
    size_t _byteBudget;
    size_t _bytes = 0;
    std::list<Entry> _trial;
    std::list<Entry> _kept;
    std::unordered_map<std::string, Position> _index;
};

/// How much text work was done, on every thread that does it.
struct WorkCounts {
    std::atomic<int> Layouts { 0 };
    std::atomic<int> Renders { 0 };
    std::atomic<int> MainThreadRenders { 0 };
    std::atomic<int> Outlines { 0 };
};

/// The outline strokes of single glyphs, each drawn once into a coverage mask of its own and kept for the typesetters
/// of every thread: stroking a text's outline is most of the work of drawing it, a counter or a damage number draws the
/// same few glyphs over and over, and a picture the main thread must draw itself, as the engine's thread had not begun
/// it, takes the masks that thread stroked. A mask is drawn for a font face at a size, a glyph, a picture scale, a
/// stroke width and the glyph's position within a pixel, to a quarter of a pixel either way; its colour is applied
/// when the masks are merged. A face is told by its font's description, which is the same for the fonts that each
/// thread's font map loads for it, whose outlines are the same. Safe from any thread.
class OutlineMasks {
public:
    /// Positions within a pixel that masks are drawn for, along each axis.
    static constexpr int Phases = 4;

    struct Mask {
        int X = 0; // the mask's top-left pixel from the pixel the glyph's origin falls in
        int Y = 0;
        int Width = 0;
        int Height = 0;
        std::vector<uint8_t> Coverage; // rows of Width bytes
    };
    struct Key {
        uint32_t Face; // see FaceOf
        PangoGlyph Glyph;
        float Scale;
        double StrokeWidth;
        int Phase;
        bool operator==(const Key&) const = default;
    };

    explicit OutlineMasks(WorkCounts& counts)
        : _counts(counts)
    {
    }

    /// A number for the face and size a font's description names, the same for every font that names them.
    uint32_t FaceOf(const std::string& description)
    {
        const std::lock_guard lock(_mutex);
        return _faces.emplace(description, static_cast<uint32_t>(_faces.size())).first->second;
    }

    std::shared_ptr<const Mask> Find(const Key& key)
    {
        const std::lock_guard lock(_mutex);
        const auto found = _masks.find(key);
        return found != _masks.end() ? found->second : nullptr;
    }

    /// Keeps a mask just stroked; one that another thread kept meanwhile stays, and is returned.
    std::shared_ptr<const Mask> Add(const Key& key, Mask mask)
    {
        ++_counts.Outlines;
        const std::lock_guard lock(_mutex);
        if (const auto found = _masks.find(key); found != _masks.end())
            return found->second;
        if (_masks.size() >= MaxMasks || _bytes >= MaxBytes) {
            _masks.clear();
            _bytes = 0;
        }
        _bytes += mask.Coverage.size();
        return _masks.emplace(key, std::make_shared<const Mask>(std::move(mask))).first->second;
    }

    void Clear()
    {
        const std::lock_guard lock(_mutex);
        _masks.clear();
        _bytes = 0;
    }

private:
    static constexpr size_t MaxMasks = 4096;
    static constexpr size_t MaxBytes = size_t { 8 } << 20;

    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            size_t hash = std::hash<uint32_t> {}(key.Face);
            for (const size_t part : { std::hash<PangoGlyph> {}(key.Glyph), std::hash<float> {}(key.Scale),
                     std::hash<double> {}(key.StrokeWidth), std::hash<int> {}(key.Phase) })
                hash = hash * 1000003 ^ part;
            return hash;
        }
    };

    WorkCounts& _counts;
    std::mutex _mutex;
    std::unordered_map<Key, std::shared_ptr<const Mask>, KeyHash> _masks;
    std::unordered_map<std::string, uint32_t> _faces;
    size_t _bytes = 0;
};

/// The cairo fonts that the typesetters lay out and draw with, each held once. Cairo keeps its scaled fonts in one
/// cache for the whole process, so the typesetters of both threads draw with the same ones, and the one we build with
/// lets a font's last reference go before it takes the cache's lock: a thread that takes the font from the cache again
/// meanwhile, and draws with it, freezes its glyph cache under the releasing thread, which aborts. So no font that text
/// work uses loses its last reference while text work may run: they are held here from their first use, and let go
/// while neither thread lays out or draws. Only those that nothing else holds then are let go: the others (the fonts
/// of a layout that a label keeps past the clear, of a font map's own caches, or the one cairo handed out last) would
/// lose their last reference later, on whichever thread lets them go, so they stay held until a later release finds
/// them held here alone. Safe from any thread.
class HeldFonts {
public:
    HeldFonts() = default;
    HeldFonts(const HeldFonts&) = delete;
    HeldFonts& operator=(const HeldFonts&) = delete;
    ~HeldFonts()
    {
        for (cairo_scaled_font_t* font : _fonts)
            cairo_scaled_font_destroy(font);
    }

    /// Holds `font`, which the caller holds already.
    void Hold(cairo_scaled_font_t* font)
    {
        if (!font)
            return;
        const std::lock_guard lock(_mutex);
        if (_fonts.insert(font).second)
            cairo_scaled_font_reference(font);
    }

    /// Holds the font that a layout's run shapes and measures with.
    void Hold(PangoFont* font)
    {
        if (font && PANGO_IS_CAIRO_FONT(font))
            Hold(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
    }

    /// Holds the font that `cr` drew its last glyphs with, at its own transform.
    void HoldDrawn(cairo_t* cr) { Hold(cairo_get_scaled_font(cr)); }

    /// Lets go every font that nothing else holds: only while no typesetter is at work.
    void Release()
    {
        std::vector<cairo_scaled_font_t*> released;
        {
            const std::lock_guard lock(_mutex);
            for (auto it = _fonts.begin(); it != _fonts.end();) {
                if (cairo_scaled_font_get_reference_count(*it) > 1) {
                    ++it;
                    continue;
                }
                released.push_back(*it);
                it = _fonts.erase(it);
            }
        }
        for (cairo_scaled_font_t* font : released)
            cairo_scaled_font_destroy(font);
    }

    size_t Count()
    {
        const std::lock_guard lock(_mutex);
        return _fonts.size();
    }

private:
    std::mutex _mutex;
    std::unordered_set<cairo_scaled_font_t*> _fonts;
};

/// One typesetter's way to the outline masks: it strokes the masks missing with its own fonts. Its fonts are held, so
/// that no other font takes their address while their faces are remembered. Unsafe: one thread.
class GlyphOutlines {
public:
    static constexpr int Phases = OutlineMasks::Phases;
    using Mask = OutlineMasks::Mask;

    GlyphOutlines(OutlineMasks& masks, HeldFonts& fonts)
        : _masks(masks)
        , _fonts(fonts)
    {
    }
    GlyphOutlines(const GlyphOutlines&) = delete;
    GlyphOutlines& operator=(const GlyphOutlines&) = delete;
    ~GlyphOutlines() { Clear(); }

    /// The outline of `glyph` stroked `strokeWidth` units wide at `scale` pixels a unit, its origin `phaseX` and
    /// `phaseY` quarters of a pixel right of and below the top-left corner of its pixel.
    std::shared_ptr<const Mask> Get(
        PangoFont* font, PangoGlyph glyph, float scale, double strokeWidth, int phaseX, int phaseY)
    {
        const OutlineMasks::Key key { FaceOf(font), glyph, scale, strokeWidth, phaseX + phaseY * Phases };
        if (std::shared_ptr<const Mask> found = _masks.Find(key))
            return found;
        return _masks.Add(key, Stroke(_fonts, font, glyph, scale, strokeWidth, phaseX, phaseY));
    }

    /// Forgets the fonts it met; the masks are the engine's.
    void Clear()
    {
        for (const auto& [font, face] : _faces)
            g_object_unref(font);
        _faces.clear();
    }

    /// Sets the stroke that outlines are drawn with: `width` units wide, rounded, its curves flattened coarsely.
    static void SetStroke(cairo_t* cr, double width)
    {
        // A coarser flattening of the glyph curves (in pixels) makes the stroke a third cheaper, unseen.
        cairo_set_tolerance(cr, 0.3);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }

    /// Adds one glyph's shape to the path at the current point.
    static void AddGlyphPath(cairo_t* cr, HeldFonts& fonts, PangoFont* font, const PangoGlyphInfo& glyph)
    {
        PangoGlyphInfo alone = glyph;
        alone.geometry.x_offset = alone.geometry.y_offset = 0;
        int cluster = 0;
        PangoGlyphString one { 1, &alone, &cluster, 0 };
        pango_cairo_glyph_string_path(cr, font, &one);
        fonts.HoldDrawn(cr);
    }

private:
    uint32_t FaceOf(PangoFont* font)
    {
        if (const auto found = _faces.find(font); found != _faces.end())
            return found->second;
        PangoFontDescription* description = pango_font_describe_with_absolute_size(font);
        char* text = pango_font_description_to_string(description);
        const uint32_t face = _masks.FaceOf(text);
        g_free(text);
        pango_font_description_free(description);
        g_object_ref(font);
        _faces.emplace(font, face);
        return face;
    }

    static Mask Stroke(
        HeldFonts& fonts, PangoFont* font, PangoGlyph glyph, float scale, double strokeWidth, int phaseX, int phaseY)
    {
        PangoRectangle ink;
        pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
        // The stroke reaches half its width past the shape, and its edge's soft pixel beyond.
        const double reach = strokeWidth / 2 * scale + 2;
        const double originX = static_cast<double>(phaseX) / Phases;
        const double originY = static_cast<double>(phaseY) / Phases;
        Mask mask;
        mask.X = FloorToInt(originX + ToUnits(ink.x) * scale - reach);
        mask.Y = FloorToInt(originY + ToUnits(ink.y) * scale - reach);
        mask.Width = CeilToInt(originX + ToUnits(ink.x + ink.width) * scale + reach) - mask.X;
        mask.Height = CeilToInt(originY + ToUnits(ink.y + ink.height) * scale + reach) - mask.Y;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.Width, mask.Height);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, originX - mask.X, originY - mask.Y);
        cairo_scale(cr, scale, scale);
        cairo_move_to(cr, 0, 0);
        PangoGlyphInfo info {};
        info.glyph = glyph;
        AddGlyphPath(cr, fonts, font, info);
        SetStroke(cr, strokeWidth);
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        mask.Coverage.resize(static_cast<size_t>(mask.Width) * static_cast<size_t>(mask.Height));
        for (int y = 0; y < mask.Height; ++y)
            std::memcpy(mask.Coverage.data() + static_cast<ptrdiff_t>(y) * mask.Width,
                data + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(mask.Width));
        cairo_surface_destroy(surface);
        return mask;
    }

    OutlineMasks& _masks;
    HeldFonts& _fonts;
    std::unordered_map<PangoFont*, uint32_t> _faces;
};

/// Whether a text that does not fit its box at full size fits at a fraction of it, told from the full size's layout
/// alone where that is certain. Every size the shrinking tries costs a layout, and a size Pango has not seen yet costs
/// far more: it asks fontconfig for the text's fonts and their metrics at that size. A text whose paragraphs are one
/// line each, without indents, keeps its lines as it shrinks, and its width and height shrink in proportion to its
/// size (metrics are unhinted); whether it fits is then in doubt only near the size where it just fits, which is laid
/// out to be sure.
struct ShrinkForecast {
    /// How far from the edge, as a share of the box, a size's forecast is taken as certain: fifty times what the
    /// rounding of glyph advances and line heights at another size moves a text (a ten-thousandth).
    static constexpr double Certainty = 0.005;

    /// The text's largest share of its box (its widest line over the box's width, or its height over the box's
    /// height) at full size; 0 when its layout does not shrink in proportion.
    double Share = 0;

    static ShrinkForecast Of(const BuiltText& text, const TextSettings& s)
    {
        ShrinkForecast forecast;
        if (!text.Parsed.Indents.empty())
            return forecast;
        double widest = 0;
        for (const auto& p : text.Paragraphs) {
            if (pango_layout_get_line_count(p.Layout.get()) != 1)
                return forecast;
            widest = std::max(widest, ToUnits(p.Logical.width));
        }
        double share = 0;
        if (s.Width > 0)
            share = widest / s.Width;
        if (s.Height > 0)
            share = std::max(share, static_cast<double>(text.Info.Height) / s.Height);
        // At full size it does not fit: a text that seems to is kept by something else, and is laid out at each size.
        if (share >= 1)
            forecast.Share = share;
        return forecast;
    }

    /// Whether the text fits at `fraction` of its full size, when that is certain.
    std::optional<bool> FitsAt(double fraction) const
    {
        const double share = Share * fraction;
        if (Share <= 0 || std::abs(share - 1) <= Certainty)
            return std::nullopt;
        return share < 1;
    }
};

/// Lays text out and draws it with a Pango context of its own, on the one thread that uses it: Pango's objects are
/// not thread-safe, but separate font maps work side by side. Keeps the layouts it made. What it does with cairo's
/// fonts, it does in a turn of `FontWork`, which the typesetters of both threads share.
struct Typesetter {
    PangoFontMap* FontMap = nullptr;
    PangoContext* Context = nullptr;
    UsageCache<BuiltText> Layouts;
    GlyphOutlines Outlines;
    /// The weight Hangul is drawn in for each weight asked, found once.
    mutable std::map<PangoWeight, PangoWeight> HangulWeights;
    WorkCounts& Counts;
    HeldFonts& Fonts;
    FontTurns& FontWork; // see TextEngine::Impl::FontWork
    const bool OnMainThread; // takes its turns before the other's

    Typesetter(WorkCounts& counts, OutlineMasks& masks, HeldFonts& fonts, FontTurns& fontWork, size_t layoutEntries,
        bool onMainThread)
        : Layouts(layoutEntries)
        , Outlines(masks, fonts)
        , Counts(counts)
        , Fonts(fonts)
        , FontWork(fontWork)
        , OnMainThread(onMainThread)
    {
        // Fontconfig's configuration is read here, on the main thread, before the first font map is made. A font map
        // that finds none has a thread of its own read it, while this one builds its first fonts' patterns in
        // fontconfig beside it, and hands it over through glib's futex locks, which the thread sanitizer cannot see:
        // every later use of it on another thread would look like a race. Read here, it is whole before any other
        // thread (pango's, the engine's) starts; the first font waited for it anyway.
        if (onMainThread && !FcInit())
            Log::Warning(LogTag, "Fontconfig could not read its configuration; text falls back to other fonts.");
        FontMap = pango_cairo_font_map_new();
        Context = pango_font_map_create_context(FontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        // Unhinted, unrounded metrics: a layout measured in units is the same layout at any pixel scale.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(Context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(Context, FALSE);
        if (onMainThread)
            CheckFonts();
    }

    ~Typesetter()
    {
        Layouts.Clear();
        Outlines.Clear();
        g_object_unref(Context);
        g_object_unref(FontMap);
    }

    void CheckFonts()
    {
        for (const char* wanted : { "M PLUS 1", "Noto Sans CJK KR", "Noto Sans Thai" }) {
            // Not from_string: it would read the "1" of "M PLUS 1" as a size.
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, wanted);
            pango_font_description_set_absolute_size(description, 20 * PANGO_SCALE);
            PangoFont* font = pango_font_map_load_font(FontMap, Context, description);
            PangoFontDescription* loaded = font ? pango_font_describe(font) : nullptr;
            const char* family = loaded ? pango_font_description_get_family(loaded) : nullptr;
            if (!family || std::string_view(family) != wanted)
                Log::Warning(LogTag,
                    "The font \"{}\" is not installed; text falls back to other fonts. "
                    "scripts/setup installs fonts-mplus, fonts-noto-core and fonts-noto-cjk.",
                    wanted);
            if (loaded)
                pango_font_description_free(loaded);
            if (font)
                g_object_unref(font);
            pango_font_description_free(description);
        }
    }

    // Hangul comes from a fallback family whose faces stop short of the Black one (Bold, where M PLUS 1 goes to
    // Black). A text that holds Hangul asks every character for the weight Hangul is drawn in, so that the Latin
    // letters and digits beside it take the same weight, not a heavier one.
    PangoWeight WeightFor(const BuiltText& text, PangoWeight wanted) const
    {
        if (!text.HoldsHangul)
            return wanted;
        auto found = HangulWeights.find(wanted);
        if (found == HangulWeights.end()) {
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, "Noto Sans CJK KR");
            pango_font_description_set_weight(description, wanted);
            pango_font_description_set_absolute_size(description, 20 * PANGO_SCALE);
            PangoWeight drawn = wanted;
            if (PangoFont* font = pango_font_map_load_font(FontMap, Context, description)) {
                PangoFontDescription* loaded = pango_font_describe(font);
                drawn = std::min(wanted, pango_font_description_get_weight(loaded));
                pango_font_description_free(loaded);
                g_object_unref(font);
            }
            pango_font_description_free(description);
            found = HangulWeights.emplace(wanted, drawn).first;
        }
        return found->second;
    }

    static double Amount(const RichText::Indent& indent, const TextSettings& s, float scale)
    {
        return indent.IsPercent ? indent.Amount / 100.0 * s.Width : indent.Amount * scale;
    }

    PangoAttrList* Attributes(const BuiltText& text, const Paragraph& p, const TextSettings& s, float scale) const
    {
        PangoAttrList* list = pango_attr_list_new();
        PangoAttribute* language = pango_attr_language_new(pango_language_from_string(s.Style.Language.c_str()));
        pango_attr_list_insert(list, language);
        for (const auto& span : text.Parsed.Spans) {
            if (span.End <= p.Begin || span.Begin >= p.End || span.Kind == RichText::SpanKind::Link)
                continue;
            const auto start = static_cast<guint>(p.ToLocal(span.Begin, false));
            const auto end = static_cast<guint>(p.ToLocal(span.End, true));
            const auto insert = [&](PangoAttribute* attribute) {
                attribute->start_index = start;
                attribute->end_index = end;
                pango_attr_list_insert(list, attribute);
            };
            switch (span.Kind) {
            case RichText::SpanKind::Color: {
                const uint32_t color = span.Color.ToPacked();
                insert(pango_attr_foreground_new(Channel16(color, 24), Channel16(color, 16), Channel16(color, 8)));
                insert(pango_attr_foreground_alpha_new(Channel16(color, 0)));
                break;
            }
            case RichText::SpanKind::Bold:
                insert(pango_attr_weight_new(
                    WeightFor(text, s.Style.Weight == FontWeight::Black ? PANGO_WEIGHT_HEAVY : PANGO_WEIGHT_BOLD)));
                break;
            case RichText::SpanKind::Underline:
                insert(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                break;
            case RichText::SpanKind::Size: {
                const double size = span.SizeIsPercent ? s.Style.Size * span.Size / 100.0 : span.Size;
                insert(pango_attr_size_new_absolute(std::max(1, ToPango(size * scale))));
                break;
            }
            case RichText::SpanKind::Link:
                break;
            }
        }
        return list;
    }

    LayoutPtr MakeLayout(const BuiltText& text, const Paragraph& p, const TextSettings& s, float scale,
        PangoWrapMode wrap, double base, double hanging) const
    {
        const std::string_view plain = text.Parsed.Text;
        std::string content(plain.substr(p.Begin, p.End - p.Begin));
        if (p.TabAt != NoOffset)
            content.insert(p.TabAt - p.Begin, 1, '\t');

        LayoutPtr layout(pango_layout_new(Context));
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(
            description, s.Style.Families.empty() ? FamiliesFor(s.Style.Language) : s.Style.Families.c_str());
        pango_font_description_set_weight(description,
            WeightFor(text, s.Style.Weight == FontWeight::Black ? PANGO_WEIGHT_HEAVY : PANGO_WEIGHT_MEDIUM));
        pango_font_description_set_absolute_size(description, std::max(1, ToPango(s.Style.Size * scale)));
        pango_layout_set_font_description(layout.get(), description);
        pango_font_description_free(description);

        pango_layout_set_text(layout.get(), content.data(), static_cast<int>(content.size()));
        PangoAttrList* attributes = Attributes(text, p, s, scale);
        const bool keptWords = KeepKoreanWordsWhole(attributes, content);
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);

        // Without wrapping Pango gets no width at all (any width wraps); Place() aligns such lines itself.
        if (s.Width > 0 && s.Wrap) {
            pango_layout_set_width(layout.get(), std::max(1, ToPango(s.Width - base)));
            pango_layout_set_wrap(layout.get(), wrap);
            // Breaking inside words is the last resort for a word longer than the line; Korean ones too.
            if (keptWords && wrap == PANGO_WRAP_WORD_CHAR && OverflowsWidth(layout.get())) {
                attributes = Attributes(text, p, s, scale);
                pango_layout_set_attributes(layout.get(), attributes);
                pango_attr_list_unref(attributes);
            }
        }
        const PangoAlignment alignment = s.Align == TextAlign::Center ? PANGO_ALIGN_CENTER
            : s.Align == TextAlign::Right                             ? PANGO_ALIGN_RIGHT
                                                                      : PANGO_ALIGN_LEFT;
        pango_layout_set_alignment(layout.get(), alignment);
        if (hanging > 0) {
            pango_layout_set_indent(layout.get(), -ToPango(hanging));
            PangoTabArray* tabs = pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_LEFT, ToPango(hanging));
            pango_layout_set_tabs(layout.get(), tabs);
            pango_tab_array_free(tabs);
        }
        return layout;
    }

    // Lays the text out at a fraction of its size; true when it fits the box.
    bool Build(BuiltText& text, const TextSettings& s, float scale, PangoWrapMode wrap)
    {
        text.Paragraphs.clear();
        text.FontScale = scale;
        const std::string& plain = text.Parsed.Text;
        text.HoldsHangul = HasHangul(plain);
        bool fits = true;
        size_t begin = 0;
        while (begin <= plain.size()) {
            size_t end = plain.find('\n', begin);
            const size_t next = end == std::string::npos ? plain.size() + 1 : end + 1;
            if (end == std::string::npos)
                end = plain.size();
            Paragraph p;
            p.Begin = begin;
            p.End = (end > begin && plain[end - 1] == '\r') ? end - 1 : end;

            double base = 0;
            const RichText::Indent* inside = nullptr;
            for (const auto& indent : text.Parsed.Indents) {
                if (indent.Offset <= p.Begin)
                    base = Amount(indent, s, scale);
                else if (indent.Offset < p.End && !inside)
                    inside = &indent;
            }
            double hanging = inside ? Amount(*inside, s, scale) - base : 0;
            if (hanging > 0)
                p.TabAt = inside->Offset;
            p.Layout = MakeLayout(text, p, s, scale, wrap, base, hanging);
            if (p.TabAt != NoOffset) {
                // When what stands before the tag is wider than the indent, the text just follows it.
                PangoRectangle position;
                pango_layout_index_to_pos(p.Layout.get(), p.ToLocal(p.TabAt, false), &position);
                if (ToUnits(position.x) > hanging + FitTolerance) {
                    p.TabAt = NoOffset;
                    p.Layout = MakeLayout(text, p, s, scale, wrap, base, hanging);
                }
            }
            pango_layout_get_extents(p.Layout.get(), &p.Ink, &p.Logical);
            p.X = base;
            if (s.Width > 0 && !s.Wrap) {
                fits = fits && base + ToUnits(p.Logical.width) <= s.Width + FitTolerance;
            } else if (s.Width > 0) {
                const int width = pango_layout_get_width(p.Layout.get());
                for (PangoLayoutIter* it = pango_layout_get_iter(p.Layout.get()); it;) {
                    PangoRectangle line;
                    pango_layout_iter_get_line_extents(it, nullptr, &line);
                    const bool wide = line.x + line.width > width + ToPango(FitTolerance) || line.x < 0;
                    fits = fits && !wide;
                    if (!pango_layout_iter_next_line(it)) {
                        pango_layout_iter_free(it);
                        it = nullptr;
                    }
                }
            }
            text.Paragraphs.push_back(std::move(p));
            begin = next;
        }

        Place(text, s);
        if (s.Height > 0 && text.Info.Height > s.Height + FitTolerance)
            fits = false;
        return fits;
    }

    // Positions the paragraphs in the box and fills the measurements.
    static void Place(BuiltText& text, const TextSettings& s)
    {
        double widest = 0;
        for (const auto& p : text.Paragraphs)
            widest = std::max(widest, p.X + ToUnits(p.Logical.width));
        const double boxWidth = s.Width > 0 ? s.Width : widest;
        const double alignFactor = s.Align == TextAlign::Center ? 0.5 : s.Align == TextAlign::Right ? 1.0 : 0.0;
        const bool alignedByPango = s.Width > 0 && s.Wrap;
        double y = 0;
        for (auto& p : text.Paragraphs) {
            if (!alignedByPango)
                p.X += (boxWidth - p.X - ToUnits(p.Logical.width)) * alignFactor;
            p.Y = y;
            y += ToUnits(p.Logical.height);
        }
        const double height = y;
        const double verticalFactor = s.VerticalAlign == TextVerticalAlign::Middle ? 0.5
            : s.VerticalAlign == TextVerticalAlign::Bottom                         ? 1.0
                                                                                   : 0.0;
        const double shift = s.Height > 0 ? (s.Height - height) * verticalFactor : 0;
        double left = boxWidth, right = 0;
        text.InkLeft = text.InkTop = 1e30;
        text.InkRight = text.InkBottom = -1e30;
        int lines = 0;
        for (auto& p : text.Paragraphs) {
            p.Y += shift;
            left = std::min(left, p.X + ToUnits(p.Logical.x));
            right = std::max(right, p.X + ToUnits(p.Logical.x + p.Logical.width));
            lines += pango_layout_get_line_count(p.Layout.get());
            if (p.Ink.width > 0 && p.Ink.height > 0) {
                text.InkLeft = std::min(text.InkLeft, p.X + ToUnits(p.Ink.x));
                text.InkTop = std::min(text.InkTop, p.Y + ToUnits(p.Ink.y));
                text.InkRight = std::max(text.InkRight, p.X + ToUnits(p.Ink.x + p.Ink.width));
                text.InkBottom = std::max(text.InkBottom, p.Y + ToUnits(p.Ink.y + p.Ink.height));
            }
        }
        if (right < left)
            left = right = 0;
        text.Info.X = static_cast<float>(left);
        text.Info.Y = static_cast<float>(shift);
        text.Info.Width = static_cast<float>(right - left);
        text.Info.Height = static_cast<float>(height);
        text.Info.LineCount = lines;
    }

    void CountCharacters(BuiltText& text)
    {
        text.ClusterStarts.clear();
        for (const auto& p : text.Paragraphs) {
            const char* content = pango_layout_get_text(p.Layout.get());
            int count = 0;
            const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(p.Layout.get(), &count);
            int index = 0;
            for (const char* c = content; *c && index < count; c = g_utf8_next_char(c), ++index) {
                const int local = static_cast<int>(c - content);
                const bool isTab = p.TabAt != NoOffset && static_cast<size_t>(local) == p.TabAt - p.Begin;
                if (attrs[index].is_cursor_position && !isTab)
                    text.ClusterStarts.push_back(p.ToPlain(local));
            }
        }
        text.Info.CharacterCount = static_cast<int>(text.ClusterStarts.size());

        text.Info.MissingGlyphCount = 0;
        for (const auto& p : text.Paragraphs) {
            PangoLayoutIter* it = pango_layout_get_iter(p.Layout.get());
            do {
                if (const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it)) {
                    Fonts.Hold(run->item->analysis.font);
                    for (int i = 0; i < run->glyphs->num_glyphs; ++i)
                        if (run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                            ++text.Info.MissingGlyphCount;
                }
            } while (pango_layout_iter_next_run(it));
            pango_layout_iter_free(it);
        }
    }

    static void FindLinks(BuiltText& text)
    {
        text.Info.Links.clear();
        for (const auto& span : text.Parsed.Spans) {
            if (span.Kind != RichText::SpanKind::Link)
                continue;
            for (const auto& p : text.Paragraphs) {
                if (span.End <= p.Begin || span.Begin >= p.End)
                    continue;
                const int begin = p.ToLocal(span.Begin, false);
                const int end = p.ToLocal(span.End, true);
                PangoLayoutIter* it = pango_layout_get_iter(p.Layout.get());
                do {
                    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
                    const int from = std::max(begin, line->start_index);
                    const int to = std::min(end, line->start_index + line->length);
                    if (from >= to)
                        continue;
                    PangoRectangle extents;
                    pango_layout_iter_get_line_extents(it, nullptr, &extents);
                    int* ranges = nullptr;
                    int rangeCount = 0;
                    pango_layout_line_get_x_ranges(line, from, to, &ranges, &rangeCount);
                    for (int r = 0; r < rangeCount; ++r)
                        text.Info.Links.push_back({ span.LinkId, static_cast<float>(p.X + ToUnits(ranges[2 * r])),
                            static_cast<float>(p.Y + ToUnits(extents.y)),
                            static_cast<float>(ToUnits(ranges[2 * r + 1] - ranges[2 * r])),
                            static_cast<float>(ToUnits(extents.height)) });
                    g_free(ranges);
                } while (pango_layout_iter_next_line(it));
                pango_layout_iter_free(it);
            }
        }
    }

    std::shared_ptr<BuiltText> BuildText(const TextSettings& s)
    {
        auto text = std::make_shared<BuiltText>();
        text->Parsed = RichText::Parse(s.Text, s.RichText);
        const float size = std::max(s.Style.Size, 0.5f);
        bool fits = true;
        float settled = 0; // the size shrunk to, which its fraction of the full size may not give exactly
        if (!s.ShrinkToFit || (s.Width <= 0 && s.Height <= 0)) {
            fits = Build(*text, s, 1, PANGO_WRAP_WORD_CHAR);
        } else if (!(fits = Build(*text, s, 1, PANGO_WRAP_WORD))) {
            // The largest size of the shrink steps that fits, searched first from the minimum to below the full size,
            // then below the minimum. The steps lie at whole multiples of `ShrinkStep`: the texts that shrink share a
            // few sizes, which each thread loads a font for once, not a size of their own apiece. Only the sizes that
            // the full size's layout leaves in doubt are laid out.
            const ShrinkForecast forecast = ShrinkForecast::Of(*text, s);
            const auto sizeOf = [](int step) { return static_cast<float>(step) * ShrinkStep; };
            const auto fitsAt = [&](int step) {
                const float fraction = sizeOf(step) / size;
                if (const std::optional<bool> known = forecast.FitsAt(fraction))
                    return *known;
                return Build(*text, s, fraction, PANGO_WRAP_WORD);
            };
            const int smallest = static_cast<int>(std::ceil(SmallestShrunkSize / ShrinkStep));
            int top = static_cast<int>(std::ceil(size / ShrinkStep)) - 1;
            int bottom = std::max(smallest, static_cast<int>(std::ceil(s.MinSize / ShrinkStep)));
            if (bottom > top || !fitsAt(bottom)) {
                top = std::min(top, bottom - 1);
                bottom = smallest;
            }
            if (bottom <= top && fitsAt(bottom)) {
                // `bottom` fits and the step above `top` does not.
                int above = top + 1;
                while (above - bottom > 1) {
                    const int middle = (bottom + above) / 2;
                    (fitsAt(middle) ? bottom : above) = middle;
                }
                fits = Build(*text, s, sizeOf(bottom) / size, PANGO_WRAP_WORD);
                settled = sizeOf(bottom);
            } else {
                fits = false;
                Build(*text, s, std::min(1.0f, sizeOf(smallest) / size), PANGO_WRAP_WORD_CHAR);
            }
        }
        text->Info.Fits = fits;
        text->Info.FontSize = settled > 0 ? settled : s.Style.Size * text->FontScale;
        text->OutlineWidth = s.Style.OutlineWidth * text->FontScale;
        CountCharacters(*text);
        FindLinks(*text);
        ++Counts.Layouts;
        return text;
    }

    std::shared_ptr<BuiltText> Get(const TextSettings& s) { return Get(s, LayoutKey(s)); }

    /// The layout for settings whose key the caller has built already.
    std::shared_ptr<BuiltText> Get(const TextSettings& s, std::string key)
    {
        if (auto found = Layouts.Find(key))
            return found;
        const FontTurns::Turn turn(FontWork, OnMainThread);
        auto text = BuildText(s);
        Layouts.Add(std::move(key), text);
        return text;
    }

    std::shared_ptr<RenderedText> Draw(const BuiltText& text, const TextSettings& s, float scale)
    {
        auto result = std::make_shared<RenderedText>();
        result->Layout = text.Info;
        result->Scale = scale;
        if (text.InkRight <= text.InkLeft || text.InkBottom <= text.InkTop)
            return result;
        const double pad = text.OutlineWidth + 1;
        int x0 = FloorToInt((text.InkLeft - pad) * scale);
        int y0 = FloorToInt((text.InkTop - pad) * scale);
        int width = CeilToInt((text.InkRight + pad) * scale) - x0;
        int height = CeilToInt((text.InkBottom + pad) * scale) - y0;
        if (width > LargestImageSide || height > LargestImageSide) {
            Log::Warning(LogTag, "A text of {}x{} pixels is drawn smaller to stay within {} pixels a side", width,
                height, LargestImageSide);
            return Draw(
                text, s, scale * static_cast<float>(LargestImageSide) / static_cast<float>(std::max(width, height)));
        }
        size_t cut = NoOffset;
        if (s.MaxVisibleCharacters >= 0 && static_cast<size_t>(s.MaxVisibleCharacters) < text.ClusterStarts.size())
            cut = text.ClusterStarts[static_cast<size_t>(s.MaxVisibleCharacters)];

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        {
            const FontTurns::Turn turn(FontWork, OnMainThread);
            cairo_t* cr = cairo_create(surface);
            cairo_translate(cr, -x0, -y0);
            cairo_scale(cr, scale, scale);
            if (text.OutlineWidth > 0)
                DrawOutline(cr, text, s, cut, scale, x0, y0, width, height);
            DrawRuns(cr, Fonts, text, s, cut);
            cairo_destroy(cr);
        }
        cairo_surface_flush(surface);

        result->Pixels.width = width;
        result->Pixels.height = height;
        result->Pixels.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        uint8_t* out = result->Pixels.pixels.data();
        for (int y = 0; y < height; ++y) {
            // Cairo keeps premultiplied 0xAARRGGBB words in native order.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                const uint32_t argb = row[x];
                *out++ = static_cast<uint8_t>(argb >> 16);
                *out++ = static_cast<uint8_t>(argb >> 8);
                *out++ = static_cast<uint8_t>(argb);
                *out++ = static_cast<uint8_t>(argb >> 24);
            }
        }
        cairo_surface_destroy(surface);
        result->ImageX = static_cast<float>(x0) / scale;
        result->ImageY = static_cast<float>(y0) / scale;
        ++Counts.Renders;
        return result;
    }

    /// Where the outline pass merges its glyphs' strokes: the outline's coverage, in the picture's pixels.
    struct OutlineCoverage {
        GlyphOutlines& Outlines;
        uint8_t* Pixels;
        int Stride, Width, Height;
        float Scale;
        int X0, Y0; // the picture's top-left pixel
        double StrokeWidth; // units

        // One glyph's stroke with its origin at (x, y) units, merged by the greater coverage: as one stroke of every
        // glyph covers where any of them reaches, and not twice where two outlines meet.
        void Add(PangoFont* font, PangoGlyph glyph, double x, double y)
        {
            const double atX = x * Scale - X0, atY = y * Scale - Y0;
            int pixelX = FloorToInt(atX), pixelY = FloorToInt(atY);
            int phaseX = RoundHalfAwayToInt((atX - pixelX) * GlyphOutlines::Phases);
            int phaseY = RoundHalfAwayToInt((atY - pixelY) * GlyphOutlines::Phases);
            if (phaseX == GlyphOutlines::Phases)
                ++pixelX, phaseX = 0;
            if (phaseY == GlyphOutlines::Phases)
                ++pixelY, phaseY = 0;
            const std::shared_ptr<const GlyphOutlines::Mask> held
                = Outlines.Get(font, glyph, Scale, StrokeWidth, phaseX, phaseY);
            const GlyphOutlines::Mask& mask = *held;
            const int left = pixelX + mask.X, top = pixelY + mask.Y;
            const int fromX = std::max(0, -left), toX = std::min(mask.Width, Width - left);
            for (int row = std::max(0, -top); row < std::min(mask.Height, Height - top); ++row) {
                const uint8_t* from = mask.Coverage.data() + static_cast<ptrdiff_t>(row) * mask.Width;
                uint8_t* to = Pixels + static_cast<ptrdiff_t>(top + row) * Stride + left;
                for (int column = fromX; column < toX; ++column)
                    to[column] = std::max(to[column], from[column]);
            }
        }
    };

    // The outline under every visible glyph, in the outline colour: the glyphs' strokes come from the masks kept for
    // them; the boxes of missing characters and the underlines are stroked as they are.
    void DrawOutline(cairo_t* cr, const BuiltText& text, const TextSettings& s, size_t cut, float scale, int x0, int y0,
        int width, int height)
    {
        cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cairo_t* strokes = cairo_create(coverage);
        cairo_translate(strokes, -x0, -y0);
        cairo_scale(strokes, scale, scale);
        cairo_surface_flush(coverage);
        OutlineCoverage merged { Outlines, cairo_image_surface_get_data(coverage),
            cairo_image_surface_get_stride(coverage), width, height, scale, x0, y0, text.OutlineWidth * 2 };
        DrawRuns(strokes, Fonts, text, s, cut, &merged);
        cairo_surface_mark_dirty(coverage);
        GlyphOutlines::SetStroke(strokes, merged.StrokeWidth);
        cairo_stroke(strokes);
        cairo_destroy(strokes);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        SetSource(cr, s.Style.OutlineColor.ToPacked());
        cairo_mask_surface(cr, coverage, 0, 0);
        cairo_restore(cr);
        cairo_surface_destroy(coverage);
    }

    // Fills every visible glyph in its colour, or with `outline`, adds its stroke to the outline's coverage (and the
    // path of what is stroked as it is).
    static void DrawRuns(cairo_t* cr, HeldFonts& fonts, const BuiltText& text, const TextSettings& s, size_t cut,
        OutlineCoverage* outline = nullptr)
    {
        cairo_pattern_t* gradient = nullptr;
        if (!outline && s.Style.GradientBottom) {
            gradient = cairo_pattern_create_linear(0, text.InkTop, 0, text.InkBottom);
            AddColorStop(gradient, 0, s.Style.Color.ToPacked());
            AddColorStop(gradient, 1, s.Style.GradientBottom->ToPacked());
        }
        for (const auto& p : text.Paragraphs) {
            if (cut != NoOffset && cut <= p.Begin)
                break;
            const int localCut = cut == NoOffset ? INT32_MAX : p.ToLocal(cut, false);
            PangoLayoutIter* it = pango_layout_get_iter(p.Layout.get());
            do {
                PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
                if (!run)
                    continue;
                DrawRun(cr, fonts, p, it, run, localCut, outline, s.Style.Color.ToPacked(), gradient);
            } while (pango_layout_iter_next_run(it));
            pango_layout_iter_free(it);
        }
        if (gradient)
            cairo_pattern_destroy(gradient);
    }

    static void DrawRun(cairo_t* cr, HeldFonts& fonts, const Paragraph& p, PangoLayoutIter* it, PangoLayoutRun* run,
        int localCut, OutlineCoverage* outline, uint32_t baseColor, cairo_pattern_t* gradient)
    {
        PangoItem* item = run->item;
        if (item->offset >= localCut)
            return;
        PangoGlyphString* glyphs = run->glyphs;
        PangoGlyphString* copy = nullptr;
        if (item->offset + item->length > localCut) {
            copy = pango_glyph_string_copy(glyphs);
            for (int i = 0; i < copy->num_glyphs; ++i)
                if (item->offset + copy->log_clusters[i] >= localCut)
                    copy->glyphs[i].glyph = PANGO_GLYPH_EMPTY;
            glyphs = copy;
        }
        int visibleWidth = 0;
        for (int i = 0; i < glyphs->num_glyphs; ++i)
            if (item->offset + glyphs->log_clusters[i] < localCut)
                visibleWidth += glyphs->glyphs[i].geometry.width;

        std::optional<uint32_t> color;
        bool underline = false;
        uint32_t alpha = 0xff;
        for (GSList* node = item->analysis.extra_attrs; node; node = node->next) {
            const auto* attribute = static_cast<const PangoAttribute*>(node->data);
            if (attribute->klass->type == PANGO_ATTR_FOREGROUND) {
                const PangoColor& c = reinterpret_cast<const PangoAttrColor*>(attribute)->color;
                color = (static_cast<uint32_t>(c.red >> 8) << 24) | (static_cast<uint32_t>(c.green >> 8) << 16)
                    | (static_cast<uint32_t>(c.blue >> 8) << 8);
            } else if (attribute->klass->type == PANGO_ATTR_FOREGROUND_ALPHA) {
                alpha = reinterpret_cast<const PangoAttrInt*>(attribute)->value >> 8;
            } else if (attribute->klass->type == PANGO_ATTR_UNDERLINE) {
                underline = reinterpret_cast<const PangoAttrInt*>(attribute)->value != PANGO_UNDERLINE_NONE;
            }
        }

        PangoRectangle logical;
        pango_layout_iter_get_run_extents(it, nullptr, &logical);
        const double x = p.X + ToUnits(logical.x);
        const double baseline = p.Y + ToUnits(pango_layout_iter_get_baseline(it));
        cairo_move_to(cr, x, baseline);
        if (outline) {
            // Placed as Pango places them: each after the advances of those before it, moved by its own offset.
            int advance = 0;
            for (int i = 0; i < glyphs->num_glyphs; advance += glyphs->glyphs[i].geometry.width, ++i) {
                const PangoGlyphInfo& glyph = glyphs->glyphs[i];
                if (glyph.glyph == PANGO_GLYPH_EMPTY)
                    continue;
                const double glyphX = x + ToUnits(advance + glyph.geometry.x_offset);
                const double glyphY = baseline + ToUnits(glyph.geometry.y_offset);
                if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                    cairo_move_to(cr, glyphX, glyphY);
                    GlyphOutlines::AddGlyphPath(cr, fonts, item->analysis.font, glyph);
                } else {
                    outline->Add(item->analysis.font, glyph.glyph, glyphX, glyphY);
                }
            }
        } else {
            if (color)
                SetSource(cr, *color | alpha);
            else if (gradient)
                cairo_set_source(cr, gradient);
            else
                SetSource(cr, baseColor);
            pango_cairo_show_glyph_string(cr, item->analysis.font, glyphs);
            fonts.HoldDrawn(cr);
        }
        if (underline && visibleWidth > 0) {
            PangoFontMetrics* metrics = pango_font_get_metrics(item->analysis.font, nullptr);
            const double position = ToUnits(pango_font_metrics_get_underline_position(metrics));
            const double thickness = std::max(ToUnits(pango_font_metrics_get_underline_thickness(metrics)), 1.0);
            pango_font_metrics_unref(metrics);
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, x, baseline - position, ToUnits(visibleWidth), thickness);
            if (!outline)
                cairo_fill(cr);
        }
        if (copy)
            pango_glyph_string_free(copy);
    }
};

/// Draws pictures ahead of the frames that show them, in the order they were asked for, on a thread of its own with a
/// typesetter of its own. Each picture is taken once, by the main thread: finished, or waited for while it is being
/// drawn; a job not yet begun is taken back, as drawing it at once is sooner than waiting behind the others.
class DrawingThread {
public:
    DrawingThread(WorkCounts& counts, OutlineMasks& masks, HeldFonts& fonts, FontTurns& fontWork)
        : _counts(counts)
        , _masks(masks)
        , _fonts(fonts)
        , _fontWork(fontWork)
    {
    }

    ~DrawingThread()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable())
            _thread.join();
    }

    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;

    void Add(const std::string& key, const TextSettings& settings, float scale)
    {
        const std::lock_guard lock(_mutex);
        if (_jobs.contains(key) || !Started())
            return;
        DropUntaken();
        auto job = std::make_shared<Job>(Job { settings, scale });
        _jobs.emplace(key, job);
        _queue.push_back(std::move(job));
        _wake.notify_all();
    }

    struct Job;
    /// Lays the text out and draws it on the thread: what it takes of the thread's fonts is loaded, and the strokes
    /// of its glyphs' outlines are kept for both threads, for the pictures asked for later. The job is handed back,
    /// so that its picture can be taken once drawn (`Drawn`); null when the thread cannot start.
    std::shared_ptr<const Job> AddWarm(const TextSettings& settings, float scale)
    {
        const std::lock_guard lock(_mutex);
        if (!Started())
            return nullptr;
        auto job = std::make_shared<Job>(Job { settings, scale, true });
        _queue.push_back(job);
        _wake.notify_all();
        return job;
    }

    /// The picture of a warm-up, once the thread has drawn it; null while it has not, without waiting, or when
    /// drawing it failed.
    std::shared_ptr<RenderedText> Drawn(const Job& job)
    {
        const std::lock_guard lock(_mutex);
        return job.State == JobState::Done ? job.Result : nullptr;
    }

    /// The picture drawn for the key, waiting for it while it is being drawn; null when none was asked for or its
    /// job had not begun (it is dropped: the caller draws it), or drawing it failed.
    std::shared_ptr<RenderedText> Take(const std::string& key)
    {
        std::unique_lock lock(_mutex);
        const auto found = _jobs.find(key);
        if (found == _jobs.end())
            return nullptr;
        const std::shared_ptr<Job> job = std::move(found->second);
        _jobs.erase(found);
        if (job->State == JobState::Waiting) {
            std::erase(_queue, job);
            return nullptr;
        }
        _finished.wait(lock, [&] { return job->State == JobState::Done; });
        return std::move(job->Result);
    }

    /// Returns once no job waits or is being drawn: every picture asked for is ready to be taken.
    void Drain()
    {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [this] { return _queue.empty() && !_drawing; });
    }

    /// Forgets every job and the layouts the thread keeps, then calls `whileIdle`, with the thread held between
    /// jobs: no text is laid out or drawn on it until `whileIdle` returns. The layouts and fonts let go meanwhile go
    /// in a turn of `FontWork`, as all work with cairo's fonts does. With `finishWarms` the warm-ups still waiting
    /// are drawn first, the pictures asked for ahead dropped: what they stroke is kept for the pictures after.
    template <typename Function> void Clear(bool finishWarms, Function&& whileIdle)
    {
        std::unique_lock lock(_mutex);
        if (finishWarms)
            std::erase_if(_queue, [](const std::shared_ptr<Job>& job) { return !job->Warm; });
        else
            _queue.clear();
        _jobs.clear();
        _finished.wait(lock, [this] { return _queue.empty() && !_drawing; });
        const FontTurns::Turn turn(_fontWork, true);
        if (_typesetter) {
            _typesetter->Layouts.Clear();
            _typesetter->Outlines.Clear();
        }
        whileIdle();
    }

    enum class JobState { Waiting, Drawing, Done };
    struct Job {
        TextSettings Settings;
        float Scale = 1;
        bool Warm = false; // drawn ahead of any label's asking, for what it loads and strokes (`AddWarm`)
        JobState State = JobState::Waiting;
        std::shared_ptr<RenderedText> Result; // let go with the job when nobody's key asked for it
    };

private:
    // Pictures drawn for settings that were never shown (the label changed again first) are let go past this many.
    // A busy frame asks for a hundred new texts (a crowd of damage numbers), which its canvases take before it ends:
    // the bound lies well above that, so that a picture is not let go before its label is rebuilt and drawn again.
    static constexpr size_t UntakenJobs = 256;
    // Layouts the thread keeps: it lays out new texts, which another scale or reveal seldom asks for again.
    static constexpr size_t ThreadLayoutEntries = 64;

    /// Starts the thread with the first job. Where it cannot start, nothing is asked of it: the main thread draws each
    /// picture as it is shown.
    bool Started()
    {
        if (_thread.joinable())
            return true;
        if (_cannotStart)
            return false;
        try {
            _thread = std::thread([this] { Run(); });
            return true;
        } catch (const std::system_error& error) {
            _cannotStart = true;
            Log::Warning(
                LogTag, "Texts are drawn as they are shown: the drawing thread cannot start ({})", error.what());
            return false;
        }
    }

    void DropUntaken()
    {
        if (_jobs.size() >= UntakenJobs)
            std::erase_if(_jobs, [](const auto& entry) { return entry.second->State == JobState::Done; });
    }

    void Run()
    {
        pthread_setname_np(pthread_self(), "text");
        std::optional<Typesetter> typesetter;
        typesetter.emplace(_counts, _masks, _fonts, _fontWork, ThreadLayoutEntries, false);
        std::unique_lock lock(_mutex);
        _typesetter = &*typesetter;
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                _typesetter = nullptr;
                lock.unlock();
                // Its font map lets its fonts go.
                const FontTurns::Turn turn(_fontWork, false);
                typesetter.reset();
                return;
            }
            const std::shared_ptr<Job> job = std::move(_queue.front());
            _queue.pop_front();
            job->State = JobState::Drawing;
            _drawing = true;
            lock.unlock();
            std::shared_ptr<RenderedText> result;
            try {
                const std::shared_ptr<BuiltText> text = typesetter->Get(job->Settings);
                result = typesetter->Draw(*text, job->Settings, job->Scale);
            } catch (...) {
                // Left to the main thread, which draws it again and meets the error where it can be handled.
            }
            lock.lock();
            job->Result = std::move(result);
            job->State = JobState::Done;
            _drawing = false;
            _finished.notify_all();
        }
    }

    WorkCounts& _counts;
    OutlineMasks& _masks;
    HeldFonts& _fonts;
    FontTurns& _fontWork;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<std::shared_ptr<Job>> _queue;
    std::unordered_map<std::string, std::shared_ptr<Job>> _jobs; // asked for and not yet taken
    Typesetter* _typesetter = nullptr; // the thread's, between its jobs only under the mutex
    bool _drawing = false; // a job is out of the queue and not yet done
    bool _stopping = false;
    bool _cannotStart = false;
    std::thread _thread;
};

/// A picture's key: its layout's key, which it begins with, then what only drawing reads.
std::string RenderKey(const TextSettings& settings, float scale)
{
    KeyWriter key(LayoutKeySize(settings) + RenderKeyExtraBytes);
    WriteLayoutKey(key, settings);
    key.Add(settings.MaxVisibleCharacters);
    key.Add(scale);
    return std::move(key).Finish();
}

/// The layout key that a picture's key begins with.
std::string LayoutKeyOf(const std::string& renderKey)
{
    return renderKey.substr(0, renderKey.size() - RenderKeyExtraBytes);
}

float UsableScale(float scale)
{
    return scale > 0 ? scale : 1;
}

} // namespace

struct TextEngine::Impl {
    WorkCounts Counts;
    OutlineMasks Outlines { Counts };
    // First, so that it lets its fonts go after both typesetters are gone.
    HeldFonts Fonts;
    /// Taken in turn by either thread while it lays text out or draws it: cairo keeps the glyphs of all its fonts in
    /// one cache for the whole process, whose lock it takes in either order with a font's own. A thread that meets a
    /// glyph its font has not cached takes the cache's lock while it holds the font's; a thread whose work leaves the
    /// cache past its bound evicts pages of other fonts, each under that font's lock taken while it holds the cache's,
    /// and picks a font it found idle, which the other thread may take up just then. Each then waits for the other for
    /// good. It also keeps a font that a font map lets go of as it works (one it loaded without shaping a run with it,
    /// which `HeldFonts` does not hold) from losing its last reference while the other thread takes it up. The rest of
    /// their work (finding what is cached, taking pictures over as pixels) runs side by side. The main thread, whose
    /// frame waits, takes its turn before the engine's thread takes another.
    FontTurns FontWork;
    Typesetter Main { Counts, Outlines, Fonts, FontWork, LayoutCacheEntries, true };
    UsageCache<RenderedText> Renders { RenderCacheEntries, RenderCacheBytes };
    // Last, so that its thread has stopped before the rest goes.
    DrawingThread Ahead { Counts, Outlines, Fonts, FontWork };
    /// The main thread's layouts that `Warm` made since the last clear, oldest first, for the clear that follows a
    /// loading: a scene's loading warms its texts, and the release of the scene it left comes after it. Main thread.
    std::deque<std::pair<std::string, std::shared_ptr<BuiltText>>> Warmed;
    /// The pictures that `Warm` was asked to keep, by their keys, the latest last: those since the last clear, and
    /// those of the clear before when it kept what was warmed. A picture that the cache has let go (a busy battle's
    /// damage numbers push out what was asked for once) is taken from here, not drawn again, when its label first
    /// shows. Main thread.
    class WarmedPictures {
    public:
        void Add(std::string key, std::shared_ptr<const DrawingThread::Job> job)
        {
            // A text warmed again takes one place, as the latest.
            if (const auto again = _jobs.find(key); again != _jobs.end()) {
                std::erase(_order, key);
                _jobs.erase(again);
            } else if (_order.size() == WarmedPictureEntries) {
                _jobs.erase(_order.front());
                _order.pop_front();
            }
            _order.push_back(key);
            _jobs.emplace(std::move(key), std::move(job));
        }
        const DrawingThread::Job* Find(const std::string& key) const
        {
            const auto found = _jobs.find(key);
            return found != _jobs.end() ? found->second.get() : nullptr;
        }

    private:
        std::deque<std::string> _order; // oldest first
        std::unordered_map<std::string, std::shared_ptr<const DrawingThread::Job>> _jobs;
    };
    WarmedPictures WarmedNow, WarmedBefore;

    /// The picture of `key` from the cache, or a warmed one kept that the engine's thread has drawn, which the cache
    /// takes again; null when neither has it.
    std::shared_ptr<const RenderedText> Cached(const std::string& key)
    {
        if (auto found = Renders.Find(key))
            return found;
        for (const WarmedPictures* pictures : { &WarmedNow, &WarmedBefore })
            if (const DrawingThread::Job* job = pictures->Find(key)) {
                std::shared_ptr<RenderedText> warmed = Ahead.Drawn(*job);
                if (warmed)
                    Renders.Add(key, warmed, warmed->Pixels.pixels.size());
                return warmed;
            }
        return nullptr;
    }

    /// The picture of `key`, the settings' own: cached, taken from the engine's thread, or drawn now.
    std::shared_ptr<const RenderedText> Render(const TextSettings& settings, float scale, std::string key)
    {
        if (auto found = Cached(key))
            return found;
        std::shared_ptr<RenderedText> rendered = Ahead.Take(key);
        if (!rendered) {
            rendered = Main.Draw(*Main.Get(settings, LayoutKeyOf(key)), settings, scale);
            ++Counts.MainThreadRenders;
        }
        const size_t bytes = rendered->Pixels.pixels.size();
        Renders.Add(std::move(key), rendered, bytes);
        return rendered;
    }
};

std::optional<std::string> TextLayoutInfo::LinkAt(float x, float y) const
{
    for (const auto& box : Links)
        if (x >= box.X && x < box.X + box.Width && y >= box.Y && y < box.Y + box.Height)
            return box.Id;
    return std::nullopt;
}

TextEngine& TextEngine::Instance()
{
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine()
    : _impl(std::make_unique<Impl>())
{
}

TextEngine::~TextEngine() = default;

std::shared_ptr<const TextLayoutInfo> TextEngine::Layout(const TextSettings& settings)
{
    RequireMainThread();
    auto text = _impl->Main.Get(settings);
    return std::shared_ptr<const TextLayoutInfo>(text, &text->Info);
}

float TextEngine::PreferredWidth(std::string_view text, const TextStyle& style, bool richText)
{
    RequireMainThread();
    TextSettings settings;
    settings.Text = std::string(text);
    settings.Style = style;
    settings.RichText = richText;
    return _impl->Main.Get(settings)->Info.Width;
}

std::shared_ptr<const RenderedText> TextEngine::Render(const TextSettings& settings, float scale)
{
    RequireMainThread();
    scale = UsableScale(scale);
    return _impl->Render(settings, scale, RenderKey(settings, scale));
}

std::shared_ptr<const RenderedText> TextEngine::Render(const TextSettings& settings, PreparedText prepared)
{
    RequireMainThread();
    if (prepared.Empty())
        return Render(settings, prepared._scale);
    if (prepared._cached)
        return std::move(prepared._cached);
    return _impl->Render(settings, prepared._scale, std::move(prepared._key));
}

PreparedText TextEngine::Prepare(const TextSettings& settings, float scale)
{
    RequireMainThread();
    PreparedText prepared;
    prepared._scale = UsableScale(scale);
    prepared._key = RenderKey(settings, prepared._scale);
    // A picture cached already (a damage value dealt again) is taken now, as a use, and handed back by `Render`.
    if (std::shared_ptr<const RenderedText> cached = _impl->Cached(prepared._key))
        prepared._cached = std::move(cached);
    else
        _impl->Ahead.Add(prepared._key, settings, prepared._scale);
    return prepared;
}

void TextEngine::Warm(const TextSettings& settings, float scale, bool keepPicture)
{
    RequireMainThread();
    std::string key = LayoutKey(settings);
    std::shared_ptr<BuiltText> text = _impl->Main.Get(settings, key);
    // A text warmed again (one label of each of a board's slots) takes one place, as the latest: else the copies
    // would push other warmed texts out of what a clear keeps.
    auto& warmed = _impl->Warmed;
    if (const auto again = std::ranges::find(warmed, key, &std::pair<std::string, std::shared_ptr<BuiltText>>::first);
        again != warmed.end())
        warmed.erase(again);
    else if (warmed.size() == WarmedLayoutEntries)
        warmed.pop_front();
    warmed.emplace_back(std::move(key), std::move(text));
    scale = UsableScale(scale);
    if (auto job = _impl->Ahead.AddWarm(settings, scale); job && keepPicture)
        _impl->WarmedNow.Add(RenderKey(settings, scale), std::move(job));
}

void TextEngine::WaitForPrepared()
{
    RequireMainThread();
    _impl->Ahead.Drain();
}

void TextEngine::ClearCache(bool keepWarmed)
{
    RequireMainThread();
    // The fonts are let go while neither typesetter is at work; see HeldFonts. Those of the warmed layouts kept stay
    // held, as those of a layout a label keeps do.
    _impl->Ahead.Clear(keepWarmed, [this, keepWarmed] {
        _impl->Main.Layouts.Clear();
        // Put back as texts used again, which a stream of texts used once (a battle's damage values) cannot push out.
        if (keepWarmed)
            for (auto& [key, text] : _impl->Warmed) {
                _impl->Main.Layouts.Add(key, std::move(text));
                _impl->Main.Layouts.Find(key);
            }
        _impl->Warmed.clear();
        // The warm-ups still waiting were drawn first: the pictures of this clear's warm-ups are all drawn.
        _impl->WarmedBefore = keepWarmed ? std::move(_impl->WarmedNow) : Impl::WarmedPictures();
        _impl->WarmedNow = {};
        _impl->Main.Outlines.Clear();
        _impl->Fonts.Release();
    });
    // The masks are told by their faces' descriptions, not by the fonts let go: kept, they serve the fonts loaded
    // again.
    if (!keepWarmed)
        _impl->Outlines.Clear();
    _impl->Renders.Clear();
}

int TextEngine::LayoutCount() const
{
    return _impl->Counts.Layouts;
}
int TextEngine::RenderCount() const
{
    return _impl->Counts.Renders;
}
int TextEngine::MainThreadRenderCount() const
{
    return _impl->Counts.MainThreadRenders;
}
int TextEngine::OutlineCount() const
{
    return _impl->Counts.Outlines;
}
int TextEngine::HeldFontCount() const
{
    return static_cast<int>(_impl->Fonts.Count());
}

} // namespace Engine
