/*
 * Quotes and settles the sale of a spell copy in the idle mode. GetPriceWithBonus derives the coin
 * part from the present normal summon price, takes the gem part from the grade's row and passes
 * both through the bonus rule. Grant sends the removal command and then credits exactly the
 * amounts it is given, without pricing again. Because the season's summon count feeds the coin
 * part, a quote can go stale once another normal summon is counted.
 */
#include "game/battle/rules/economy/IdleWalletSpellSellRewardPolicy.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/idle/IdleWallet.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"
#include "simulation/commands/SpellSellCommand.h"

#include <stdexcept>

namespace Morvane::Template {

IdleWalletSpellSellRewardPolicy::IdleWalletSpellSellRewardPolicy(
    std::shared_ptr<SpecData_IdleSpellSellPrice> specSellPrice, const IdleInGameInfoData& settings,
    Engine::Ref<IIdleWallet> wallet, Engine::Ref<UserIdleSeasonModel> seasonModel)
    : _specSellPrice(std::move(specSellPrice))
    , _costFormula(settings)
    , _wallet(std::move(wallet))
    , _seasonModel(std::move(seasonModel))
{
}

SpellSellPrice IdleWalletSpellSellRewardPolicy::GetPriceWithBonus(ESpellGrade grade, float bonusRate) const
{
    const SpecRow<IdleSpellSellPriceData> row = _specSellPrice->GetByGrade(grade);
    int64_t coin = 0;
    // A divisor below 1 leaves the coin part at 0, which also keeps the division below from
    // meeting a zero.
    if (row->IdleCoinPrice >= 1) {
        const int summonCost
            = _costFormula.GetCost(EIdleSummonType::Normal, _seasonModel->GetSpellSummonCount(EIdleSummonType::Normal));
        // A summon price of 150 with a divisor of 4 is 37.5, which rounds to 38 coins.
        coin = Engine::RoundHalfAwayToInt<int64_t>(double(summonCost) / double(row->IdleCoinPrice));
    }
    return SpellSellBonusRule::Apply(coin, row->IdleGemPrice, bonusRate);
}

void IdleWalletSpellSellRewardPolicy::Grant(
    int spellIndex, PlayerNumber playerIndex, int64_t coin, int64_t magicStone)
{
    // Checked before anything is sent, so a refused slot causes neither a removal nor a credit.
    if (playerIndex != LocalPlayerSlotResolver::UserPlayerIndex())
        throw std::logic_error("[Idle] 본인 외 슬롯 판매는 방치형에서 지원하지 않음");
    // The simulation only takes the copy away: the price is the wallet's, not the battle's.
    auto command = std::make_unique<SpellSellCommand>();
    command->SpellIndex = spellIndex;
    command->PlayerIndex = playerIndex.Value;
    command->Count = 1;
    UnitOpCommandSender::Send(std::move(command));
    if (coin > 0)
        _wallet->Add(IdleWallet::COIN_IDX, coin, GRANT_REASON);
    if (magicStone > 0)
        _wallet->Add(IdleWallet::GEM_IDX, magicStone, GRANT_REASON);
}

} // namespace Morvane::Template
