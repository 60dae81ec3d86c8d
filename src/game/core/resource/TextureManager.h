#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/core/resource/ITextureService.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class SpriteAtlasAsset;
}

namespace Morvane::Template {

/// Sprites by name for every screen: the atlases of the catalogue label "Sprite", asked in their load order (the
/// first atlas that holds a name wins). A sprite is taken from its atlas once and then served from the cache, and
/// once the atlases are loaded a name that none holds is remembered as missing. Main thread only.
class TextureManager final : public Engine::Component, public ITextureService {
public:
    FIELDS(TextureManager)

    /// Adds the sprite-atlas kind to the catalogue (once) and loads the atlases.
    Engine::Task<> Initialize(Engine::Ref<IAddressableService> addressable) override;
    /// The sprite of a name, loading the atlases first when they are not loaded yet.
    Engine::Task<std::shared_ptr<const Engine::SpriteFrame>> LoadAsync(std::string key) override;
    /// The sprite of a name from the atlases already loaded; never loads.
    std::shared_ptr<const Engine::SpriteFrame> Get(const std::string& key) override;
    /// Forgets every sprite, atlas and missing name; the atlases load again on the next `LoadAsync`.
    void ClearAll();

    /// Resolves the label's atlases once; nothing when they are loaded. Without atlases under the label it stays
    /// unloaded, so the next call resolves the label again.
    Engine::Task<> LoadAllAtlases();

    bool AtlasesLoaded() const { return _atlasesLoaded; }
    /// The loaded atlases' names, in load order.
    std::vector<std::string> AtlasNames() const;
    bool IsKnownMissing(const std::string& key) const { return _missingKeys.contains(key); }

private:
    std::shared_ptr<const Engine::SpriteFrame> FindInAtlases(const std::string& key);

    Engine::Ref<IAddressableService> _addressable;
    Engine::OrderedMap<std::string, std::shared_ptr<const Engine::SpriteAtlasAsset>> _atlasCache;
    std::map<std::string, std::shared_ptr<const Engine::SpriteFrame>, std::less<>> _spriteCache;
    std::set<std::string, std::less<>> _missingKeys;
    bool _atlasesLoaded = false;
};

} // namespace Morvane::Template
