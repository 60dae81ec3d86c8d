#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

/// How a texture is sampled between texels: smoothly (bilinear) or by the nearest one.
enum class TextureFilter { Linear, Nearest };
/// What lies beyond a texture's edge: its edge texels, or the texture again.
enum class TextureWrap { Clamp, Repeat };

/// A GL texture of eight-bit RGBA pixels with premultiplied alpha, rows from the top. Made and used on the window's
/// thread while the window lives; one that outlives its context is dropped without a GL call.
class Texture {
public:
    /// `rgba` holds width × height × 4 bytes; `premultiplied` says whether the colour is already multiplied by
    /// alpha (what cairo produces). Throws std::invalid_argument on a size that does not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba, bool premultiplied,
        TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp, std::string name = {});
    static std::shared_ptr<Texture> FromImage(const Image& image, TextureFilter filter = TextureFilter::Linear,
        TextureWrap wrap = TextureWrap::Clamp, std::string name = {});
    /// A texture of width × height whose texels are undefined until regions are uploaded into it (atlas pages).
    static std::shared_ptr<Texture> Blank(int width, int height, TextureFilter filter = TextureFilter::Linear,
        TextureWrap wrap = TextureWrap::Clamp, std::string name = {});

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces the pixels, possibly with a new size.
    void Upload(int width, int height, std::span<const uint8_t> rgba, bool premultiplied);

    /// Replaces a region of premultiplied pixels (`rgba` holds width × height × 4 bytes).
    void UploadRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }

private:
    Texture(TextureFilter filter, TextureWrap wrap, std::string name);

    uint32_t _id = 0;
    uint64_t _context = 0;
    int _width = 0, _height = 0;
    std::string _name;
};

} // namespace Engine
