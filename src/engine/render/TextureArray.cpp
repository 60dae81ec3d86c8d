/*
 * Holds equally sized layers in one GL array texture, allocated by the first Reserve rather than
 * by the constructor. Growth makes a larger texture, copies the held layers across on the GL
 * thread and then drops the old one. The id and layer count change at once on the calling thread,
 * so this relies on posted jobs running in the order they were posted.
 */
#include "engine/render/TextureArray.h"

#include "engine/render/GlThread.h"
#include "engine/render/TextureSampling.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine {

TextureArray::TextureArray(int width, int height, TextureFilter filter, TextureWrap wrap, std::string name)
    : _context(GlContextGeneration())
    , _width(width)
    , _height(height)
    , _filter(filter)
    , _wrap(wrap)
    , _name(std::move(name))
{
    if (_context == 0)
        throw std::logic_error("a texture array needs a window's GL context");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a texture array needs a size");
}

TextureArray::~TextureArray()
{
    if (_id && _context == GlContextGeneration())
        if (GlThread* const gl = GlThread::Current())
            gl->Post([id = _id] { glDeleteTextures(1, &id); });
}

// Returns the new id before its storage exists and leaves `_id` alone, so Reserve still knows the
// old texture to copy from.
uint32_t TextureArray::MakeStorage(uint32_t layers) const
{
    GlThread& gl = *GlThread::Current();
    const GLuint id = gl.NewTextureName();
    gl.Post([id, layers, width = _width, height = _height, filter = _filter, wrap = _wrap] {
        glBindTexture(GL_TEXTURE_2D_ARRAY, id);
        SetTextureSampling(GL_TEXTURE_2D_ARRAY, filter, wrap);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, GLsizei(layers), 0, GL_RGBA, GL_UNSIGNED_BYTE,
            nullptr);
    });
    return id;
}

void TextureArray::Reserve(uint32_t layers)
{
    if (layers <= _layers)
        return;
    // Thrown before any storage is made, so a refused request leaves the array as it was.
    if (layers > MaxLayers)
        throw std::out_of_range(fmt::format("a texture array holds at most {} layers", MaxLayers));
    const GLuint grown = MakeStorage(layers);
    if (_id) {
        // The layers held so far are copied on the GPU, through a framebuffer reading one layer at a time.
        GlThread::Current()->Post([old = _id, grown, held = _layers, width = _width, height = _height] {
            glBindTexture(GL_TEXTURE_2D_ARRAY, grown);
            GLint reading = 0;
            // The read framebuffer binding is context state that other GL work may rely on, so it
            // is put back after the copy.
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            // Growing from 2 layers to 3 copies layers 0 and 1; layer 2 stays undefined until a
            // region is uploaded.
            for (uint32_t layer = 0; layer < held; ++layer) {
                glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, old, 0, GLint(layer));
                glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(layer), 0, 0, width, height);
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
            glDeleteFramebuffers(1, &framebuffer);
            // Comes after the copies, which still read from the old texture.
            glDeleteTextures(1, &old);
        });
    }
    _id = grown;
    _layers = layers;
}

void TextureArray::UploadRegion(uint32_t layer, int x, int y, int width, int height, std::span<const uint8_t> rgba)
{
    if (layer >= _layers || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > _width
        || y + height > _height || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture array region does not fit");
    // The arguments are checked first, so a region that does not fit throws even when the context
    // has gone.
    if (_context != GlContextGeneration())
        return;
    GlThread::Current()->Post(
        [id = _id, layer, x, y, width, height, pixels = std::vector<uint8_t>(rgba.begin(), rgba.end())] {
            glBindTexture(GL_TEXTURE_2D_ARRAY, id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, GLint(layer), width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                pixels.data());
        });
}

} // namespace Engine
