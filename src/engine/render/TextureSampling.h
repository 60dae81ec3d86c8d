#pragma once

#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Engine {

/// Sets how the texture bound to `target` (a plain texture or a texture array) is filtered, both ways, and wrapped
/// along both axes.
inline void SetTextureSampling(GLenum target, TextureFilter filter, TextureWrap wrap)
{
    const GLint glFilter = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint glWrap = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, glWrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, glWrap);
}

} // namespace Engine
