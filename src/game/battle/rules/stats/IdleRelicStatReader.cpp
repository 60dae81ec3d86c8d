/*
 * Sums one base value from each owned relic of the requested stat, walking the relic pool afresh
 * on every call and keeping no result.
 */
#include "game/battle/rules/stats/IdleRelicStatReader.h"

#include "game/idle/growth/IIdleGrowthService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleRelic.h"

namespace Morvane::Template {

IdleRelicStatReader::IdleRelicStatReader(
    Engine::Ref<IIdleGrowthService> growthService, std::shared_ptr<SpecDataManager> tables)
    : _growthService(std::move(growthService))
    , _tables(std::move(tables))
{
}

float IdleRelicStatReader::GetRawValue(EStatType type, int paramIndex) const
{
    if (paramIndex < 0)
        return 0.0f;
    const auto table = _tables->GetSpecData<SpecData_IdleRelic>();
    float sum = 0.0f;
    for (const int relicIdx : _growthService->GetPool(EIdleGachaCategory::Relic)) {
        const SpecRow<IdleRelicData> row = table->GetByRelicIdx(relicIdx);
        // A relic without a table row, or with too few values for paramIndex, adds nothing; the
        // size check also guards the index below.
        if (!row || row->StatType != type || static_cast<size_t>(paramIndex) >= row->BaseValue.size())
            continue;
        if (!_growthService->IsOwned(EIdleGachaCategory::Relic, relicIdx))
            continue;
        sum += row->BaseValue[static_cast<size_t>(paramIndex)];
    }
    // Two matching owned relics with values 5 and 3 give 8, unscaled.
    return sum;
}

} // namespace Morvane::Template
