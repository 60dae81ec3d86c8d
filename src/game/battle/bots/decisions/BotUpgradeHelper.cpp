/*
 * Buys in-game upgrades for a bot and keeps its ledger in step with the simulation. A purchase is
 * paid and booked in the ledger as soon as its command is accepted, while the simulation shows the
 * new level later. Each purchase therefore leaves a pending note, and the next attempt for that
 * type compares the note with the verified frame before it trusts or corrects the ledger.
 */
#include "game/battle/bots/decisions/BotUpgradeHelper.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/UpgradeTargetSettings.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

// The table row of the current level holds the price of leaving it. The result is empty when a
// table, the row or its currency is missing, or when the level is already past the type's maximum,
// so callers may use both parts of a returned step unchecked.
std::optional<BotUpgradeStep> BotUpgradeHelper::TryGetNextUpgrade(const BotContext& context, EInGameUpgradeType type)
{
    if (!context.SpecManager)
        return std::nullopt;
    const auto upgrades = context.SpecManager->GetSpecData<SpecData_InGameUpgrade>();
    const auto currencies = context.SpecManager->GetSpecData<SpecData_InGameCurrencyDef>();
    if (!upgrades || !currencies)
        return std::nullopt;
    const int level = context.Inventory.GetUpgradeLevel(type);
    if (upgrades->GetMaxLevel(type) < level)
        return std::nullopt;
    BotUpgradeStep step { upgrades->GetByTypeAndLevel(type, level), {} };
    if (!step.Cost)
        return std::nullopt;
    step.Currency = currencies->GetByCurrencyIdx(step.Cost->RewardIndex);
    if (!step.Currency)
        return std::nullopt;
    return step;
}

bool BotUpgradeHelper::CanAffordUpgrade(const BotContext& context, EInGameUpgradeType type, int64_t currencyReserve)
{
    const std::optional<BotUpgradeStep> step = TryGetNextUpgrade(context, type);
    // The reserve must be left over after paying: with a reserve of 30 and a cost of 50 the bot
    // needs 80.
    return step
        && context.Inventory.EnoughCurrency(
            static_cast<int>(step->Currency->CurrencyType), currencyReserve + step->Cost->Cost);
}

bool BotUpgradeHelper::TryExecuteUpgrade(BotContext& context, EInGameUpgradeType type, int64_t currencyReserve)
{
    return TryExecuteUpgradeCore(context, type, currencyReserve, false);
}

bool BotUpgradeHelper::TryExecuteReplayUpgrade(BotContext& context, EInGameUpgradeType type)
{
    return TryExecuteUpgradeCore(context, type, 0, true);
}

// Corrects the ledger, finds the next step, pays, submits and then books the new level. Returning
// false leaves the currency as it was, as a refused command is refunded.
bool BotUpgradeHelper::TryExecuteUpgradeCore(
    BotContext& context, EInGameUpgradeType type, int64_t currencyReserve, bool isReplay)
{
    // Must come before the step is looked up, since a corrected level changes both the price and
    // the level that is asked for.
    ReseedLevelFromVerifiedFrame(context, type);
    const std::optional<BotUpgradeStep> step = TryGetNextUpgrade(context, type);
    if (!step)
        return false;
    const int currency = static_cast<int>(step->Currency->CurrencyType);
    const bool isCoin = step->Currency->CurrencyType == ECurrencyType::Coin;
    // A replayed upgrade is submitted at no cost and skips the currency check; its price is
    // collected after the command has been accepted.
    const int64_t cost = isReplay ? 0 : step->Cost->Cost;
    // The reserve takes part in the check alone; the amount spent is the bare cost.
    if (!isReplay
        && (!context.Inventory.EnoughCurrency(currency, currencyReserve + cost)
            || !context.Inventory.TrySpendCurrency(currency, cost)))
        return false;
    const int oldLevel = context.Inventory.GetUpgradeLevel(type);
    const EResourceKind kind = isCoin ? EResourceKind::Coin : EResourceKind::MagicStone;
    // The command names the level to reach, not a step up, so it is built from the level read
    // before the ledger changes.
    if (!BotCommandBridge::SubmitInGameUpgrade(
            context.PlayerIndex, static_cast<int>(type), oldLevel + 1, static_cast<uint8_t>(kind), cost)) {
        if (isCoin)
            context.Inventory.EarnCoin(cost);
        else
            context.Inventory.EarnMagicStone(cost);
        return false;
    }
    context.Inventory.AddUpgradeLevel(type);
    // Uses the price from the table, because the local cost is 0 for a replay.
    if (isReplay)
        BotReplayCostPayer::PayAvailable(context, kind, step->Cost->Cost);

    // Notes the level sent, the frame and the level the simulation shows now, so that later
    // progress can be told from no progress. Without a verified frame the ledger's old level
    // stands in as that baseline.
    if (const Lockstep::Frame* verified = QuantumViewFrame::Verified()) {
        context.Memory.SetPendingUpgradeIssue(type, oldLevel + 1, verified->Number(),
            GetInGameUpgradeLevel(*verified, context.PlayerIndex, static_cast<int32_t>(type)));
    } else {
        const Lockstep::Frame* predicted = QuantumViewFrame::Predicted();
        context.Memory.SetPendingUpgradeIssue(type, oldLevel + 1, predicted ? predicted->Number() : 0, oldLevel);
    }
    return true;
}

