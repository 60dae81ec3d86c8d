#pragma once

#include "game/battle/bots/strategy/BotCoopOpeningPhase.h"
#include "game/battle/bots/strategy/BotMergePolicy.h"

#include <memory>

namespace Morvane::Template {

class BotContext;
class BotCoopStrategyProfile;
class BotTargetHeroPlanner;
class IBotDecision;
class SummonHeroDecisionParameters;

/// How the co-op gamble decision plays: its usual chance, only the saving grade, or anything it can pay.
enum class ECoopGambleMode { Normal = 0, GradeOnly = 1, Any = 2 };

/// A co-op partner bot's plan above its decision list: the opening, the merge and sell policy and a crisis hold
/// during which saving stops. It is only asked, never acts itself.
class BotCoopStrategy final {
public:
    BotCoopStrategy(std::shared_ptr<const BotCoopStrategyProfile> profile,
        std::shared_ptr<const SummonHeroDecisionParameters> summonHeroParams, bool openingEnabled);

    BotCoopOpeningPhase& Opening() { return _opening; }
    BotMergePolicy& MergePolicy() { return _mergePolicy; }

    bool BlocksDecision(BotContext& context, const IBotDecision* decision);
    /// The decision bypasses the intelligence gate.
    bool IsForced(BotContext& context, const IBotDecision* decision);
    bool ForcesSpellSummon(BotContext& context);
    bool ForcesSummonChanceUpgrade(BotContext& context);
    ECoopGambleMode ResolveGambleMode(BotContext& context);
    /// Within the hold after the last life loss.
    bool IsCrisis(const BotContext& context) const;

private:
    std::shared_ptr<const BotCoopStrategyProfile> _profile;
    BotCoopOpeningPhase _opening;
    std::shared_ptr<BotTargetHeroPlanner> _planner;
    BotMergePolicy _mergePolicy;
};

} // namespace Morvane::Template
