/*
 * Answers what the bot's decision list asks by combining the opening's phase with the time since
 * the last life loss. The decision type, found by dynamic_cast, picks the rule that applies, and a
 * null decision matches none of them. Nothing is stored here between calls beyond the state of the
 * opening and the merge policy.
 */
#include "game/battle/bots/strategy/BotCoopStrategy.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/GambleDecision.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/battle/bots/decisions/UpgradeSummonChanceDecision.h"
#include "game/battle/bots/strategy/BotCoopStrategyProfile.h"
#include "game/battle/bots/strategy/BotTargetHeroPlanner.h"

namespace Morvane::Template {

// Members are built in declaration order, so _profile is filled first; the later initialisers must
// use it and not the moved-from parameter. A null profile fails here, at TargetHeroCount.
BotCoopStrategy::BotCoopStrategy(std::shared_ptr<const BotCoopStrategyProfile> profile,
    std::shared_ptr<const SummonHeroDecisionParameters> summonHeroParams, bool openingEnabled)
    : _profile(std::move(profile))
    , _opening(_profile, openingEnabled)
    , _planner(std::make_shared<BotTargetHeroPlanner>(std::move(summonHeroParams), _profile->TargetHeroCount()))
    , _mergePolicy(_profile, _planner)
{
}

bool BotCoopStrategy::IsCrisis(const BotContext& context) const
{
    // A loss time of zero or less counts as no loss yet. With the default hold of 5 seconds, a
    // life lost at 12.0 keeps the crisis up to and including 17.0.
    const float lastLoss = context.Perception.LastLifeLostTime();
    return lastLoss > 0 && BotContext::Now() - lastLoss <= _profile->CrisisHoldSeconds();
}

bool BotCoopStrategy::BlocksDecision(BotContext& context, const IBotDecision* decision)
{
    if (dynamic_cast<const SummonSpellDecision*>(decision))
        return _opening.IsSaving(context) && !IsCrisis(context);
    return _opening.BlocksDecision(context, decision);
}

bool BotCoopStrategy::ForcesSpellSummon(BotContext& context)
{
    return _opening.IsSummonOnly(context) || IsCrisis(context);
}

bool BotCoopStrategy::ForcesSummonChanceUpgrade(BotContext& context)
{
    return _opening.IsSaving(context);
}

ECoopGambleMode BotCoopStrategy::ResolveGambleMode(BotContext& context)
{
    if (IsCrisis(context))
        return ECoopGambleMode::Any;
    // Phase merely reads the stored value, so Evaluate has to run first or the mode could rest on
    // an outdated phase.
    _opening.Evaluate(context);
    return _opening.Phase() == BotCoopOpeningPhase::EPhase::Done ? ECoopGambleMode::Normal : ECoopGambleMode::GradeOnly;
}

bool BotCoopStrategy::IsForced(BotContext& context, const IBotDecision* decision)
{
    if (dynamic_cast<const SummonSpellDecision*>(decision))
        return ForcesSpellSummon(context);
    if (dynamic_cast<const UpgradeSummonChanceDecision*>(decision))
        return ForcesSummonChanceUpgrade(context);
    // Both GradeOnly and Any count as forced, so gambles are forced until the opening is done and
    // again in every crisis.
    if (dynamic_cast<const GambleDecision*>(decision))
        return ResolveGambleMode(context) != ECoopGambleMode::Normal;
    return false;
}

} // namespace Morvane::Template
