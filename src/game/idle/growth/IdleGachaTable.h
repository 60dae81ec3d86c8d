#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/growth/IIdleGachaTable.h"

#include <functional>
#include <memory>

namespace Morvane::Template {

class IIdleGrowthService;
class IIdleRandom;
class SpecDataManager;

class IdleGachaTable final : public Engine::Object, public IIdleGachaTable {
public:
    using PoolLookup = std::function<const std::vector<int>&(EIdleGachaCategory)>;

    IdleGachaTable(std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleGrowthService> growthService,
        Engine::Ref<IIdleRandom> random);

    /// The entries of the summon sheet in row order. Throws `std::logic_error` for a row of fewer than one card, an
    /// item that is no hero, spell or relic, one outside its growth pool, and an empty sheet.
    static std::vector<IdleGachaEntry> BuildEntries(SpecDataManager& tables, const PoolLookup& pool);

    const std::vector<IdleGachaEntry>& Entries() override;
    bool IsDrawable(const IdleGachaEntry& entry) const override;
    int GetTotalWeight(EIdleGachaDrawType drawType) override;
    float GetPercent(const IdleGachaEntry& entry, EIdleGachaDrawType drawType, int totalWeight) const override;
    std::optional<IdleGachaEntry> TryPick(EIdleGachaDrawType drawType) override;

private:
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IIdleGrowthService> _growthService;
    Engine::Ref<IIdleRandom> _random;
    std::optional<std::vector<IdleGachaEntry>> _entries;
};

} // namespace Morvane::Template
