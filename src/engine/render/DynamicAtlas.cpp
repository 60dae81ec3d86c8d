/*
 * Packs many small pictures into shared texture pages, so that they can be drawn from a few
 * textures in place of one each. A page is cut into horizontal shelves stacked from y 0, and a
 * shelf is filled from the left, with the gaps left by removed pictures kept as free spans. Adding
 * finds a place, uploads the padded pixels and returns a region; removing gives the span back,
 * joins empty shelves and may drop the page. Frames hold their region through a lease, which
 * removes it when destroyed if the atlas still exists.
 */
#include "engine/render/DynamicAtlas.h"

#include "engine/render/Window.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>

namespace Engine {
namespace {

std::unique_ptr<DynamicAtlas>& SharedAtlas()
{
    static std::unique_ptr<DynamicAtlas> atlas;
    return atlas;
}

/// A shelf of this height holds pictures this tall: a little waste beats a shelf for every height.
bool HeightFits(int shelf, int height)
{
    // For a height of 40, shelves from 40 to 54 fit (40 + 10 + 4).
    return shelf >= height && shelf <= height + height / 4 + 4;
}

} // namespace

DynamicAtlas& DynamicAtlas::Shared()
{
    auto& atlas = SharedAtlas();
    // Textures belong to the GL context they were made in, so a new context generation gets a new
    // atlas. The old one is destroyed here, which ends any reference kept from an earlier call.
    if (!atlas || atlas->_context != GlContextGeneration())
        atlas = std::make_unique<DynamicAtlas>("shared atlas");
    return *atlas;
}

// The atlas's address goes into a shared cell that leases watch, so they can tell when the atlas
// is gone. The atlas must therefore stay where it was built.
DynamicAtlas::DynamicAtlas(std::string name)
    : _name(std::move(name))
    , _context(GlContextGeneration())
    , _self(std::make_shared<DynamicAtlas*>(this))
{
}

DynamicAtlas::~DynamicAtlas() = default;

size_t DynamicAtlas::PageCount() const
{
    // Counts the slots of dropped pages too, as later pages keep their index.
    return _pages.size();
}

const std::shared_ptr<Texture>& DynamicAtlas::Page(size_t index) const
{
    // The index must be below PageCount(); a dropped page gives a null texture.
    return _pages[index].texture;
}

std::optional<DynamicAtlas::Region> DynamicAtlas::Add(
    int width, int height, std::span<const uint8_t> rgba, AtlasEdges edges)
{
    // No region means that the caller has to find another home for the picture, as MakeFrame does.
    // Sizes at or below zero go first, so that the casts to size_t below cannot wrap.
    if (width <= 0 || height <= 0 || width > LargestPacked || height > LargestPacked)
        return std::nullopt;
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("atlas pixels do not match their size");
    // From here on places and shelves are in padded sizes; only the returned region is in picture
    // sizes.
    const int paddedWidth = width + Padding * 2, paddedHeight = height + Padding * 2;
    const std::optional<Place> place = Allocate(paddedWidth, paddedHeight);
    if (!place)
        return std::nullopt;
    AtlasPage& page = _pages[place->page];
    // The padding is written too: the texels may hold what a freed region left there.
    _scratch.assign(size_t(paddedWidth) * size_t(paddedHeight) * 4, 0);
    for (int row = 0; row < paddedHeight; ++row) {
        // Rows in the padding clamp to the nearest picture row: row 0 reads source row 0, and the
        // last row reads source row height - 1. With clear edges those rows are skipped and keep
        // the zeros written above.
        const int source = std::clamp(row - Padding, 0, height - 1);
        if (source != row - Padding && edges == AtlasEdges::Clear)
            continue;
        uint8_t* out = _scratch.data() + size_t(row) * size_t(paddedWidth) * 4;
        const uint8_t* in = rgba.data() + size_t(source) * size_t(width) * 4;
        std::memcpy(out + Padding * 4, in, size_t(width) * 4);
        if (edges == AtlasEdges::Extend) {
            // Repeats the row's first and last texels sideways. As padding rows come through here
            // too, the corners get the picture's corner texels.
            for (int x = 0; x < Padding; ++x) {
                std::memcpy(out + x * 4, in, 4);
                std::memcpy(out + (Padding + width + x) * 4, in + (width - 1) * 4, 4);
            }
        }
    }
    page.texture->UploadRegion(place->x, place->y, paddedWidth, paddedHeight, _scratch);
    ++page.live;
    ++_regionCount;
    // Counted with the padding, just as Remove subtracts it.
    _usedArea += size_t(paddedWidth) * size_t(paddedHeight);

    Region region;
    region.texture = page.texture;
    region.page = place->page;
    region.x = place->x + Padding;
    region.y = place->y + Padding;
    region.width = width;
    region.height = height;
    region.uvTopLeft = { float(region.x) / PageSize, float(region.y) / PageSize };
    region.uvBottomRight = { float(region.x + width) / PageSize, float(region.y + height) / PageSize };
    return region;
}

std::optional<DynamicAtlas::Place> DynamicAtlas::Allocate(int width, int height)
{
    // The lowest shelf of about this height with room, then an empty shelf tall enough (split to size), then a new
    // shelf at the top of a page, then a new page.
    std::optional<std::pair<uint32_t, size_t>> best;
    int bestHeight = 0;
    std::optional<std::pair<uint32_t, size_t>> empty;
    int emptyHeight = 0;
    for (uint32_t p = 0; p < _pages.size(); ++p) {
        const AtlasPage& page = _pages[p];
        for (size_t s = 0; s < page.shelves.size(); ++s) {
            const Shelf& shelf = page.shelves[s];
            // Either the unused right end or one freed gap must take the whole width; the two are
            // never added together.
            const bool room = shelf.end + width <= PageSize
                || std::any_of(
                    shelf.free.begin(), shelf.free.end(), [&](const Span& span) { return span.width >= width; });
            // Strictly lower, so that among equal heights the earliest page and shelf win. An
            // empty shelf of fitting height counts here as well, and is then used without a split.
            if (HeightFits(shelf.height, height) && room && (!best || shelf.height < bestHeight)) {
                best = { p, s };
                bestHeight = shelf.height;
            }
            // Needs no check for room, since a shelf with nothing live has its end back at 0.
            if (shelf.live == 0 && shelf.height >= height && (!empty || shelf.height < emptyHeight)) {
                empty = { p, s };
                emptyHeight = shelf.height;
            }
        }
    }
    if (best)
        return TakeFromShelf(best->first, best->second, width);
    if (empty) {
        AtlasPage& page = _pages[empty->first];
        Shelf& shelf = page.shelves[empty->second];
        const int rest = shelf.height - height;
        shelf.height = height;
        // The remainder goes right after its shelf, which keeps the shelves in y order without
        // gaps, as MergeEmptyShelves needs. An empty shelf of 100 at y 200 asked for 40 becomes 40
        // at y 200 and 60 at y 240. The insertion may move the shelves, so `shelf` is not used
        // after it.
        if (rest > 0)
            page.shelves.insert(page.shelves.begin() + long(empty->second) + 1, Shelf { shelf.y + height, rest });
        return TakeFromShelf(empty->first, empty->second, width);
    }
    std::optional<uint32_t> open;
    for (uint32_t p = 0; p < _pages.size() && !open; ++p) {
        // Dropped pages have no texture and are passed over here; NewPage gives them one again.
        if (_pages[p].texture && _pages[p].top + height <= PageSize)
            open = p;
    }
    const std::optional<uint32_t> opened = open ? open : NewPage();
    if (!opened)
        return std::nullopt;
    const uint32_t p = *opened;
    // Taken only now, as NewPage may grow `_pages` and move what it holds.
    AtlasPage& page = _pages[p];
    page.shelves.push_back(Shelf { page.top, height });
    page.top += height;
    return TakeFromShelf(p, page.shelves.size() - 1, width);
}

// The caller has already checked that the shelf has room, either in a freed span or at its end.
// The span is cut from its left side, so the spans stay in x order.
std::optional<DynamicAtlas::Place> DynamicAtlas::TakeFromShelf(uint32_t page, size_t index, int width)
{
    Shelf& shelf = _pages[page].shelves[index];
    ++shelf.live;
    // The narrowest freed span that fits, so that wide gaps stay for wide pictures.
    auto fit = shelf.free.end();
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->width >= width && (fit == shelf.free.end() || it->width < fit->width))
            fit = it;
    }
    if (fit != shelf.free.end()) {
        const int x = fit->x;
        fit->x += width;
        fit->width -= width;
        if (fit->width == 0)
            shelf.free.erase(fit);
        return Place { page, x, shelf.y };
    }
    const int x = shelf.end;
    shelf.end += width;
    return Place { page, x, shelf.y };
}

