#include "engine/render/Texture.h"

#include "engine/render/TextureArray.h"
#include "engine/render/TextureSampling.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <stdexcept>
#include <vector>

namespace Engine {

Texture::Texture(TextureFilter filter, TextureWrap wrap, std::string name)
    : _context(GlContextGeneration())
    , _name(std::move(name))
{
    if (_context == 0)
        throw std::logic_error("a texture needs a window's GL context");
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    SetTextureSampling(GL_TEXTURE_2D, filter, wrap);
}

Texture::Texture(std::shared_ptr<TextureArray> array, uint32_t layer, std::string name)
    : _array(std::move(array))
    , _layer(layer)
    , _context(GlContextGeneration())
    , _width(_array->Width())
    , _height(_array->Height())
    , _name(std::move(name))
{
}

std::shared_ptr<Texture> Texture::Layer(std::shared_ptr<TextureArray> array, uint32_t layer, std::string name)
{
    if (!array || layer >= array->LayerCount())
        throw std::invalid_argument("a texture layer must lie in its array");
    return std::shared_ptr<Texture>(new Texture(std::move(array), layer, std::move(name)));
}

uint32_t Texture::Id() const
{
    return _array ? _array->Id() : _id;
}

Texture::~Texture()
{
    if (_id && _context == GlContextGeneration())
        glDeleteTextures(1, &_id);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba, bool premultiplied,
    TextureFilter filter, TextureWrap wrap, std::string name)
{
    std::shared_ptr<Texture> texture(new Texture(filter, wrap, std::move(name)));
    texture->Upload(width, height, rgba, premultiplied);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(
    const Image& image, TextureFilter filter, TextureWrap wrap, std::string name)
{
    return FromPixels(image.width, image.height, image.pixels, false, filter, wrap, std::move(name));
}

void Texture::Upload(int width, int height, std::span<const uint8_t> rgba, bool premultiplied)
{
    if (_array)
        throw std::logic_error("a layer of a texture array takes regions, not whole pixels");
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture pixels do not match their size");
    std::vector<uint8_t> converted;
    const uint8_t* data = rgba.data();
    if (!premultiplied) {
        converted.assign(rgba.begin(), rgba.end());
        for (size_t i = 0; i < converted.size(); i += 4) {
            const unsigned alpha = converted[i + 3];
            for (size_t c = 0; c < 3; ++c)
                converted[i + c] = uint8_t((converted[i + c] * alpha + 127) / 255);
        }
        data = converted.data();
    }
    _width = width;
    _height = height;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
}

} // namespace Engine

namespace Engine {

void Texture::UploadRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > _width || y + height > _height
        || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture region does not fit");
    if (_array) {
        _array->UploadRegion(_layer, x, y, width, height, rgba);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

} // namespace Engine
