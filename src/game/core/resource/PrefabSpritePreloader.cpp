/*
 * Collects sprite keys, given directly or found by walking templates, and hands them to the
 * current atlas in one call. `AddPrefab` and `AddSprite` only note requests; `PreloadAsync` loads
 * the noted templates, then searches each prototype for sprites and for further templates, which
 * join the same work list until no new one turns up. What lies under a replaced node is collected
 * separately and subtracted.
 */
#include "game/core/resource/PrefabSpritePreloader.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/NodeSearch.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Graphic.h"
#include "game/core/resource/IPrefabService.h"

#include <algorithm>
#include <memory>
#include <set>

namespace Morvane::Template {

namespace {

/// What a node and those under it show and name.
struct Named {
    std::vector<std::string> sprites;
    std::vector<std::string> templates;
    /// The values of text fields that hold a folder: each names a sprite, a template or neither.
    std::vector<std::string> paths;
};

void Collect(const Engine::Node& root, Named& named)
{
    Engine::SpriteRenderer::CollectKeys(root, named.sprites);
    for (const Engine::Ref<Engine::UI::Image>& image : root.GetComponentsInChildren<Engine::UI::Image>(true))
        if (!image->SpriteKey().empty())
            named.sprites.push_back(image->SpriteKey());
    Engine::CollectTemplateRefs(root, named.templates);
    for (const Engine::Ref<Engine::Component>& component : root.GetComponentsInChildren<Engine::Component>(true)) {
        const auto [record, object] = Engine::ComponentRegistry::Fields(*component);
        if (!record)
            continue;
        record->ForEachField(object, [&](const Engine::FieldInfo& field, void* owner) {
            // The type check must come before the cast below, which holds only for string fields.
            if (field.IsWriteOnly() || field.Type().kind != Engine::TypeKind::String)
                return;
            const auto& text = *static_cast<const std::string*>(field.Address(owner));
            if (text.find('/') != std::string::npos)
                named.paths.push_back(text);
        });
    }
}

/// Takes one of `all` away for each of `left`.
void Remove(std::vector<std::string>& all, std::vector<std::string> left)
{
    std::ranges::sort(all);
    std::ranges::sort(left);
    std::vector<std::string> kept;
    // Both lists must be sorted, and duplicates count: {a, a, b} without {a} leaves {a, b}. A
    // sprite used both inside and outside the replaced node therefore stays, which is why
    // `Collect` keeps duplicates.
    std::ranges::set_difference(all, left, std::back_inserter(kept));
    all = std::move(kept);
}

} // namespace

PrefabSpritePreloader::PrefabSpritePreloader(Engine::Ref<IPrefabService> prefabs)
    : _prefabs(std::move(prefabs))
{
}

void PrefabSpritePreloader::AddPrefab(std::string key, std::string replaced)
{
    if (key.empty())
        return;
    std::vector<std::string>& ways = _prefabKeys[std::move(key)];
    if (std::ranges::find(ways, replaced) == ways.end())
        ways.push_back(std::move(replaced));
}

void PrefabSpritePreloader::AddSprite(std::string key)
{
    if (!key.empty())
        _spriteKeys.push_back(std::move(key));
}

Engine::Task<size_t> PrefabSpritePreloader::PreloadAsync()
{
    // Each template with the node its instances replace, if any.
    std::vector<std::pair<std::shared_ptr<const Engine::Template>, std::string>> shown;
    // Without a service the noted template keys are dropped, and only the sprites added directly
    // are preloaded.
    if (const Engine::Ref<IPrefabService> prefabs = _prefabs)
        for (const auto& [key, ways] : _prefabKeys)
            if (auto prefab = co_await prefabs->LoadAsync(key))
                // Added whole as well as without a node, it is shown whole.
                shown.emplace_back(std::move(prefab),
                    std::ranges::find(ways, std::string()) != ways.end() ? std::string() : ways.front());
    _prefabKeys.clear();
    // Taken after the last wait, so the raw pointer is not held while the coroutine is suspended.
    Engine::SpriteAtlas* atlas = Engine::SpriteAtlas::Current();
    // With the templates that their instances make of their own (a skill's button), and those theirs in turn.
    std::vector<std::string> keys = std::move(_spriteKeys);
    // Ends cycles of templates that name each other. The prefix is part of the entry, so a
    // template walked with a node left out is walked again when another names it whole.
    std::set<std::pair<const Engine::Template*, std::string>> visited;
    // The list grows inside the loop, so it is walked by index: an iterator would not survive
    // `emplace_back`.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!visited.insert({ shown[i].first.get(), shown[i].second }).second)
            continue;
        const Engine::Node& prototype = shown[i].first->Prototype();
        Named named;
        Collect(prototype, named);
        // When no node's name begins with the prefix, nothing is subtracted and the whole
        // prototype counts.
        if (!shown[i].second.empty())
            if (const Engine::Node* replaced = Engine::FindByNamePrefix(prototype, shown[i].second)) {
                Named unseen;
                Collect(*replaced, unseen);
                Remove(named.sprites, std::move(unseen.sprites));
                Remove(named.templates, std::move(unseen.templates));
                Remove(named.paths, std::move(unseen.paths));
            }
        keys.insert(keys.end(), named.sprites.begin(), named.sprites.end());
        for (const std::string& path : named.paths) {
            // A path the atlas does not know is tried as a template name; if the library has none
            // either, the failed look-up below drops it. Without an atlas, every path goes that
            // way.
            if (atlas && atlas->Exists(path))
                keys.push_back(path);
            else
                named.templates.push_back(path);
        }
        for (const std::string& name : named.templates) {
            Engine::TemplateError error;
            if (auto found = Engine::TemplateLibrary::Find(name, &error))
                shown.emplace_back(std::move(found), std::string());
        }
    }
    std::ranges::sort(keys);
    // Removes only equal neighbours, hence the sort first: b, a, b becomes a, b, b and then a, b.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    co_return atlas ? atlas->Preload(keys) : 0;
}

} // namespace Morvane::Template
