/*
 * Serves fonts and outline materials from two per-language caches that differ only in asset type
 * and key lookup. Initialize makes both; until then the loads are finished tasks holding null and
 * the getters give null, so an early call needs no check for the order of start-up.
 */
#include "game/core/localize/LocalizedFontManager.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LocalizedFontManager);

Engine::Task<> LocalizedFontManager::Initialize(Engine::Ref<IAddressableService> addr)
{
    // With no addressable service the caches are still made and answer null to each load.
    if (addr)
        Engine::FontAsset::AddFontKinds(addr->Catalogue());
    // Each cache gets its own copy of the resolver, so its key function does not point back into
    // the component.
    const LocalizedFontKeyResolver resolver = _keyResolver;
    _fontCache = Engine::New<LocalizedAssetCache<Engine::FontAsset>>(
        addr, [resolver](ELocalization language) { return resolver.GetFontKey(language); });
    _materialCache = Engine::New<LocalizedAssetCache<Engine::FontMaterial>>(
        addr, [resolver](ELocalization language) { return resolver.GetMaterialKey(language); });
    co_return;
}

Engine::Task<std::shared_ptr<const Engine::FontAsset>> LocalizedFontManager::LoadAsync(ELocalization language)
{
    if (!_fontCache)
        return Engine::Task<std::shared_ptr<const Engine::FontAsset>>::FromResult(nullptr);
    return _fontCache->LoadAsync(language);
}

std::shared_ptr<const Engine::FontAsset> LocalizedFontManager::Get(ELocalization language)
{
    return _fontCache ? _fontCache->Get(language) : nullptr;
}

Engine::Task<std::shared_ptr<const Engine::FontMaterial>> LocalizedFontManager::LoadMaterialAsync(
    ELocalization language)
{
    if (!_materialCache)
        return Engine::Task<std::shared_ptr<const Engine::FontMaterial>>::FromResult(nullptr);
    return _materialCache->LoadAsync(language);
}

std::shared_ptr<const Engine::FontMaterial> LocalizedFontManager::GetMaterial(ELocalization language)
{
    return _materialCache ? _materialCache->Get(language) : nullptr;
}

} // namespace Morvane::Template