std::optional<uint32_t> DynamicAtlas::NewPage()
{
    // The slot of a dropped page is used again before the list grows, which keeps page numbers
    // within MaxPages.
    auto dropped = std::find_if(_pages.begin(), _pages.end(), [](const AtlasPage& page) { return !page.texture; });
    const auto index = uint32_t(dropped - _pages.begin());
    if (index >= MaxPages)
        return std::nullopt;
    if (dropped == _pages.end())
        _pages.emplace_back();
    // The array must have this layer before a texture can be made of it.
    Array().Reserve(index + 1);
    _pages[index].texture = Texture::Layer(_array, index, fmt::format("{} {}", _name, index));
    return index;
}

TextureArray& DynamicAtlas::Array()
{
    if (!_array)
        _array = std::make_shared<TextureArray>(PageSize, PageSize, TextureFilter::Linear, TextureWrap::Clamp, _name);
    return *_array;
}

void DynamicAtlas::ReserveFor(size_t area)
{
    if (area == 0)
        return;
    // Live regions never overlap, so no fewer pages than their area over a page's hold them.
    constexpr size_t pageArea = size_t(PageSize) * size_t(PageSize);
    // Rounded up: with half a page in use, asking for three quarters more gives two pages. This is
    // a lower bound, as space lost in shelves is not counted.
    const size_t pages = (_usedArea + area + pageArea - 1) / pageArea;
    Array().Reserve(uint32_t(std::min<size_t>(pages, MaxPages)));
}

