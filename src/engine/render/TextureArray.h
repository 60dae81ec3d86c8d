#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

/// Pages of one size and one way of sampling in a single GL texture array, so that one draw call reads any of them
/// through one sampler, each vertex naming its page's layer (the shared atlas's pages). It grows by whole layers and
/// keeps what they hold; it never shrinks, so it holds as many layers as were ever needed at once. Each layer is
/// drawn and filled through its own Texture (Texture::Layer). Use on the window's thread while its context lives;
/// one that outlives its context is dropped without a GL call.
class TextureArray {
public:
    /// The most layers one array holds: what a vertex can name (see Batcher).
    static constexpr uint32_t MaxLayers = 16;

    TextureArray(int width, int height, TextureFilter filter, TextureWrap wrap, std::string name = {});
    ~TextureArray();
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    /// Makes room for `layers` layers; their texels are undefined until regions are uploaded. Growing moves the
    /// array to a new GL texture, so read `Id()` when drawing, never earlier. Throws std::out_of_range beyond
    /// `MaxLayers`.
    void Reserve(uint32_t layers);
    /// Replaces a region of premultiplied pixels of one layer (`rgba` holds width × height × 4 bytes).
    void UploadRegion(uint32_t layer, int x, int y, int width, int height, std::span<const uint8_t> rgba);

    uint32_t Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    uint32_t LayerCount() const { return _layers; }
    const std::string& Name() const { return _name; }

private:
    uint32_t MakeStorage(uint32_t layers) const;

    uint32_t _id = 0;
    uint64_t _context = 0;
    int _width, _height;
    TextureFilter _filter;
    TextureWrap _wrap;
    uint32_t _layers = 0;
    std::string _name;
};

} // namespace Engine
