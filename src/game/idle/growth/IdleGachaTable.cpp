/*
 * Turns the summon sheet into weighted entries and draws from them. The entries are checked and
 * built on first use, then kept, while whether an item can still be drawn is asked of the growth
 * service each time, since it changes as cards come in. Total weight, percentages and picks all
 * pass over the excluded items, so the shown odds and the rolls follow the same set.
 */
#include "game/idle/growth/IdleGachaTable.h"

#include "game/idle/growth/IIdleGrowthService.h"
#include "game/idle/growth/IIdleRandom.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleGacha.h"
#include "game/tables/reward/SpecData_RewardDef.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {
namespace {

std::optional<EIdleGachaCategory> CategoryOf(ERewardType type)
{
    switch (type) {
    case ERewardType::Spell:
        return EIdleGachaCategory::Spell;
    case ERewardType::Hero:
        return EIdleGachaCategory::Hero;
    case ERewardType::Relic:
        return EIdleGachaCategory::Relic;
    default:
        return std::nullopt;
    }
}

} // namespace

int IdleGachaEntry::GetWeight(EIdleGachaDrawType drawType) const
{
    switch (drawType) {
    case EIdleGachaDrawType::Normal:
        return NormalWeight;
    case EIdleGachaDrawType::Special:
        return SpecialWeight;
    default:
        throw std::out_of_range("drawType: 소환 종류가 아님");
    }
}

IdleGachaTable::IdleGachaTable(std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleGrowthService> growthService,
    Engine::Ref<IIdleRandom> random)
    : _tables(std::move(tables))
    , _growthService(std::move(growthService))
    , _random(std::move(random))
{
}

std::vector<IdleGachaEntry> IdleGachaTable::BuildEntries(SpecDataManager& tables, const PoolLookup& pool)
{
    const auto rewards = tables.GetSpecData<SpecData_RewardDef>();
    std::vector<IdleGachaEntry> entries;
    for (const IdleGachaData& row : tables.GetSpecData<SpecData_IdleGacha>()->datas) {
        // ItemValue becomes the card count handed to AddCards, which throws below 1, so a bad row
        // is caught here before any draw.
        if (row.ItemValue < 1)
            throw std::logic_error(fmt::format("Idle_Gacha Idx {}: ItemValue는 1 이상", row.Idx));
        // Without a reward table the type stays None, which has no category, so the first row that
        // gets this far throws.
        const ERewardType type = rewards ? rewards->GetRewardTypeByIndex(row.ItemIdx) : ERewardType::None;
        const std::optional<EIdleGachaCategory> category = CategoryOf(type);
        if (!category)
            throw std::logic_error(fmt::format(
                "Idle_Gacha ItemIdx {}: 소환 대상이 아닌 보상 종류 {}", row.ItemIdx, Engine::EnumText(type)));
        // The two pool calls must return the same vector, or the iterators could not be compared;
        // this is why PoolLookup returns a reference.
        if (std::ranges::find(pool(*category), row.ItemIdx) == pool(*category).end())
            throw std::logic_error(fmt::format(
                "Idle_Gacha ItemIdx {}: {} 성장 목록에 없는 대상", row.ItemIdx, Engine::EnumText(*category)));
        entries.push_back(IdleGachaEntry { .Category = *category,
            .Idx = row.ItemIdx,
            .ItemValue = row.ItemValue,
            .NormalWeight = row.NormalWeight,
            .SpecialWeight = row.SpecialWeight });
    }
    if (entries.empty())
        throw std::logic_error("Idle_Gacha 시트가 비어 있음");
    return entries;
}

const std::vector<IdleGachaEntry>& IdleGachaTable::Entries()
{
    // If the build throws, _entries stays unset and the next call tries again. The lambda names
    // its reference return type because a deduced one would be a copy.
    if (!_entries)
        _entries = BuildEntries(*_tables, [this](EIdleGachaCategory category) -> const std::vector<int>& {
            return _growthService->GetPool(category);
        });
    return *_entries;
}

bool IdleGachaTable::IsDrawable(const IdleGachaEntry& entry) const
{
    return !_growthService->IsDrawExcluded(entry.Category, entry.Idx);
}

int IdleGachaTable::GetTotalWeight(EIdleGachaDrawType drawType)
{
    int total = 0;
    for (const IdleGachaEntry& entry : Entries())
        if (IsDrawable(entry))
            total += entry.GetWeight(drawType);
    return total;
}

// The share is relative to the totalWeight passed in, so it must come from GetTotalWeight for the
// same draw type: weight 30 of 120 gives 25.
float IdleGachaTable::GetPercent(const IdleGachaEntry& entry, EIdleGachaDrawType drawType, int totalWeight) const
{
    if (totalWeight <= 0 || !IsDrawable(entry))
        return 0.0f;
    return static_cast<float>(entry.GetWeight(drawType)) / static_cast<float>(totalWeight) * 100.0f;
}

std::optional<IdleGachaEntry> IdleGachaTable::TryPick(EIdleGachaDrawType drawType)
{
    const int total = GetTotalWeight(drawType);
    if (total < 1)
        return std::nullopt;
    // The roll runs from 0 to total - 1 and is walked down by each drawable weight. With weights
    // 50, 30 and 20, a roll of 49 falls below 0 at the first entry, while 50 leaves 0 there and
    // takes the second. An entry of weight 0 is never picked.
    int roll = _random->Range(0, total);
    for (const IdleGachaEntry& entry : Entries()) {
        if (!IsDrawable(entry))
            continue;
        roll -= entry.GetWeight(drawType);
        if (roll < 0)
            return entry;
    }
    // Reached only if the walk sees less weight than the total did, so both must skip the same
    // entries.
    throw std::logic_error("Idle_Gacha 가중 추첨 범위 오류");
}

} // namespace Morvane::Template
