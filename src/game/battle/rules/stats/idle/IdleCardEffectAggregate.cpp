/*
 * Sums the effects of taken cards into two maps, one by stat and one by skill index, so that reads
 * are plain lookups. `Rebuild` starts from nothing and feeds each card through `Add`, which can
 * also be called alone for one more card. Cards of the same stat or skill add up per parameter,
 * and a card listed twice counts twice.
 */
#include "game/battle/rules/stats/idle/IdleCardEffectAggregate.h"

#include "engine/base/Rounding.h"
#include "game/core/RLog.h"
#include "game/tables/idle/SpecData_IdleCard.h"

#include <fmt/format.h>

namespace Morvane::Template {

IdleCardEffectAggregate::IdleCardEffectAggregate(std::shared_ptr<SpecData_IdleCard> cardTable)
    : _cardTable(std::move(cardTable))
{
}

void IdleCardEffectAggregate::Rebuild(const std::vector<int>& acquiredCardIndices)
{
    _stats.clear();
    _skillUpgrades.clear();
    for (const int cardIndex : acquiredCardIndices)
        Add(cardIndex);
}

void IdleCardEffectAggregate::AddInto(std::vector<float>& target, const float* values, size_t count)
{
    if (target.size() < count)
        target.resize(count, 0.0f);
    for (size_t i = 0; i < count; ++i)
        target[i] += values[i];
}

void IdleCardEffectAggregate::Add(int cardIndex)
{
    const SpecRow<IdleCardData> card = _cardTable ? _cardTable->GetCardData(cardIndex) : SpecRow<IdleCardData> {};
    if (!card) {
        RLog::LogWarning(fmt::format("[IdleCardEffectAggregate] 스펙에 없는 cardIndex={} - 집계에서 제외", cardIndex));
        return;
    }
    const std::vector<float>& values = card->Value;
    if (card->EffectType == EIdleCardEffectType::SkillUpgrade) {
        // The first value is the skill index and the rest are the parameters: {1203, 10, 5} adds
        // 10 to parameter 0 and 5 to parameter 1 of skill 1203. A lone index creates no entry, so
        // the lookup still returns null.
        if (values.size() >= 2)
            AddInto(_skillUpgrades[Engine::TruncateToInt(values[0])], values.data() + 1, values.size() - 1);
    } else if (card->EffectType == EIdleCardEffectType::Stat && !values.empty()) {
        AddInto(_stats[card->StatType], values.data(), values.size());
    }
}

float IdleCardEffectAggregate::GetStat(EStatType type, int paramIndex) const
{
    const auto found = _stats.find(type);
    if (found == _stats.end() || paramIndex < 0 || static_cast<size_t>(paramIndex) >= found->second.size())
        return 0.0f;
    return found->second[static_cast<size_t>(paramIndex)];
}

// The pointer leads into the map: `Rebuild` ends its life, and a later `Add` for the same skill
// changes what it shows.
const std::vector<float>* IdleCardEffectAggregate::GetSkillUpgradeParams(int skillIndex) const
{
    const auto found = _skillUpgrades.find(skillIndex);
    return found == _skillUpgrades.end() ? nullptr : &found->second;
}

} // namespace Morvane::Template
