/*
 * Wraps a whole texture as a frame, leaving corners and pivot at their defaults.
 */
#include "engine/render/SpriteFrame.h"

namespace Engine {

std::shared_ptr<SpriteFrame> SpriteFrame::WholeTexture(
    std::shared_ptr<Texture> texture, float pixelsPerUnit, std::string key)
{
    auto frame = std::make_shared<SpriteFrame>();
    frame->key = key.empty() ? texture->Name() : std::move(key);
    frame->size = { float(texture->Width()) / pixelsPerUnit, float(texture->Height()) / pixelsPerUnit };
    // Moved last, because the name and size above are read from it.
    frame->texture = std::move(texture);
    return frame;
}

} // namespace Engine