void DynamicAtlas::Remove(const Region& region)
{
    // A page dropped and opened again has another texture, so a region of the old page is ignored.
    if (region.page >= _pages.size() || region.texture != _pages[region.page].texture)
        return;
    AtlasPage& page = _pages[region.page];
    const int x = region.x - Padding, y = region.y - Padding, width = region.width + Padding * 2;
    // A shelf's y identifies it within its page, since shelves do not overlap.
    const auto shelf = std::find_if(
        page.shelves.begin(), page.shelves.end(), [&](const Shelf& candidate) { return candidate.y == y; });
    if (shelf == page.shelves.end() || shelf->live == 0 || x + width > shelf->end)
        return;
    // A region given back already lies in a free span (or past the shelf's end): its texels may be another's now.
    if (std::any_of(shelf->free.begin(), shelf->free.end(),
            [&](const Span& span) { return x < span.x + span.width && span.x < x + width; }))
        return;
    --shelf->live;
    --page.live;
    --_regionCount;
    _usedArea -= size_t(width) * size_t(region.height + Padding * 2);
    if (shelf->live == 0) {
        shelf->end = 0;
        shelf->free.clear();
    } else {
        // Kept in x order and joined with its neighbours; a span that reaches the end gives its texels back to it.
        auto at = std::lower_bound(
            shelf->free.begin(), shelf->free.end(), x, [](const Span& span, int value) { return span.x < value; });
        at = shelf->free.insert(at, Span { x, width });
        // Freeing x 18, width 10 between the spans 8 to 18 and 28 to 33 first gives 18 to 33, then
        // 8 to 33. If the shelf ends at 33, its end goes back to 8 and the span goes away. One
        // join on each side is enough, as free spans never touch each other or the end between
        // calls.
        if (at + 1 != shelf->free.end() && at->x + at->width == (at + 1)->x) {
            at->width += (at + 1)->width;
            shelf->free.erase(at + 1);
        }
        if (at != shelf->free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
            (at - 1)->width += at->width;
            at = shelf->free.erase(at) - 1;
        }
        if (at->x + at->width == shelf->end) {
            shelf->end = at->x;
            shelf->free.erase(at);
        }
    }
    MergeEmptyShelves(page);
    const bool lastPage
        = std::count_if(_pages.begin(), _pages.end(), [](const AtlasPage& p) { return p.texture; }) == 1;
    // The slot is cleared but not erased, because regions name their page by index. The last page
    // with a texture stays, so that an atlas emptied and filled again need not make a new one.
    if (page.live == 0 && !lastPage)
        page = AtlasPage {};
}

void DynamicAtlas::MergeEmptyShelves(AtlasPage& page)
{
    auto& shelves = page.shelves;
    for (size_t s = 0; s + 1 < shelves.size();) {
        if (shelves[s].live == 0 && shelves[s + 1].live == 0) {
            shelves[s].height += shelves[s + 1].height;
            shelves.erase(shelves.begin() + long(s) + 1);
        } else {
            ++s;
        }
    }
    // After the loop no two neighbours are both empty, so at most one shelf comes off the top. Its
    // height goes back to the page, where a shelf of any height can be opened.
    if (!shelves.empty() && shelves.back().live == 0) {
        page.top = shelves.back().y;
        shelves.pop_back();
    }
}

std::shared_ptr<SpriteFrame> DynamicAtlas::MakeFrame(const Image& pixels, float pixelsPerUnit, std::string key)
{
    DynamicAtlas& atlas = Shared();
    // Drawn as a texture of its own would be, whose edge texels repeat outwards.
    const std::optional<Region> region = atlas.Add(pixels.width, pixels.height, pixels.pixels, AtlasEdges::Extend);
    // Too large for a page, or no page left: the picture gets a texture of its own, and the frame
    // needs no lease.
    if (!region) {
        return SpriteFrame::WholeTexture(Texture::FromPixels(pixels.width, pixels.height, pixels.pixels, true,
                                             TextureFilter::Linear, TextureWrap::Clamp, key),
            pixelsPerUnit, key);
    }
    auto frame = std::make_shared<SpriteFrame>();
    // The frame owns the lease, so the region stays taken for as long as the lease is held.
    frame->packed = std::make_shared<AtlasLease>(atlas, *region);
    frame->key = std::move(key);
    frame->texture = region->texture;
    frame->uvTopLeft = region->uvTopLeft;
    frame->uvBottomRight = region->uvBottomRight;
    frame->size = { float(pixels.width) / pixelsPerUnit, float(pixels.height) / pixelsPerUnit };
    return frame;
}

AtlasLease::AtlasLease(DynamicAtlas& atlas, DynamicAtlas::Region region)
    : _owner(atlas._self)
    , _region(std::move(region))
{
}

AtlasLease::~AtlasLease()
{
    // The cell goes with its atlas, so a lease that outlives the atlas has nothing to give back.
    if (const auto atlas = _owner.lock())
        (*atlas)->Remove(_region);
}

} // namespace Engine