// Lowers the ledger to the level the simulation shows, unless a sent upgrade may still be on its
// way. Without a verified frame there is nothing to compare with, and the ledger stays.
void BotUpgradeHelper::ReseedLevelFromVerifiedFrame(BotContext& context, EInGameUpgradeType type)
{
    const Lockstep::Frame* verified = QuantumViewFrame::Verified();
    if (!verified)
        return;
    const int observed = std::max(1, GetInGameUpgradeLevel(*verified, context.PlayerIndex, static_cast<int32_t>(type)));
    int expected = 0;
    int issueFrame = 0;
    int baseline = 0;
    if (context.Memory.TryGetPendingUpgradeIssue(type, expected, issueFrame, baseline) && observed < expected) {
        // With level 4 sent from a baseline of 2, seeing 3 restarts the wait from this frame with
        // a baseline of 3, and the ledger is left alone.
        if (baseline < observed) {
            // The simulation applied part of what was sent: wait afresh for the rest.
            context.Memory.RefreshPendingUpgradeBaseline(type, verified->Number(), observed);
            return;
        }
        // No progress yet, but the wait has not run out. Correcting the ledger now would make the
        // bot buy the same level again.
        if (issueFrame + PendingReflectTimeoutFrames >= verified->Number())
            return;
    }
    // Reached when nothing is pending, when the sent level has arrived or when the wait ran out.
    // The ledger is corrected downwards here and not raised.
    context.Memory.ClearPendingUpgradeIssue(type);
    if (observed < context.Inventory.GetUpgradeLevel(type))
        context.Inventory.SetUpgradeLevel(type, observed);
}

// Tells how much of which currency to keep for an upgrade that is still below its target. A
// default reserve comes back without settings, with a target of 1 or less, once the target is
// reached, or when there is no next step.
BotSavingReserve BotUpgradeHelper::GetSavingReserve(
    const BotContext& context, EInGameUpgradeType type, const UpgradeTargetSettings* settings)
{
    if (!settings || settings->TargetLevel() <= 1)
        return {};
    const int level = context.Inventory.GetUpgradeLevel(type);
    if (settings->HasReachedTarget(level))
        return {};
    const std::optional<BotUpgradeStep> step = TryGetNextUpgrade(context, type);
    if (!step)
        return {};
    // Rounded up to whole currency: an intensity of 0.5 on a cost of 75 gives 37.5 and reserves
    // 38.
    const float reserve = std::ceil(settings->EvaluateIntensity(level) * static_cast<float>(step->Cost->Cost));
    return { step->Currency->CurrencyType, static_cast<int64_t>(reserve) };
}

} // namespace Morvane::Template
