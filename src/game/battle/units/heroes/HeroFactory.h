#pragma once

#include "game/battle/units/common/PooledViewFactory.h"
#include "game/battle/units/heroes/IHero.h"

namespace Morvane::Template {

/// Makes hero views from their object templates ("Hero - 20100") through the pool.
class HeroFactory final : public PooledViewFactory<IHero> {
public:
    static constexpr const char* Label = "Hero";
    static constexpr const char* Folder = "templates/battle/units/heroes";

    HeroFactory(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService)
        : PooledViewFactory(std::move(prefabService), std::move(poolService), Label, Folder)
    {
    }

protected:
    void OnMissingComponent(const std::string& key) override;
};

} // namespace Morvane::Template
