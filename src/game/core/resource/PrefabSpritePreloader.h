#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Morvane::Template {

class IPrefabService;

/// Gathers, behind a loading screen, the sprites that object templates and pictures will show, and rasterises them
/// together, so that no first instance turns its sprites from SVG into pixels in its frame. A template's sprites are
/// those of its prototype's sprite renderers and images, switched off or not, those that its components name in text
/// fields (a button's second icon), and those of the templates that its components name, in template fields or in
/// text fields (what its instances make of their own, a skill's blast). A template is loaded once however often it
/// is added; one that cannot be loaded adds nothing.
///
///     const auto preloader = Engine::New<PrefabSpritePreloader>(prefabService);
///     preloader->AddPrefab("Hero - 20100");
///     co_await preloader->PreloadAsync();
class PrefabSpritePreloader final : public Engine::Object {
public:
    explicit PrefabSpritePreloader(Engine::Ref<IPrefabService> prefabs);

    /// An empty key adds nothing. With `replaced`, the first node of the prototype (in hierarchy order) whose name
    /// begins with it adds nothing of its own: an instance shows another in its place (a skin's body).
    void AddPrefab(std::string key, std::string replaced = {});
    void AddSprite(std::string key);

    /// Loads the templates, then rasterises the sprites that the current atlas has not loaded yet, packed together;
    /// returns how many were new (none without an atlas).
    Engine::Task<size_t> PreloadAsync();

private:
    Engine::Ref<IPrefabService> _prefabs;
    /// Each key's replaced-node prefixes; an empty one, the whole template.
    std::map<std::string, std::vector<std::string>> _prefabKeys;
    std::vector<std::string> _spriteKeys;
};

} // namespace Morvane::Template
