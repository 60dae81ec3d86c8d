#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/localize/ELocalization.h"

#include <memory>

namespace Engine {
struct FontAsset;
struct FontMaterial;
} // namespace Engine

namespace Morvane::Template {

class IAddressableService;

/// Each language's font and outline material, loaded once on first demand and shared by every label. Before
/// `Initialize` the loads answer nothing at once and the getters nothing.
class ILocalizedFontService {
public:
    /// Complete at once: makes the font and material caches over the catalogue.
    virtual Engine::Task<> Initialize(Engine::Ref<IAddressableService> addr) = 0;
    virtual Engine::Task<std::shared_ptr<const Engine::FontAsset>> LoadAsync(ELocalization language) = 0;
    virtual std::shared_ptr<const Engine::FontAsset> Get(ELocalization language) = 0;
    virtual Engine::Task<std::shared_ptr<const Engine::FontMaterial>> LoadMaterialAsync(ELocalization language) = 0;
    virtual std::shared_ptr<const Engine::FontMaterial> GetMaterial(ELocalization language) = 0;

protected:
    ~ILocalizedFontService() = default;
};

} // namespace Morvane::Template
