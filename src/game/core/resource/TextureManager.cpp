/*
 * Turns sprite names into frames by searching the loaded atlases in order, remembering hits as
 * well as misses. Initialize registers the atlas kind and starts the load; Get answers from memory
 * alone, while LoadAsync makes the same lookups and may load the atlases between two searches. The
 * flag _atlasesLoaded ties these together: it prevents a second load and decides whether a failed
 * search may be recorded as missing.
 */
#include "game/core/resource/TextureManager.h"

#include "engine/render/SpriteAtlasAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/resource/IAddressableService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TextureManager);

Engine::Task<> TextureManager::Initialize(Engine::Ref<IAddressableService> addressable)
{
    _addressable = std::move(addressable);
    if (_addressable)
        Engine::SpriteAtlasAsset::AddAtlasKind(_addressable->Catalogue());
    co_await LoadAllAtlases();
}

Engine::Task<> TextureManager::LoadAllAtlases()
{
    if (_atlasesLoaded || !_addressable)
        co_return;
    // The local handle keeps this run on one service across its suspensions, even if the member is
    // reassigned meanwhile.
    const Engine::Ref<IAddressableService> addressable = _addressable;
    const auto locations = co_await addressable->LoadLocationsAsync<Engine::SpriteAtlasAsset>(
        std::string(Engine::SpriteAtlasAsset::Label));
    if (locations.empty())
        co_return;
    // Tasks start at once, so every atlas loads side by side; awaiting in order keeps the location order.
    std::vector<Engine::Task<std::shared_ptr<const Engine::SpriteAtlasAsset>>> loads;
    loads.reserve(locations.size());
    for (const auto& location : locations)
        loads.push_back(addressable->LoadAsync<Engine::SpriteAtlasAsset>(location.key));
    // An atlas that comes back null is skipped, and the flag is still set after the loop.
    for (auto& load : loads)
        if (auto atlas = co_await load)
            _atlasCache.Insert(atlas->Name(), std::move(atlas));
    _atlasesLoaded = true;
}

std::shared_ptr<const Engine::SpriteFrame> TextureManager::FindInAtlases(const std::string& key)
{
    for (const auto& [name, atlas] : _atlasCache)
        if (auto sprite = atlas->GetSprite(key)) {
            // A frame without a texture (nothing could draw yet) is asked for again next time.
            if (sprite->texture)
                _spriteCache.insert_or_assign(key, sprite);
            return sprite;
        }
    return nullptr;
}

std::shared_ptr<const Engine::SpriteFrame> TextureManager::Get(const std::string& key)
{
    if (key.empty())
        return nullptr;
    if (const auto cached = _spriteCache.find(key); cached != _spriteCache.end())
        return cached->second;
    if (_atlasesLoaded && _missingKeys.contains(key))
        return nullptr;
    if (auto sprite = FindInAtlases(key))
        return sprite;
    // Before the atlases are in, a miss proves nothing: recording it then would hide a sprite that
    // arrives later.
    if (_atlasesLoaded)
        _missingKeys.insert(key);
    return nullptr;
}

Engine::Task<std::shared_ptr<const Engine::SpriteFrame>> TextureManager::LoadAsync(std::string key)
{
    if (!_addressable || key.empty())
        co_return nullptr;
    if (const auto cached = _spriteCache.find(key); cached != _spriteCache.end())
        co_return cached->second;
    if (_atlasesLoaded && _missingKeys.contains(key))
        co_return nullptr;
    if (auto sprite = FindInAtlases(key))
        co_return sprite;
    // Returns at once when the atlases are loaded; otherwise the second search sees the new ones.
    co_await LoadAllAtlases();
    if (auto sprite = FindInAtlases(key))
        co_return sprite;
    if (_atlasesLoaded)
        _missingKeys.insert(key);
    co_return nullptr;
}

void TextureManager::ClearAll()
{
    _spriteCache.clear();
    _atlasCache.clear();
    _missingKeys.clear();
    // Must be reset with the caches, or LoadAllAtlases would return early and leave them empty.
    _atlasesLoaded = false;
}

std::vector<std::string> TextureManager::AtlasNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, atlas] : _atlasCache)
        names.push_back(name);
    return names;
}

} // namespace Morvane::Template
