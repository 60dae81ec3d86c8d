#include "game/core/resource/PrefabSpritePreloader.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Graphic.h"
#include "game/core/resource/IPrefabService.h"

#include <algorithm>
#include <memory>
#include <set>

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
    std::vector<std::shared_ptr<const Engine::Template>> shown;
    if (const Engine::Ref<IPrefabService> prefabs = _prefabs)
        for (const std::string& key : _prefabKeys)
            if (auto prefab = co_await prefabs->LoadAsync(key))
                shown.push_back(std::move(prefab));
    _prefabKeys.clear();
    // With the templates that their instances make of their own (a skill's button), and those theirs in turn.
    std::vector<std::string> keys = std::move(_spriteKeys);
    std::set<const Engine::Template*> visited;
    std::vector<std::string> named;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!visited.insert(shown[i].get()).second)
            continue;
        const Engine::Node& prototype = shown[i]->Prototype();
        Engine::SpriteRenderer::CollectKeys(prototype, keys);
        for (const Engine::Ref<Engine::UI::Image>& image : prototype.GetComponentsInChildren<Engine::UI::Image>(true))
            if (!image->SpriteKey().empty())
                keys.push_back(image->SpriteKey());
        named.clear();
        Engine::CollectTemplateRefs(prototype, named);
        for (const std::string& name : named) {
            Engine::TemplateError error;
            if (auto found = Engine::TemplateLibrary::Find(name, &error))
                shown.push_back(std::move(found));
        }
    }
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    Engine::SpriteAtlas* atlas = Engine::SpriteAtlas::Current();
    co_return atlas ? atlas->Preload(keys) : 0;
}

} // namespace Morvane::Template
