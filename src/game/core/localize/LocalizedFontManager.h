#pragma once

#include "engine/scene/Component.h"
#include "engine/text/FontAsset.h"
#include "game/core/localize/ILocalizedFontService.h"
#include "game/core/localize/LocalizedAssetCache.h"
#include "game/core/localize/LocalizedFontKeyResolver.h"

namespace Morvane::Template {

/// The font service on the boot object: the font of each language and its outline material from the catalogue's
/// "fonts" folder, under the keys of `LocalizedFontKeyResolver`. Nothing is released. Main thread only.
class LocalizedFontManager final : public Engine::Component, public ILocalizedFontService {
public:
    FIELDS(LocalizedFontManager)

    /// Adds the font kinds to the catalogue (once) and makes the caches.
    Engine::Task<> Initialize(Engine::Ref<IAddressableService> addr) override;
    Engine::Task<std::shared_ptr<const Engine::FontAsset>> LoadAsync(ELocalization language) override;
    std::shared_ptr<const Engine::FontAsset> Get(ELocalization language) override;
    Engine::Task<std::shared_ptr<const Engine::FontMaterial>> LoadMaterialAsync(ELocalization language) override;
    std::shared_ptr<const Engine::FontMaterial> GetMaterial(ELocalization language) override;

    const LocalizedFontKeyResolver& KeyResolver() const { return _keyResolver; }

private:
    LocalizedFontKeyResolver _keyResolver;
    Engine::Owned<LocalizedAssetCache<Engine::FontAsset>> _fontCache;
    Engine::Owned<LocalizedAssetCache<Engine::FontMaterial>> _materialCache;
};

} // namespace Morvane::Template
