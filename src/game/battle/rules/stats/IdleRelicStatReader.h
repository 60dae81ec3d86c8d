#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/stats/IIdleRelicStatReader.h"

#include <memory>

namespace Morvane::Template {

class IIdleGrowthService;
class SpecDataManager;

/// Reads ownership from the season's growth levels: a relic is owned from its first card (level 1) on, and idle
/// relics have no levels beyond that.
class IdleRelicStatReader final : public Engine::Object, public IIdleRelicStatReader {
public:
    IdleRelicStatReader(Engine::Ref<IIdleGrowthService> growthService, std::shared_ptr<SpecDataManager> tables);

    float GetRawValue(EStatType type, int paramIndex) const override;

private:
    Engine::Ref<IIdleGrowthService> _growthService;
    std::shared_ptr<SpecDataManager> _tables;
};

} // namespace Morvane::Template
