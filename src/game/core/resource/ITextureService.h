#pragma once

#include "engine/base/Ref.h"
#include "game/core/resource/IResourceLoader.h"

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

class IAddressableService;

/// Sprites by name from the sprite atlases of the catalogue label "Sprite". `Get` answers synchronously once the
/// atlases are loaded; a name no atlas holds answers nothing.
class ITextureService : public IResourceLoader<Engine::SpriteFrame> {
public:
    /// Loads the atlases.
    virtual Engine::Task<> Initialize(Engine::Ref<IAddressableService> addressable) = 0;

protected:
    ~ITextureService() = default;
};

} // namespace Morvane::Template
