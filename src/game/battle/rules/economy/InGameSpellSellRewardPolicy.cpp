/*
 * Prices a spell sale from the local summon count and turns a sale into a simulation command.
 * Grant sends the amounts it is given without pricing again, so the caller must pass what is to be
 * paid.
 */
#include "game/battle/rules/economy/InGameSpellSellRewardPolicy.h"

#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/player/models/UserInGameModel.h"
#include "simulation/commands/SpellSellCommand.h"

namespace Morvane::Template {

InGameSpellSellRewardPolicy::InGameSpellSellRewardPolicy(
    SpellSellPriceCalculator priceCalculator, Engine::Ref<UserInGameModel> model)
    : _priceCalculator(std::move(priceCalculator))
    , _userInGameModel(std::move(model))
{
}

SpellSellPrice InGameSpellSellRewardPolicy::GetPriceWithBonus(ESpellGrade grade, float bonusRate) const
{
    // Without a model the price is worked out for 0 summons.
    const int summons = _userInGameModel ? _userInGameModel->SpellSummonCount() : 0;
    return _priceCalculator.GetPriceWithBonus(grade, summons, bonusRate);
}

void InGameSpellSellRewardPolicy::Grant(int spellIndex, PlayerNumber playerIndex, int64_t coin, int64_t magicStone)
{
    auto command = std::make_unique<SpellSellCommand>();
    command->SpellIndex = spellIndex;
    command->PlayerIndex = playerIndex.Value;
    // One call sells one copy; three copies take three calls.
    command->Count = 1;
    command->CoinPrice = coin;
    command->MagicStonePrice = magicStone;
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
