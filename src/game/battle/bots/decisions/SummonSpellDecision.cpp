/*
 * Summons random spells for coins, or sells one when the bot is at its spell limit. CanExecute
 * weighs chance, savings for the summon-level upgrade and a coin reserve, and notes in
 * _pastReserve whether the summon is allowed only because the reserve was released. Execute uses
 * that note to count released summons, so it must directly follow its CanExecute. The times of the
 * first turn and of the first sight of another board persist between ticks.
 */
#include "game/battle/bots/decisions/SummonSpellDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/state/SpellSlotComponent.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_BOT_DECISION(SummonSpell, SummonSpellDecision)
REGISTER_BOT_PARAMETERS(SummonSpellDecisionParameters)

void SummonSpellDecisionParameters::LoadReferences(const std::filesystem::path& parametersFolder)
{
    const auto load = [&](const std::string& name) {
        // An empty name means no suppressor, and a file holding another kind of parameters also
        // ends as null through the cast.
        return name.empty() ? nullptr
                            : std::dynamic_pointer_cast<UpgradeSummonChanceDecisionParameters>(
                                  BotDecisionParametersBase::Load(parametersFolder / (name + ".json")));
    };
    _loadedSuppressor = load(_suppressor);
    _loadedFirstPlaySuppressor = load(_firstPlaySuppressor);
}

SummonSpellDecision::SummonSpellDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<SummonSpellDecisionParameters>("SummonSpellDecision", parameters))
{
}

float SummonSpellDecision::ComputeEffectiveChance(const BotContext& context) const
{
    const float chance = _params->SummonChancePerTick();
    const std::shared_ptr<UpgradeSummonChanceDecisionParameters>& suppressor = _params->Suppressor();
    if (!suppressor)
        return chance;
    const UpgradeTargetSettings& target = suppressor->TargetSettings();
    const int level = context.Inventory.GetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel);
    // From the target level on the upgrade needs no more help, so the full chance returns.
    if (!target.IsEnabled() || level >= target.TargetLevel())
        return chance;
    // Yields to the summon-chance upgrade while it is short of its target.
    return chance * std::max(0.0f, 1.0f - target.EvaluateIntensity(level) * _params->SuppressionStrength());
}

bool SummonSpellDecision::HasSavingBudget(const BotContext& context) const
{
    const std::shared_ptr<UpgradeSummonChanceDecisionParameters>& suppressor = _params->Suppressor();
    if (!suppressor)
        return true;
    // The reserve holds back a summon only if it is in coins. With 100 coins and a cost of 20, a
    // reserve of 70 allows the summon, as 80 remain, and one of 90 blocks it.
    const BotSavingReserve reserve = BotUpgradeHelper::GetSavingReserve(
        context, EInGameUpgradeType::UpgradeSummonLevel, &suppressor->TargetSettings());
    if (reserve.Amount <= 0 || reserve.Currency != ECurrencyType::Coin)
        return true;
    const int64_t cost = BotSpellSummonHelper::GetSummonCost(context);
    // A negative cost is no price to compare, so it does not block here.
    return cost < 0 || context.Inventory.Coin - cost >= reserve.Amount;
}

bool SummonSpellDecision::IsReserveReleased(const BotContext& context)
{
    // The release is good for a limited number of summons, counted over the life of this decision.
    if (_releasedSummons >= _params->ReserveReleaseSummons())
        return false;
    // Once another board has been seen, its time is kept and the slots are not searched again.
    if (_otherBoardSeenAt < 0) {
        const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
        if (!frame)
            return false;
        bool seen = false;
        frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
            // Slot owners are numbered one above context.PlayerIndex: a bot with index 0 owns the
            // slots marked 1. Slots marked 0 or below are skipped.
            seen = seen || (slot.PlayerIndex > 0 && slot.PlayerIndex != context.PlayerIndex + 1 && slot.Count > 0);
        });
        // Beside a player who has shown no spell yet, the partner waits on them only as long as a wait is set for, and
        // then makes its released summons alone. Letting go after a late player's delay kept a player who does nothing
        // alive on the partner's board.
        if (!seen) {
            const float alone = _params->ReserveReleaseAloneAfterSeconds();
            return alone > 0 && BotContext::Now() - _firstTurnAt >= alone;
        }
        _otherBoardSeenAt = BotContext::Now();
    }
    // This compares when the other board was first seen, not the present time. With a first turn
    // at 5 and a limit of 10, a board seen at 12 gives 7 and no release, while one seen at 20
    // gives 15 and releases.
    return _otherBoardSeenAt - _firstTurnAt >= _params->ReserveReleaseAfterSeconds();
}

bool SummonSpellDecision::CanExecute(BotContext& context)
{
    // Reset first, so that no early return below leaves a mark from an earlier tick.
    _pastReserve = false;
    if (_firstTurnAt < 0)
        _firstTurnAt = BotContext::Now();
    if (!context.SpecManager)
        return false;
    // A forced summon skips the chance roll, the savings and the coin reserve, but still obeys the
    // spell limit and CanSummon.
    const bool forced
        = context.IsInStartupSpellBurst() || (context.CoopStrategy && context.CoopStrategy->ForcesSpellSummon(context));
    if (!forced && !(context.Random.Uniform() < ComputeEffectiveChance(context)))
        return false;
    // At the limit the turn is only worth taking if something can be sold; cost and reserves do
    // not matter then.
    if (BotSpellSummonHelper::IsAtMaxSpellCount(context))
        return _capSeller.HasSellTarget(context);
    if (!BotSpellSummonHelper::CanSummon(context))
        return false;
    if (forced)
        return true;
    if (!HasSavingBudget(context))
        return false;
    if (_params->AlwaysSpendCoinWhenPossible())
        return true;
    const int64_t cost = BotSpellSummonHelper::GetSummonCost(context);
    // Unlike in the savings check, a negative cost does not pass here and leaves the decision to
    // the release.
    if (cost >= 0 && context.Inventory.Coin - cost >= _params->CoinReserveAmount())
        return true;
    _pastReserve = IsReserveReleased(context);
    return _pastReserve;
}

void SummonSpellDecision::Execute(BotContext& context)
{
    std::string summary;
    // The limit is tested again to choose between selling and summoning. The release counter rises
    // only after a successful summon that needed the release.
    if (BotSpellSummonHelper::IsAtMaxSpellCount(context))
        _capSeller.TrySellOne(context, summary);
    else if (BotSpellSummonHelper::TrySummonRandomSpell(context, summary) && _pastReserve)
        ++_releasedSummons;
    _pastReserve = false;
    Log(summary, context);
}

} // namespace Morvane::Template
