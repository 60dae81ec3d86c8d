#pragma once

#include "engine/render/DynamicAtlas.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetCatalogue;

/// The game's sprites: SVG files under a root folder (content/sprites), rasterised on first use into the pages of the
/// shared `DynamicAtlas` at the window's scale, beside the labels' text that is drawn with them, so they stay sharp at
/// any window size. A sprite's key is its path under the root without ".svg" ("heroes/20100/body"); its size in units
/// is the SVG's width and height (else its viewBox). In the viewBox's units, the root's `data-pivot="x y"` names the
/// pivot and `data-slice="left top right bottom"` nine-slice borders; without a pivot it is the SVG origin when the
/// viewBox is placed around it (a character's feet, an icon's centre) and the centre when the viewBox starts at 0 0. A
/// missing or broken file logs one error naming file and line and gives a visible stand-in, never an exception. Frames
/// are updated in place when the scale changes; one kept after the atlas is gone still shows its picture. Use on the
/// window's thread while the window lives.
class SpriteAtlas {
public:
    SpriteAtlas(std::filesystem::path root, float scale);
    ~SpriteAtlas();
    /// The atlas made last that still lives, where sprite keys of components and templates are looked up; null
    /// before one.
    static SpriteAtlas* Current();
    /// Makes sprites a kind of the catalogue: label "Sprite", the catalogue's "sprites" folder, loading through the
    /// current atlas when asked (nothing while there is none; a broken file loads as its stand-in).
    static void AddSpriteKind(AssetCatalogue& catalogue);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// The frame of a key, rasterised now if it is new.
    std::shared_ptr<const SpriteFrame> Find(std::string_view key);
    /// The sprite rasterised at the atlas's scale into a texture of its own, for a picture that repeats; null
    /// (with the error logged once) when it cannot be loaded.
    std::shared_ptr<Texture> RasterizeAlone(std::string_view key, TextureWrap wrap);
    /// A key is a relative path of plain names: no "..", ".", empty parts, absolute roots or backslashes, so that no
    /// key reaches outside the sprite folder.
    static bool IsValidKey(std::string_view key);
    /// True when the key names an SVG file under the root.
    bool Exists(std::string_view key) const;
    /// Rasterises every sprite under a folder of the root ("" for all); returns how many.
    size_t Preload(std::string_view folder = {});
    /// Rasterises the sprites of those keys that are not loaded yet, packed together, so that their first use takes
    /// no frame's time (a loading screen's work); returns how many were new.
    size_t Preload(std::span<const std::string> keys);
    /// Re-rasterises every loaded sprite when the scale differs; call with the window's scale each frame.
    void SetScale(float scale);
    float Scale() const { return _scale; }

    /// The shared atlas pages that hold its sprites.
    size_t PageCount() const;
    /// The errors met so far, one line each ("file:line: what").
    const std::vector<std::string>& Errors() const { return _errors; }

    static constexpr int PageSize = DynamicAtlas::PageSize;
    /// Pictures wider or taller than this in pixels (backgrounds) get a texture of their own.
    static constexpr int LargestPacked = 512;

private:
    struct Entry {
        std::shared_ptr<SpriteFrame> frame; // holds where it is packed, given back when drawn again
        bool broken = false;
    };
    struct Raster;

    bool Load(const std::string& key, Entry& entry, Raster& raster);
    /// Loads the keys not loaded yet and places them together; returns how many were new.
    size_t LoadNew(std::span<const std::string> keys);
    /// Places many at once, tallest first, which packs far tighter than one by one.
    void PlaceAll(std::vector<std::pair<Entry*, Raster>>& loaded);
    void Place(Entry& entry, const Raster& raster);
    void Unpack(Entry& entry);
    void MakeFallback(SpriteFrame& frame);
    std::filesystem::path PathOf(std::string_view key) const;

    std::filesystem::path _root;
    float _scale;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _errors;
    std::shared_ptr<Texture> _fallback;
};

} // namespace Engine
