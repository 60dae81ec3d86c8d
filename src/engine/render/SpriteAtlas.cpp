/*
 * Loads SVG files by key, rasterises them with librsvg and cairo at the atlas's scale, and keeps
 * one shared frame per key. Load parses and draws a file into a Raster and sets the frame's size,
 * pivot and borders; Place then gives the frame its texture, from the shared DynamicAtlas or on
 * its own. Batches load everything first and place afterwards, so that the packing can go by
 * height. A file that fails turns its frame into the checkered fallback. Changing the scale
 * rewrites the same frame objects, so whoever holds one sees the new picture.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Rounding.h"
#include "engine/device/FileText.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace Engine {
namespace {

constexpr int Padding = 2;
constexpr float FallbackSize = 64;

/// The line librsvg names in a parse error ("... on line 4 column 1 ..."), or 1.
int LineInMessage(std::string_view message)
{
    const auto at = message.find("on line ");
    if (at == std::string_view::npos)
        return 1;
    int line = 0;
    for (size_t i = at + 8; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i)
        line = line * 10 + (message[i] - '0');
    return line > 0 ? line : 1;
}

/// The part of librsvg's message worth reading.
std::string CleanMessage(std::string_view message)
{
    auto colon = message.find(" of data: ");
    // The marker is ten characters long, so the text starts right after it; a message without the
    // marker is kept whole.
    std::string text(colon == std::string_view::npos ? message : message.substr(colon + 10));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Not owned: the atlas constructed last, until its destructor clears it.
SpriteAtlas* g_current = nullptr;

} // namespace

// A key becomes a path below the root, so absolute paths, backslashes, NUL characters and the
// parts "." and ".." are refused.
bool SpriteAtlas::IsValidKey(std::string_view key)
{
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos
        || key.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Runs once more when start equals the size, so that the empty part after a trailing slash, as
    // in "ui/", is refused as well.
    while (start <= key.size()) {
        const size_t end = std::min(key.find('/', start), key.size());
        const std::string_view part = key.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

SpriteAtlas* SpriteAtlas::Current()
{
    return g_current;
}

void SpriteAtlas::AddSpriteKind(AssetCatalogue& catalogue)
{
    catalogue.AddKind<SpriteFrame>("Sprite", "sprites", { ".svg" }, [](AssetLocation location) {
        // Looked up on each load, not when the kind is added, so the atlas may be made after this
        // call. With no atlas the task finishes with null.
        SpriteAtlas* atlas = Current();
        return Task<std::shared_ptr<const SpriteFrame>>::FromResult(atlas ? atlas->Find(location.key) : nullptr);
    });
}

// One drawn file on its way from Load to Place; the pixels are tightly packed rows, width × 4
// bytes each.
struct SpriteAtlas::Raster {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // premultiplied RGBA
    glm::vec2 size { 0, 0 };
    glm::vec2 pivot { 0.5f, 0.5f };
    SliceBorders borders;
    std::string error;
};

SpriteAtlas::SpriteAtlas(std::filesystem::path root, float scale)
    : _root(std::move(root))
    , _scale(scale > 0 ? scale : 1)
{
    // A violet and plum checker with a cross: plainly not art.
    constexpr int Size = 16;
    std::vector<uint8_t> pixels(Size * Size * 4);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            uint8_t* p = &pixels[size_t(y * Size + x) * 4];
            const bool cross = x == y || x == Size - 1 - y;
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = cross ? 255 : light ? 226 : 36;
            p[1] = cross ? 255 : light ? 67 : 27;
            p[2] = cross ? 255 : light ? 200 : 58;
            p[3] = 255;
        }
    }
    _fallback = Texture::FromPixels(Size, Size, pixels, true, TextureFilter::Nearest, TextureWrap::Clamp, "missing");
    g_current = this;
}

SpriteAtlas::~SpriteAtlas()
{
    // The frames still held elsewhere keep their regions until they are let go.
    if (g_current == this)
        g_current = nullptr;
}

std::filesystem::path SpriteAtlas::PathOf(std::string_view key) const
{
    return _root / (std::string(key) + ".svg");
}

bool SpriteAtlas::Exists(std::string_view key) const
{
    std::error_code error;
    // The key is checked before a path is built from it, and the error code keeps a file system
    // failure from throwing: it reads as not existing.
    return IsValidKey(key) && std::filesystem::is_regular_file(PathOf(key), error);
}

// Returns the kept frame or loads it on the spot. Failures are kept too, so a missing sprite is
// read once and later calls get the same fallback frame; the result is not null.
std::shared_ptr<const SpriteFrame> SpriteAtlas::Find(std::string_view key)
{
    if (const auto found = _entries.find(key); found != _entries.end())
        return found->second.frame;
    Entry entry;
    entry.frame = std::make_shared<SpriteFrame>();
    entry.frame->key = std::string(key);
    entry.frame->size = { 0, 0 }; // unknown until rasterised; a stand-in then takes its own size
    Raster raster;
    const bool loaded = Load(entry.frame->key, entry, raster);
    Entry& kept = _entries.emplace(std::string(key), std::move(entry)).first->second;
    if (loaded)
        Place(kept, raster);
    return kept.frame;
}

// Works on a throwaway entry, so neither the result nor a failure is remembered and each call
// reads the file again. Failure gives null here, not the checker, though it is still logged.
std::shared_ptr<Texture> SpriteAtlas::RasterizeAlone(std::string_view key, TextureWrap wrap)
{
    Entry entry { std::make_shared<SpriteFrame>(), false };
    entry.frame->key = std::string(key);
    Raster raster;
    if (!Load(entry.frame->key, entry, raster))
        return nullptr;
    // Cairo's pixels are premultiplied.
    return Texture::FromPixels(
        raster.width, raster.height, raster.pixels, true, TextureFilter::Linear, wrap, entry.frame->key);
}

size_t SpriteAtlas::Preload(std::string_view folder)
{
    std::error_code error;
    const std::filesystem::path start = folder.empty() ? _root : _root / std::string(folder);
    if (!folder.empty() && !IsValidKey(folder))
        return 0;
    std::vector<std::string> keys;
    for (auto it = std::filesystem::recursive_directory_iterator(start, error);
        !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".svg") {
            // A file ui/icon.svg under the root becomes the key "ui/icon", with forward slashes on
            // any platform.
            auto relative = std::filesystem::relative(it->path(), _root).replace_extension().generic_string();
            keys.push_back(std::move(relative));
        }
    }
    // Directory order is unspecified; sorting makes loading, and so the packing, the same from run
    // to run.
    std::sort(keys.begin(), keys.end());
    LoadNew(keys);
    // Counts the files found, including those loaded before, whereas the overload taking keys
    // counts only new entries.
    return keys.size();
}

size_t SpriteAtlas::Preload(std::span<const std::string> keys)
{
    return LoadNew(keys);
}

size_t SpriteAtlas::LoadNew(std::span<const std::string> keys)
{
    // Holds entry addresses while more entries are inserted, so `_entries` must be a container
    // whose elements stay put on insertion.
    std::vector<std::pair<Entry*, Raster>> loaded;
    size_t added = 0;
    for (const auto& key : keys) {
        // Also skips a key listed twice, as its first mention has made the entry by then.
        if (_entries.contains(key))
            continue;
        ++added;
        Entry& entry = _entries[key];
        entry.frame = std::make_shared<SpriteFrame>();
        entry.frame->key = key;
        entry.frame->size = { 0, 0 };
        Raster raster;
        if (Load(key, entry, raster))
            loaded.emplace_back(&entry, std::move(raster));
    }
    PlaceAll(loaded);
    return added;
}

void SpriteAtlas::SetScale(float scale)
{
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0) || scale == _scale)
        return;
    _scale = scale;
    std::vector<std::pair<Entry*, Raster>> loaded;
    for (auto& [key, entry] : _entries) {
        // Old regions are let go throughout this loop, before PlaceAll asks for new ones, so their
        // room can be given up first.
        Unpack(entry);
        Raster raster;
        if (Load(key, entry, raster))
            loaded.emplace_back(&entry, std::move(raster));
    }
    PlaceAll(loaded);
}

void SpriteAtlas::MakeFallback(SpriteFrame& frame)
{
    frame.texture = _fallback;
    frame.uvTopLeft = { 0, 0 };
    frame.uvBottomRight = { 1, 1 };
    // A frame that loaded before keeps its known size, so a file that breaks later does not
    // disturb the layout around it.
    if (!(frame.size.x > 0 && frame.size.y > 0))
        frame.size = { FallbackSize, FallbackSize };
    frame.isFallback = true;
}

// On success the frame has its new measures but still its old texture, and the caller must go on
// to Place. On failure the frame already shows the fallback and the raster must not be placed.
bool SpriteAtlas::Load(const std::string& key, Entry& entry, Raster& raster)
{
    SpriteFrame& frame = *entry.frame;
    const std::filesystem::path file = PathOf(key);
    const std::string shown = file.generic_string();
    auto fail = [&](int line, const std::string& what) {
        MakeFallback(frame);
        // Repeated failures of one entry are reported once; the flag is cleared when the file
        // loads again.
        if (!entry.broken) {
            entry.broken = true;
            _errors.push_back(fmt::format("{}:{}: {}", shown, line, what));
            Log::Error("Sprite", "{}", _errors.back());
        }
    };
    if (!IsValidKey(key)) {
        entry.broken = false;
        fail(1, fmt::format("\"{}\" is not a sprite key (a path under the sprite folder without .svg)", key));
        return false;
    }
    const std::optional<std::string> read = ReadFileText(file);
    if (!read) {
        fail(1, fmt::format("no sprite \"{}\": the file is missing", key));
        return false;
    }
    const std::string& text = *read;

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        // Copied out before the error that owns the text is freed.
        const std::string message = error ? error->message : "unreadable";
        if (error)
            g_error_free(error);
        fail(LineInMessage(message), "broken SVG: " + CleanMessage(message));
        return false;
    }
    gdouble width = 0, height = 0;
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength lengthW, lengthH;
    RsvgRectangle viewBox { 0, 0, 0, 0 };
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthW, &hasHeight, &lengthH, &hasViewBox, &viewBox);
    // Without a size in pixels, as when width and height are percentages, the viewBox gives it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && hasViewBox) {
        width = viewBox.width;
        height = viewBox.height;
    }
    if (!(width > 0 && height > 0) || width > 8192 || height > 8192) {
        g_object_unref(handle);
        const auto root = text.find("<svg");
        const int line
            = root == std::string::npos ? 1 : int(std::count(text.begin(), text.begin() + long(root), '\n')) + 1;
        fail(line, "an SVG sprite needs a width and height (or a viewBox) between 1 and 8192");
        return false;
    }
    raster.size = { float(width), float(height) };
    // A missing or empty viewBox becomes the picture's own size, which also keeps the divisions
    // below away from zero.
    if (!(hasViewBox && viewBox.width > 0 && viewBox.height > 0))
        viewBox = { 0, 0, width, height };

    // The frame's own units are the viewBox's; the pivot is the SVG origin when the viewBox is placed around it
    // (a character's feet, an icon's centre), the centre when it starts at 0 0, or `data-pivot` when given.
    glm::dvec2 origin { 0, 0 };
    bool placed = viewBox.x != 0 || viewBox.y != 0;
    pugi::xml_document document;
    if (document.load_buffer(text.data(), text.size())) {
        const pugi::xml_node svg = document.document_element();
        // Reads `count` numbers separated by white space. An absent attribute is silently none; a
        // malformed one is logged and then ignored, so the sprite still loads.
        const auto numbers = [&](const char* attribute, size_t count) -> std::optional<std::vector<double>> {
            const char* value = svg.attribute(attribute).as_string(nullptr);
            if (!value)
                return std::nullopt;
            std::istringstream stream(value);
            std::vector<double> parsed(count);
            for (auto& number : parsed) {
                if (!(stream >> number)) {
                    Log::Error("Sprite", "{}:1: {} wants {} numbers", shown, attribute, count);
                    return std::nullopt;
                }
            }
            return parsed;
        };
        if (const auto pivot = numbers("data-pivot", 2)) {
            origin = { (*pivot)[0], (*pivot)[1] };
            placed = true;
        }
        if (const auto slice = numbers("data-slice", 4)) {
            // Slices are written in viewBox units and the frame is measured in its pixel size at
            // scale 1: a slice of 10 in a viewBox 100 wide becomes 20 when the picture is 200
            // wide.
            const double unitX = width / viewBox.width, unitY = height / viewBox.height;
            raster.borders = { float((*slice)[0] * unitX), float((*slice)[3] * unitY), float((*slice)[2] * unitX),
                float((*slice)[1] * unitY) };
        }
    }
    // SVG counts y downwards and the pivot upwards, hence the 1 minus. A viewBox of "-50 -180 100
    // 200" puts the origin at x = 50 / 100 = 0.5 and y = 1 - 180 / 200 = 0.1.
    raster.pivot = placed ? glm::vec2 { float((origin.x - viewBox.x) / viewBox.width),
        float(1 - (origin.y - viewBox.y) / viewBox.height) }
                          : glm::vec2 { 0.5f, 0.5f };

    // The small allowance absorbs rounding in the scale: 100 × 1.1 as a float is slightly above
    // 110 and would otherwise take 111 pixels. A tiny picture still gets one pixel.
    raster.width = std::max(1, CeilToInt(width * _scale - 1e-3));
    raster.height = std::max(1, CeilToInt(height * _scale - 1e-3));
    if (raster.width + Padding * 2 > PageSize || raster.height + Padding * 2 > PageSize) {
        g_object_unref(handle);
        fail(1, fmt::format("too large to rasterise at scale {:.2f}", _scale));
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport { 0, 0, double(raster.width), double(raster.height) };
    GError* renderError = nullptr;
    const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &renderError);
    cairo_destroy(cairo);
    // Freed before the result is looked at, so both outcomes release it.
    g_object_unref(handle);
    if (!drawn) {
        const std::string message = renderError ? renderError->message : "cannot draw";
        if (renderError)
            g_error_free(renderError);
        cairo_surface_destroy(surface);
        fail(LineInMessage(message), "broken SVG: " + CleanMessage(message));
        return false;
    }
    // Cairo may still hold drawing back; its pixels may be read directly only after a flush.
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    raster.pixels.resize(size_t(raster.width) * size_t(raster.height) * 4);
    for (int y = 0; y < raster.height; ++y) {
        // Rows are found by cairo's stride, which may be longer than width × 4; the output has no
        // such gap.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint8_t* out = raster.pixels.data() + size_t(y) * size_t(raster.width) * 4;
        for (int x = 0; x < raster.width; ++x) {
            const uint32_t argb = row[x];
            // Cairo stores each pixel as one native 32-bit number with alpha on top, so shifting
            // gives RGBA bytes whatever the machine's byte order.
            out[x * 4 + 0] = uint8_t(argb >> 16);
            out[x * 4 + 1] = uint8_t(argb >> 8);
            out[x * 4 + 2] = uint8_t(argb);
            out[x * 4 + 3] = uint8_t(argb >> 24);
        }
    }
    cairo_surface_destroy(surface);

    // Reached only when everything has worked, so a failed reload leaves the last good borders and
    // pivot in place.
    entry.broken = false;
    frame.isFallback = false;
    frame.size = raster.size;
    frame.borders = raster.borders;
    frame.pivot = raster.pivot;
    return true;
}

// Counts distinct shared textures among the packed frames; frames with a texture of their own or
// the fallback do not add to it.
size_t SpriteAtlas::PageCount() const
{
    std::vector<const Texture*> pages;
    for (const auto& [key, entry] : _entries) {
        const Texture* page = entry.frame->packed ? entry.frame->packed->Region().texture.get() : nullptr;
        if (page && std::find(pages.begin(), pages.end(), page) == pages.end())
            pages.push_back(page);
    }
    return pages.size();
}

void SpriteAtlas::PlaceAll(std::vector<std::pair<Entry*, Raster>>& loaded)
{
    std::vector<size_t> order(loaded.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const int hx = loaded[x].second.height, hy = loaded[y].second.height;
        // Tallest first, and equal heights in their given order, as std::sort alone promises no
        // order among equals.
        return hx != hy ? hx > hy : x < y;
    });
    size_t packedArea = 0;
    for (const auto& [entry, raster] : loaded)
        if (raster.width <= LargestPacked && raster.height <= LargestPacked)
            packedArea
                += size_t(raster.width + DynamicAtlas::Padding * 2) * size_t(raster.height + DynamicAtlas::Padding * 2);
    DynamicAtlas::Shared().ReserveFor(packedArea);
    for (const size_t i : order)
        Place(*loaded[i].first, loaded[i].second);
}

void SpriteAtlas::Unpack(Entry& entry)
{
    // Drops the frame's lease alone. Its texture and coordinates stay as they were until Place or
    // MakeFallback writes them.
    entry.frame->packed.reset();
}

void SpriteAtlas::Place(Entry& entry, const Raster& raster)
{
    SpriteFrame& frame = *entry.frame;
    Unpack(entry);
    DynamicAtlas& shared = DynamicAtlas::Shared();
    if (raster.width <= LargestPacked && raster.height <= LargestPacked) {
        if (auto region = shared.Add(raster.width, raster.height, raster.pixels))
            frame.packed = std::make_shared<AtlasLease>(shared, std::move(*region));
    }
    // Reached with no lease when the raster is too large to share or the atlas returned no region;
    // the frame then owns a whole texture.
    if (!frame.packed) {
        frame.texture = Texture::FromPixels(
            raster.width, raster.height, raster.pixels, true, TextureFilter::Linear, TextureWrap::Clamp, frame.key);
        frame.uvTopLeft = { 0, 0 };
        frame.uvBottomRight = { 1, 1 };
        return;
    }
    const DynamicAtlas::Region& region = frame.packed->Region();
    frame.texture = region.texture;
    frame.uvTopLeft = region.uvTopLeft;
    frame.uvBottomRight = region.uvBottomRight;
}

} // namespace Engine
