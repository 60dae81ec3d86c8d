/*
 * Supplies the relic and trait bonuses of the idle battle. Relic sums are built on the first read
 * from the owned relics and kept until `Invalidate`; the card layer adds the aggregate's current
 * stat at each read, so only the relic part is cached. Skill upgrades pass straight through from
 * the same aggregate. Table percents become ratios here, relics while summing and cards while
 * reading.
 */
#include "game/battle/rules/stats/idle/IdleBonusCaches.h"

#include "game/battle/rules/stats/BonusSpecContext.h"
#include "game/battle/rules/stats/idle/IdleCardEffectAggregate.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/tables/idle/SpecData_IdleRelic.h"

namespace Morvane::Template {
namespace {

std::vector<float>& GetOrGrow(StatArrayMap& stats, EStatType type, size_t count)
{
    std::vector<float>& values = stats[type];
    // Grows but never shrinks, so a relic with fewer parameters than an earlier one of the same
    // stat keeps the sums already there; new places start at 0.
    if (values.size() < count)
        values.resize(count, 0.0f);
    return values;
}

} // namespace

IdleRelicBonusCache::IdleRelicBonusCache(BonusSpecContext& specs, std::shared_ptr<SpecData_IdleRelic> relicTable,
    Engine::Ref<IIdleGrowthService> growthService)
    : _specs(specs)
    , _relicTable(std::move(relicTable))
    , _growthService(std::move(growthService))
{
}

void IdleRelicBonusCache::EnsureCache()
{
    if (_stats)
        return;
    // Set before the loop, so owning no relic also counts as built and later reads do not scan the
    // pool again.
    _stats.emplace();
    int ownedCount = 0;
    for (const int relicIdx : _growthService->GetPool(EIdleGachaCategory::Relic)) {
        if (!_growthService->IsOwned(EIdleGachaCategory::Relic, relicIdx))
            continue;
        const SpecRow<IdleRelicData> row
            = _relicTable ? _relicTable->GetByRelicIdx(relicIdx) : SpecRow<IdleRelicData> {};
        if (!row)
            continue;
        // Counted before the stat check: an owned relic that has a row but no stat of its own
        // still raises the count.
        ++ownedCount;
        if (row->StatType == EStatType::None || row->BaseValue.empty())
            continue;
        std::vector<float>& values = GetOrGrow(*_stats, row->StatType, row->BaseValue.size());
        for (size_t p = 0; p < row->BaseValue.size(); ++p) {
            const bool isPercent = _specs.IsPercentStat(row->StatType, static_cast<int>(p));
            values[p] += isPercent ? row->BaseValue[p] * BonusSpecContext::PERCENT_TO_RATIO : row->BaseValue[p];
        }
    }
    // Waits for the loop because the count is final only then. With 3 owned relics, a summed
    // count-damage value of 2 becomes 6.
    if (const auto found = _stats->find(EStatType::IdleRelicCountDamage); found != _stats->end())
        for (float& value : found->second)
            value *= static_cast<float>(ownedCount);
}

float IdleRelicBonusCache::Get(EStatType type, int paramIndex)
{
    EnsureCache();
    const auto found = _stats->find(type);
    if (found == _stats->end() || paramIndex < 0 || static_cast<size_t>(paramIndex) >= found->second.size())
        return 0.0f;
    return found->second[static_cast<size_t>(paramIndex)];
}

IdleCardRelicBonusCache::IdleCardRelicBonusCache(
    std::unique_ptr<IRelicBonusCache> inner, Engine::Ref<IdleCardEffectAggregate> aggregate, BonusSpecContext& specs)
    : _inner(std::move(inner))
    , _aggregate(std::move(aggregate))
    , _specs(specs)
{
}

float IdleCardRelicBonusCache::Get(EStatType type, int paramIndex)
{
    const float card = _aggregate ? _aggregate->GetStat(type, paramIndex) : 0.0f;
    // The aggregate holds table values while `_inner` already returns ratios, so only the card
    // part is scaled; scaling the total would convert the relics twice.
    const float scaled = _specs.IsPercentStat(type, paramIndex) ? card * BonusSpecContext::PERCENT_TO_RATIO : card;
    return scaled + _inner->Get(type, paramIndex);
}

IdleCardTraitBonusCache::IdleCardTraitBonusCache(Engine::Ref<IdleCardEffectAggregate> aggregate)
    : _aggregate(std::move(aggregate))
{
}

const std::vector<float>* IdleCardTraitBonusCache::GetSkillUpgradeParams(int skillIndex)
{
    return _aggregate ? _aggregate->GetSkillUpgradeParams(skillIndex) : nullptr;
}

} // namespace Morvane::Template
