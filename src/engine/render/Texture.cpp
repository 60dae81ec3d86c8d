/*
 * Keeps a texture's size, name and GL id on the calling thread and posts the GL calls to the
 * GlThread, each job carrying copies of what it needs so that it does not depend on the Texture or
 * the caller's pixels. A texture has either its own GL id or a TextureArray with a layer, and
 * `_array` decides which way an id query or region upload goes. The context generation taken at
 * construction is compared before later GL work, which is skipped once that context has gone.
 */
#include "engine/render/Texture.h"

#include "engine/render/GlThread.h"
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
    GlThread* const gl = GlThread::Current();
    if (_context == 0 || !gl)
        throw std::logic_error("a texture needs a window's GL context");
    _id = gl->NewTextureName();
    gl->Post([id = _id, filter, wrap] {
        glBindTexture(GL_TEXTURE_2D, id);
        SetTextureSampling(GL_TEXTURE_2D, filter, wrap);
    });
}

// `_array` is declared before the size fields, so it is already set when they read through it; the
// parameter itself has been moved from by then. `_id` stays 0, as the array owns the GL texture.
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
    // Checked before construction, because the constructor reads the array's size without a null
    // test.
    if (!array || layer >= array->LayerCount())
        throw std::invalid_argument("a texture layer must lie in its array");
    return std::shared_ptr<Texture>(new Texture(std::move(array), layer, std::move(name)));
}

uint32_t Texture::Id() const
{
    // Asked of the array each time, since growing it replaces its GL texture.
    return _array ? _array->Id() : _id;
}

Texture::~Texture()
{
    // A layer has id 0 and deletes nothing. An id from an earlier context is not deleted either,
    // as the same number may name another texture in the current one.
    if (_id && _context == GlContextGeneration())
        if (GlThread* const gl = GlThread::Current())
            gl->Post([id = _id] { glDeleteTextures(1, &id); });
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba, bool premultiplied,
    TextureFilter filter, TextureWrap wrap, std::string name)
{
    std::shared_ptr<Texture> texture(new Texture(filter, wrap, std::move(name)));
    texture->Upload(width, height, rgba, premultiplied);
    return texture;
}

void Texture::Upload(int width, int height, std::span<const uint8_t> rgba, bool premultiplied)
{
    if (_array)
        throw std::logic_error("a layer of a texture array takes regions, not whole pixels");
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture pixels do not match their size");
    // The GL thread uploads a copy: the caller's pixels may be gone by when it runs.
    std::vector<uint8_t> pixels(rgba.begin(), rgba.end());
    if (!premultiplied) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned alpha = pixels[i + 3];
            // Adding 127 rounds to the nearest value: colour 129 at alpha 128 gives (16512 + 127)
            // / 255 = 65, where plain division would give 64.
            for (size_t c = 0; c < 3; ++c)
                pixels[i + c] = uint8_t((pixels[i + c] * alpha + 127) / 255);
        }
    }
    // Set before the GL thread has run the upload, so an UploadRegion that follows at once is
    // checked against the new size.
    _width = width;
    _height = height;
    if (_context != GlContextGeneration())
        return;
    GlThread::Current()->Post([id = _id, width, height, pixels = std::move(pixels)] {
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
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
    if (_context != GlContextGeneration())
        return;
    GlThread::Current()->Post(
        [id = _id, x, y, width, height, pixels = std::vector<uint8_t>(rgba.begin(), rgba.end())] {
            glBindTexture(GL_TEXTURE_2D, id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        });
}

} // namespace Engine
