/*
 * Buys a level of one element's upgrade, either the one the parameters fix or a random one among
 * those affordable. `CanExecute` gates on cooldown and chance and then asks whether any pick
 * exists; `Execute` picks again and buys. In `All` mode both picks draw from the bot's random
 * stream.
 */
#include "game/battle/bots/decisions/UpgradeStatDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"

#include <stdexcept>

namespace Morvane::Template {

REGISTER_BOT_DECISION(UpgradeStat, UpgradeStatDecision)
REGISTER_BOT_PARAMETERS(UpgradeStatDecisionParameters)

UpgradeStatDecision::UpgradeStatDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<UpgradeStatDecisionParameters>("UpgradeStatDecision", parameters))
{
}

std::optional<EInGameUpgradeType> UpgradeStatDecision::PickTargetType(BotContext& context) const
{
    using Mode = UpgradeStatDecisionParameters::StatUpgradeMode;
    const int reserve = _params->CurrencyReserveAmount();
    const Mode mode = _params->Mode();
    if (mode == Mode::All) {
        // A running pick: the n-th affordable element replaces the choice with chance 1/n.
        std::optional<EInGameUpgradeType> target;
        int affordable = 0;
        for (const EInGameUpgradeType type : ElementTypes) {
            if (!BotUpgradeHelper::CanAffordUpgrade(context, type, reserve))
                continue;
            ++affordable;
            // With all three affordable, the first is taken at once, the second replaces it with
            // chance 1/2 and the third with 1/3. The first thus survives with 1/2 * 2/3 = 1/3, the
            // same as the others.
            if (context.Random.Range(0, affordable) == 0)
                target = type;
        }
        return target;
    }
    if (mode != Mode::Fire && mode != Mode::Water && mode != Mode::Lightning)
        throw std::out_of_range("Mode");
    // The mode's value is the index, so the modes' numbers must follow the order of
    // `ElementTypes`. The test above keeps `All` and unknown values out of the array.
    const EInGameUpgradeType type = ElementTypes[static_cast<size_t>(mode)];
    if (!BotUpgradeHelper::CanAffordUpgrade(context, type, reserve))
        return std::nullopt;
    return type;
}

bool UpgradeStatDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager || BotContext::Now() - context.Memory.LastUpgradeStatTime < _params->DecisionCooldown())
        return false;
    if (!(context.Random.Uniform() < _params->UpgradeChancePerTick()))
        return false;
    return PickTargetType(context).has_value();
}

void UpgradeStatDecision::Execute(BotContext& context)
{
    // Nothing is carried over from `CanExecute`, so in `All` mode the element bought may differ
    // from the one found there.
    const std::optional<EInGameUpgradeType> target = PickTargetType(context);
    if (target && BotUpgradeHelper::TryExecuteUpgrade(context, *target, _params->CurrencyReserveAmount()))
        context.Memory.LastUpgradeStatTime = BotContext::Now();
}

} // namespace Morvane::Template
