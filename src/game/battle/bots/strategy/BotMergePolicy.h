#pragma once

#include "game/tables/SpecRow.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class BotContext;
class BotCoopStrategyProfile;
class BotTargetHeroPlanner;
struct SpellData;

/// Which spells a co-op bot merges or sells first: it keeps the stun spell, a capped number of shield spells and its
/// target heroes' materials, and spends everything else before them.
class BotMergePolicy final {
public:
    static constexpr int MergeCost = 3;
    static constexpr int GroupNormal = 0;
    static constexpr int GroupKept = 1;
    static constexpr int GroupHeroMaterial = 2;

    struct Keep {
        int Count = 0;
        int Group = GroupNormal;
    };

    BotMergePolicy(
        std::shared_ptr<const BotCoopStrategyProfile> profile, std::shared_ptr<BotTargetHeroPlanner> planner);

    /// The spell with the most spare copies in the lowest group, first in ledger order on ties.
    std::optional<int> TryPickMergeSource(BotContext& context);
    /// The lowest-grade spell, spending non-material spells before hero materials.
    std::optional<int> TryPickSellTarget(BotContext& context, SpecRow<SpellData>& spell);
    Keep GetKeepCount(const BotContext& context, int spellIndex, int count, bool boardFull) const;
    /// Re-plans the target heroes once per time value.
    void RefreshPlan(BotContext& context);
    bool IsSupportKept(const BotContext& context, int spellIndex) const;
    bool IsKeptSpell(int spellIndex) const;
    bool IsShieldFull(const BotContext& context) const;

private:
    std::shared_ptr<const BotCoopStrategyProfile> _profile;
    std::shared_ptr<BotTargetHeroPlanner> _heroPlanner;
    float _lastPlanTime = -1.0f;
};

} // namespace Morvane::Template
