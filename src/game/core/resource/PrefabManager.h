#pragma once

#include "engine/scene/Component.h"
#include "game/core/resource/IPrefabService.h"

#include <string_view>

namespace Morvane::Template {

/// Object templates from the catalogue: every XML file under the content's "templates" folder, keyed by its path
/// there without the extension ("effects/Effect_HeroSpawn"). Answers nothing until `Initialize`. Main thread only.
class PrefabManager final : public Engine::Component, public IPrefabService {
public:
    FIELDS(PrefabManager)

    /// The catalogue label of object templates.
    static constexpr std::string_view Label = "Prefab";

    /// Adds the template kind to the catalogue (once per catalogue) and yields a frame.
    Engine::Task<> Initialize(Engine::Ref<IAddressableService> addressable) override;
    Engine::Task<std::shared_ptr<const Engine::Template>> LoadAsync(std::string key) override;
    std::shared_ptr<const Engine::Template> Get(const std::string& key) override;
    void ReleasePrefab(const std::string& key) override;

    /// Makes the templates of `folder` under the content root a catalogue kind of its own, keyed by their path under
    /// it: for services whose keys are bare names, such as the effects'. Nothing when `label` is known already.
    static void AddTemplateKind(IAddressableService& addressable, std::string label, std::string folder);

private:
    Engine::Ref<IAddressableService> _addressable;
};

} // namespace Morvane::Template
