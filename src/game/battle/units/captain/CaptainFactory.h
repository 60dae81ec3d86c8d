#pragma once

#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/PooledViewFactory.h"

namespace Morvane::Template {

/// Makes captain views from their object templates ("Captain - 10000") through the pool.
class CaptainFactory final : public PooledViewFactory<ICaptain> {
public:
    static constexpr const char* Label = "Captain";
    static constexpr const char* Folder = "templates/battle/units/captain";

    CaptainFactory(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService)
        : PooledViewFactory(std::move(prefabService), std::move(poolService), Label, Folder)
    {
    }
};

} // namespace Morvane::Template
