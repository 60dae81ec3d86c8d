#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class TextureArray;

/// How a texture is sampled between texels: smoothly (bilinear) or by the nearest one.
enum class TextureFilter { Linear, Nearest };
/// What lies beyond a texture's edge: its edge texels, or the texture again.
enum class TextureWrap { Clamp, Repeat };

/// A GL texture of eight-bit RGBA pixels with premultiplied alpha, rows from the top, or one layer of a TextureArray
/// (an atlas page), drawn through the array's sampler. Made and used on the window's thread while the window lives;
/// one that outlives its context is dropped without a GL call.
class Texture {
public:
    /// `rgba` holds width × height × 4 bytes; `premultiplied` says whether the colour is already multiplied by
    /// alpha (what cairo produces). Throws std::invalid_argument on a size that does not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba, bool premultiplied,
        TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp, std::string name = {});
    /// Layer `layer` of an array, which it keeps alive; the array must already hold the layer. Its regions upload
    /// into that layer; replacing its pixels whole is refused.
    static std::shared_ptr<Texture> Layer(std::shared_ptr<TextureArray> array, uint32_t layer, std::string name = {});

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces the pixels, possibly with a new size. Throws std::logic_error for a layer of an array.
    void Upload(int width, int height, std::span<const uint8_t> rgba, bool premultiplied);

    /// Replaces a region of premultiplied pixels (`rgba` holds width × height × 4 bytes).
    void UploadRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The GL texture: its own, or for a layer, the array's (which changes when the array grows).
    uint32_t Id() const;
    const std::string& Name() const { return _name; }
    /// The array this is a layer of, null for a texture of its own; and that layer.
    const TextureArray* Array() const { return _array.get(); }
    uint32_t LayerIndex() const { return _layer; }

private:
    Texture(TextureFilter filter, TextureWrap wrap, std::string name);
    Texture(std::shared_ptr<TextureArray> array, uint32_t layer, std::string name);

    std::shared_ptr<TextureArray> _array;
    uint32_t _layer = 0;
    uint32_t _id = 0;
    uint64_t _context = 0;
    int _width = 0, _height = 0;
    std::string _name;
};

} // namespace Engine
