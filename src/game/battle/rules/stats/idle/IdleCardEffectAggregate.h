#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/stats/BonusCaches.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_IdleCard;

/// The summed effects of the idle cards taken this season: stat bonuses as the table states them (unscaled) and
/// parameters added to upgraded skills.
class IdleCardEffectAggregate final : public Engine::Object {
public:
    explicit IdleCardEffectAggregate(std::shared_ptr<SpecData_IdleCard> cardTable);

    /// Empties both sums and adds every card again, in order.
    void Rebuild(const std::vector<int>& acquiredCardIndices);
    /// A card without a row is logged and left out.
    void Add(int cardIndex);
    /// 0 when the stat or its parameter has no value.
    float GetStat(EStatType type, int paramIndex) const;
    /// The parameters the cards add to the skill, or null.
    const std::vector<float>* GetSkillUpgradeParams(int skillIndex) const;

private:
    static void AddInto(std::vector<float>& target, const float* values, size_t count);

    std::shared_ptr<SpecData_IdleCard> _cardTable;
    StatArrayMap _stats;
    SkillUpgradeMap _skillUpgrades;
};

} // namespace Morvane::Template
