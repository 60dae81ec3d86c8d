#pragma once

#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArray.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// What the padding around a packed picture holds: nothing, as art with room around it wants, or its edge texels
/// repeated, so that it samples at its edges exactly as a texture of its own clamped to its edges would.
enum class AtlasEdges { Clear, Extend };

/// Shared texture pages into which pictures made at run time (labels' text, sprites, the renderer's white pixel) are
/// packed, so that what is drawn together comes from one texture and batches into one draw call. Pages are packed in
/// shelves; a freed region is reused by a later picture of about its height, a shelf emptied is reused for any
/// height, and a page emptied is dropped, so the pages follow what is alive and do not grow over a long run. The pages
/// are layers of one TextureArray, so that a draw call samples them all through one sampler; the array keeps the
/// layers of dropped pages for the pages that follow.
/// Unsafe: use on the window's thread while its GL context lives; regions of an atlas whose context is gone are
/// only dropped.
class DynamicAtlas {
public:
    static constexpr int PageSize = 2048;
    /// Pictures wider or taller than this in pixels get a texture of their own.
    static constexpr int LargestPacked = 1024;
    /// Texels kept around every region, so that smooth sampling never reads a neighbour.
    static constexpr int Padding = 2;
    /// Past this many pages, pictures are refused as if too large.
    static constexpr uint32_t MaxPages = TextureArray::MaxLayers;

    /// The atlas of the current GL context, made on first use; a new context gets a new one.
    static DynamicAtlas& Shared();

    explicit DynamicAtlas(std::string name = "atlas");
    ~DynamicAtlas();
    DynamicAtlas(const DynamicAtlas&) = delete;
    DynamicAtlas& operator=(const DynamicAtlas&) = delete;

    /// Where a picture was placed: its page and texel rectangle (without the padding).
    struct Region {
        std::shared_ptr<Texture> texture;
        uint32_t page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        glm::vec2 uvTopLeft { 0, 0 }, uvBottomRight { 1, 1 };
    };
    /// Places width × height premultiplied pixels and uploads them; nullopt when the picture is empty, larger than
    /// `LargestPacked` or finds no room in `MaxPages` pages. Give the region back with `Remove` when it is no longer
    /// drawn.
    std::optional<Region> Add(
        int width, int height, std::span<const uint8_t> rgba, AtlasEdges edges = AtlasEdges::Clear);
    /// Makes room at once for pictures of `area` texels in all, padding included, that are about to be added, so that
    /// the pages they fill come in one step: the array grows one layer at each new page otherwise, copying every page
    /// before it. Reserves no more pages than those pictures fill at the least, and none past `MaxPages`.
    void ReserveFor(size_t area);
    /// Frees a region that `Add` gave; its texels may be handed out again at once. A region freed already, or one of
    /// another atlas, is left alone.
    void Remove(const Region& region);

    /// A frame showing premultiplied pixels at `pixelsPerUnit` texels a unit, packed (edges extended) when it fits
    /// and else in a texture of its own; its region is freed when the last holder of the frame lets go.
    static std::shared_ptr<SpriteFrame> MakeFrame(const Image& pixels, float pixelsPerUnit, std::string key = {});

    size_t PageCount() const;
    /// The texture of a page, null for a page dropped since (its index is reused).
    const std::shared_ptr<Texture>& Page(size_t index) const;
    /// Texels held by live regions, padding included.
    size_t UsedArea() const { return _usedArea; }
    size_t RegionCount() const { return _regionCount; }

private:
    friend class AtlasLease;
    struct Span {
        int x = 0, width = 0;
    };
    struct Shelf {
        int y = 0, height = 0;
        int end = 0; // texels used from the left; free spans lie below it
        int live = 0;
        std::vector<Span> free;
    };
    struct AtlasPage {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves; // by y, touching: an empty shelf is room for any shelf up to its height
        int top = 0; // below the last shelf
        int live = 0;
    };
    struct Place {
        uint32_t page;
        int x, y;
    };

    std::optional<Place> Allocate(int width, int height);
    std::optional<Place> TakeFromShelf(uint32_t page, size_t shelf, int width);
    std::optional<uint32_t> NewPage();
    TextureArray& Array();
    void MergeEmptyShelves(AtlasPage& page);

    std::string _name;
    uint64_t _context = 0;
    std::shared_ptr<TextureArray> _array; // made with the first page
    std::vector<AtlasPage> _pages;
    std::vector<uint8_t> _scratch;
    size_t _usedArea = 0, _regionCount = 0;
    std::shared_ptr<DynamicAtlas*> _self; // frames hold it weakly to give their region back
};

/// Holds a region of a DynamicAtlas and gives it back when destroyed, if the atlas still lives; what a SpriteFrame
/// keeps so that the texels it shows stay its own.
class AtlasLease {
public:
    AtlasLease(DynamicAtlas& atlas, DynamicAtlas::Region region);
    ~AtlasLease();
    AtlasLease(const AtlasLease&) = delete;
    AtlasLease& operator=(const AtlasLease&) = delete;

    const DynamicAtlas::Region& Region() const { return _region; }

private:
    std::weak_ptr<DynamicAtlas*> _owner;
    DynamicAtlas::Region _region;
};

} // namespace Engine
