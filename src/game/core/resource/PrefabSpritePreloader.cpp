#include "game/core/resource/PrefabSpritePreloader.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "game/core/resource/IPrefabService.h"

#include <algorithm>

namespace Morvane::Template {

PrefabSpritePreloader::PrefabSpritePreloader(Engine::Ref<IPrefabService> prefabs)
    : _prefabs(std::move(prefabs))
{
}

void PrefabSpritePreloader::AddPrefab(std::string key)
{
    if (!key.empty())
        _prefabKeys.insert(std::move(key));
}

void PrefabSpritePreloader::AddSprite(std::string key)
{
    if (!key.empty())
        _spriteKeys.push_back(std::move(key));
}

Engine::Task<size_t> PrefabSpritePreloader::PreloadAsync()
{
    std::vector<std::string> keys = std::move(_spriteKeys);
    if (const Engine::Ref<IPrefabService> prefabs = _prefabs)
        for (const std::string& key : _prefabKeys)
            if (const auto prefab = co_await prefabs->LoadAsync(key))
                Engine::SpriteRenderer::CollectKeys(prefab->Prototype(), keys);
    _prefabKeys.clear();
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    Engine::SpriteAtlas* atlas = Engine::SpriteAtlas::Current();
    co_return atlas ? atlas->Preload(keys) : 0;
}

} // namespace Morvane::Template
