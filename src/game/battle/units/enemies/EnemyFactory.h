#pragma once

#include "game/battle/units/common/PooledViewFactory.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

/// Makes enemy views from their object templates through the pool, keyed by the enemy index in decimal.
class EnemyFactory final : public PooledViewFactory<IEnemy> {
public:
    static constexpr const char* Label = "Enemy";
    static constexpr const char* Folder = "templates/battle/units/enemies";

    EnemyFactory(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService)
        : PooledViewFactory(std::move(prefabService), std::move(poolService), Label, Folder)
    {
    }
};

} // namespace Morvane::Template
