/*
 * Chooses how long the bot waits after each tick. NextDelay tests the cases in a fixed order: a
 * blocking replay, a recent life loss, a rapid summon streak, the current burst, then an idle
 * tick. Two counters carry the state between calls, one for the actions left in the burst and one
 * for the summons left in the streak.
 */
#include "game/battle/bots/humanize/BotActionRhythm.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotTickLoop.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"

#include <algorithm>

namespace Morvane::Template {

// The behavior profile is kept by reference, so it must outlive this object; the other two are
// shared.
BotActionRhythm::BotActionRhythm(std::shared_ptr<BotRhythmProfile> rhythm, const BotBehaviorProfile& behavior,
    std::shared_ptr<SpecDataManager> specManager)
    : _rhythm(std::move(rhythm))
    , _behavior(behavior)
    , _specManager(std::move(specManager))
{
}

float BotActionRhythm::NextDelay(BotContext& context, const BotTickResult& result)
{
    const float multiplier = context.Intelligence.DecisionIntervalMultiplier;
    if (result.ReplayBlocking)
        return multiplier * _behavior.DecisionInterval();
    // A crisis drops the streak but leaves the burst counter, so the burst resumes where it stood.
    // Its pause is not scaled by the intelligence multiplier.
    if (IsCrisis(context)) {
        _rapidLeft = 0;
        return Pick(context, _rhythm->CrisisInterval());
    }
    if (result.ExecutedCount > 0) {
        // The startup burst is tested first, and while it lasts the streak counter is not touched.
        if (context.IsInStartupSpellBurst() || TryContinueRapid(context, result.FirstExecuted))
            return Pick(context, _rhythm->RapidInterval());
        return ConsumeBurst(context, result.ExecutedCount, multiplier);
    }
    return multiplier * Pick(context, _rhythm->BurstInterval());
}

bool BotActionRhythm::IsCrisis(const BotContext& context) const
{
    const float lost = context.Perception.LastLifeLostTime();
    return lost > 0.0f && BotContext::Now() - lost <= _rhythm->CrisisHoldSeconds();
}

float BotActionRhythm::Pick(BotContext& context, BotRhythmProfile::FloatRange range)
{
    // The draw is clamped, so the result stays inside the range: 1 to 3 with a draw of 0.25 gives
    // 1.5.
    const float t = std::clamp(context.Random.Uniform(), 0.0f, 1.0f);
    return range.Min + (range.Max - range.Min) * t;
}

int BotActionRhythm::PickCount(BotContext& context, BotRhythmProfile::IntRange range)
{
    // Both ends are included.
    const int count = context.Random.Range(range.Min, std::max(range.Min, range.Max) + 1);
    return std::max(count, 1);
}

bool BotActionRhythm::TryContinueRapid(BotContext& context, const IBotDecision* executed)
{
    if (!dynamic_cast<const SummonSpellDecision*>(executed) || !HasRapidCoin(context)) {
        _rapidLeft = 0;
        return false;
    }
    // A streak of 3 returns true, true, false: the third summon ends it and is charged to the
    // burst instead.
    if (_rapidLeft < 1)
        _rapidLeft = PickCount(context, _rhythm->RapidActions());
    --_rapidLeft;
    return _rapidLeft > 0;
}

bool BotActionRhythm::HasRapidCoin(const BotContext& context) const
{
    const auto info = _specManager ? _specManager->GetSpecData<SpecData_InGameInfo>() : nullptr;
    const SpecRow<InGameInfoData> row = info ? info->GetData() : SpecRow<InGameInfoData> {};
    if (!row)
        return false;
    // The sum is done in 64 bits to avoid overflow. With a base of 20, a step of 2 and 10 summons
    // the cost is 40, so a multiple of 3 asks for 120 coins.
    const auto cost = static_cast<float>(
        int64_t(row->DefaultSummonCost) + int64_t(row->SummonIncreaseCost) * context.Inventory.SpellSummonCount);
    return _rhythm->RapidCoinMultiple() * cost <= static_cast<float>(context.Inventory.Coin);
}

float BotActionRhythm::ConsumeBurst(BotContext& context, int executedCount, float multiplier)
{
    if (_burstLeft < 1)
        _burstLeft = PickCount(context, _rhythm->BurstActions());
    // A tick with several actions may push the counter below zero; that ends the burst like an
    // exact zero, and the reset lets the next call draw a new length.
    _burstLeft -= executedCount;
    const float chance = _behavior.SuboptimalChance() * context.Intelligence.SuboptimalChanceMultiplier;
    const bool cutShort = chance > 0.0f && context.Random.Uniform() < chance;
    if (cutShort || _burstLeft < 1) {
        _burstLeft = 0;
        return Pick(context, _rhythm->RestDuration());
    }
    return Pick(context, _rhythm->BurstInterval()) * multiplier;
}

} // namespace Morvane::Template
