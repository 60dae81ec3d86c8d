/*
 * Gathers a player's economy and related stats into one configuration command for the simulation,
 * and reads back whether a slot has been configured. TryBuild sums the stat sources as floats,
 * decides whether anything is worth sending, and converts the values to integers or deterministic
 * numbers. It sends nothing itself; the caller receives the command or an empty optional.
 * IsConfigured looks at the verified frame alone and does not depend on an earlier TryBuild.
 */
#include "game/battle/rules/economy/RelicEconomyConfigBuilder.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Frame.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

// Adds the relic, awakening and commander skin shares of one stat. Stage debuffs are not part of
// the sum; TryBuild applies the one for Slow separately.
float RelicEconomyConfigBuilder::Sum(StatCalculator& calculator, EStatType type, int playerIndex, int paramIndex)
{
    float sum = calculator.GetRelicStat(type, playerIndex, paramIndex);
    sum += calculator.GetAwakeningStat(type, playerIndex, paramIndex);
    sum += calculator.GetCommanderSkinStat(type, playerIndex, paramIndex);
    return sum;
}

int64_t RelicEconomyConfigBuilder::ToBasisPoint(float value)
{
    // One basis point is 1/10000. Adding 0.5 before truncating rounds non-negative values to the
    // nearest point: 0.12346 becomes 1234.6, then 1235.1, then 1235.
    return Engine::TruncateToInt<int64_t>(value * 10000.0f + 0.5f);
}

std::optional<RelicEconomyConfigCommand> RelicEconomyConfigBuilder::TryBuild(
    StatCalculator& calculator, int playerIndex)
{
    const float startCoin = Sum(calculator, EStatType::StartCoin, playerIndex);
    const float waveCoinBonus = Sum(calculator, EStatType::WaveCoinBonus, playerIndex);
    const float waveCoinInterest = Sum(calculator, EStatType::WaveCoinInterest, playerIndex);
    const float waveLuckyStone = Sum(calculator, EStatType::WaveLuckyStone, playerIndex);
    const float slowSum = Sum(calculator, EStatType::Slow, playerIndex);
    // The stage debuff scales the slow down, and both clamps keep the result from going negative:
    // a sum of 0.4 with a debuff of 0.25 gives 0.4 x 0.75 = 0.3, and a debuff of 1.5 gives 0.
    const float slow = std::max(0.0f, slowSum * std::max(0.0f, 1.0f - calculator.GetStageDebuffStat(EStatType::Slow)));
    const float range = Sum(calculator, EStatType::CommanderRange, playerIndex);
    const float killCoinBonus = Sum(calculator, EStatType::KillCoinBonus, playerIndex);
    // One stat type holds two values: parameter 0 is the chance and parameter 1 the amount of
    // coins.
    const float criticalCoinChance = Sum(calculator, EStatType::CriticalCoinChance, playerIndex, 0);
    const float criticalCoinAmount = Sum(calculator, EStatType::CriticalCoinChance, playerIndex, 1);
    const float coopExtraLife = Sum(calculator, EStatType::CoopExtraLife, playerIndex);
    const float evasion = Sum(calculator, EStatType::EvasionChance, playerIndex);
    const float autoCast = Sum(calculator, EStatType::StoneAutoCast, playerIndex);
    const float coinScaled = Sum(calculator, EStatType::CoinScaledAttack, playerIndex);

    // Start coins are a plain amount, not a rate, so the fraction is cut off: 12.9 becomes 12.
    const int64_t startCoinValue = Engine::TruncateToInt<int64_t>(startCoin);
    const int64_t waveCoinBonusBp = ToBasisPoint(waveCoinBonus);
    const int64_t waveCoinInterestBp = ToBasisPoint(waveCoinInterest);
    const int64_t waveLuckyStoneBp = ToBasisPoint(waveLuckyStone);
    const int64_t killCoinBonusBp = ToBasisPoint(killCoinBonus);
    const int64_t coopExtraLifeBp = ToBasisPoint(coopExtraLife);
    // The sums are tested before conversion; a critical coin amount alone configures nothing.
    const bool worthConfiguring = startCoin > 0.0f || waveCoinBonus > 0.0f || waveLuckyStone > 0.0f
        || waveCoinInterest > 0.0f || slow > 0.0f || range > 0.0f || killCoinBonus > 0.0f || criticalCoinChance > 0.0f
        || coopExtraLife > 0.0f || evasion > 0.0f || autoCast > 0.0f || coinScaled > 0.0f;
    // A single positive value is enough, even one that converts to 0 basis points, such as a wave
    // coin bonus of 0.00001. Zero and negative values alone produce no command.
    if (!worthConfiguring)
        return std::nullopt;

    // All the values travel together, including those that are zero. No field set here carries
    // playerIndex, which only selects whose stats are summed.
    RelicEconomyConfigCommand command;
    command.ActorLane = -1;
    command.StartCoin = startCoinValue;
    command.WaveCoinBonusBp = waveCoinBonusBp;
    command.WaveCoinInterestBp = waveCoinInterestBp;
    command.WaveLuckyStoneBp = waveLuckyStoneBp;
    // Fractional rates leave as deterministic numbers because a lockstep simulation must compute
    // with identical values on every machine, which floats do not guarantee.
    command.SlowRate = DeterministicFP::FromFloat(slow);
    command.CommanderRange = DeterministicFP::FromFloat(range);
    command.KillCoinBonusBp = killCoinBonusBp;
    command.CriticalCoinChance = DeterministicFP::FromFloat(criticalCoinChance);
    command.CriticalCoinAmount = Engine::TruncateToInt<int64_t>(criticalCoinAmount);
    command.CoopExtraLifeBp = coopExtraLifeBp;
    command.EvasionChance = DeterministicFP::FromFloat(evasion);
    command.StoneAutoCastInterval = DeterministicFP::FromFloat(autoCast);
    command.CoinScaledAttackRate = DeterministicFP::FromFloat(coinScaled);
    return command;
}

// The slot is a zero-based array index, unlike a one-based player index. False can mean a slot out
// of range, no verified frame yet or a slot not configured, so it does not prove that a
// configuration is absent.
bool RelicEconomyConfigBuilder::IsConfigured(int globalSlot)
{
    // Must come before the array access below, which uses the slot after a cast to size_t; a
    // negative slot would turn into a huge index there.
    if (globalSlot < 0 || globalSlot >= SLOT_COUNT)
        return false;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return false;
    return frame->Globals<MatchGlobals>().RelicEconomyConfigured[size_t(globalSlot)] != 0;
}

} // namespace Morvane::Template
