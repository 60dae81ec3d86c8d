/*
 * Runs a sale from check to payout. `Sell` verifies that a copy is held, prices it through the
 * reward policy, removes the copy, adds lucky and carried stones, and only then grants the total
 * and notifies the missions and the recorder. The stone carry is the one piece of state kept
 * between sales, so its effect depends on the sales made earlier on the same instance.
 */
#include "game/battle/rules/economy/SpellSellService.h"

#include "engine/base/Random.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <cmath>

namespace Morvane::Template {

SpellSellService::SpellSellService(std::shared_ptr<SpecData_Spell> specSpell,
    Engine::Ref<UserInGameModel> userInGameModel, std::unique_ptr<ISpellSellRewardPolicy> rewardPolicy,
    Engine::Ref<StatCalculator> statCalculator)
    : _specSpell(std::move(specSpell))
    , _userInGameModel(std::move(userInGameModel))
    , _rewardPolicy(std::move(rewardPolicy))
    , _statCalculator(std::move(statCalculator))
{
}

bool SpellSellService::CanSell(int spellIndex) const
{
    // A spell can be sold while its draw count is at least 1; a missing model or an unknown index
    // counts as nothing to sell.
    if (!_userInGameModel)
        return false;
    const std::optional<UserInGameSpellData> spell = _userInGameModel->GetSpellByIndex(spellIndex);
    return spell && spell->_drawCount >= 1;
}

SpellSellPrice SpellSellService::GetSellPrice(ESpellGrade grade) const
{
    return GetSellPriceWithBonus(grade, LocalPlayerSlotResolver::UserPlayerIndex());
}

SpellSellPrice SpellSellService::GetSellPriceWithBonus(ESpellGrade grade, PlayerNumber playerIndex) const
{
    const bool isLocal = playerIndex == LocalPlayerSlotResolver::UserPlayerIndex();
    // The calculator is asked for the local player only. Another player index gets a rate of 0,
    // and a missing reward policy gives a price of zeros.
    const float bonusRate = _statCalculator && isLocal ? _statCalculator->GetSpellSellBonusRate(-1) : 0.0f;
    return _rewardPolicy ? _rewardPolicy->GetPriceWithBonus(grade, bonusRate) : SpellSellPrice {};
}

bool SpellSellService::Sell(int spellIndex, PlayerNumber playerIndex)
{
    // Every check that can refuse the sale comes before `RemoveSpell`, so a false return leaves
    // the model and the carry as they were.
    if (!CanSell(spellIndex) || !_specSpell || !_rewardPolicy)
        return false;
    const SpecRow<SpellData> spell = _specSpell->GetSpellData(spellIndex);
    if (!spell)
        return false;
    SpellSellPrice price = GetSellPriceWithBonus(spell->SpellGrade, playerIndex);
    _userInGameModel->RemoveSpell(spellIndex, 1);

    const bool isLocal = playerIndex == LocalPlayerSlotResolver::UserPlayerIndex();
    if (_statCalculator && isLocal) {
        const float chance = _statCalculator->GetSpellSellLuckyStoneChance(-1);
        // The chance is tested first, so a chance of 0 draws no random number.
        if (chance > 0.0f && Engine::Random::Shared().Value() < chance)
            price.MagicStone += 1;
    }
    // Bonus fractions add up across sales until they make a stone. A carry of 0.5 and a new
    // fraction of 0.75 owe 1.25: one stone is paid now and 0.25 stays for the next sale.
    const float owed = price.StoneFraction + _stoneBonusCarry;
    const float whole = std::trunc(owed);
    if (whole < 1.0f) {
        _stoneBonusCarry = owed;
    } else {
        _stoneBonusCarry = owed - whole;
        price.MagicStone += static_cast<int64_t>(whole);
    }
    // The grant comes after the lucky roll and the carry, because both still raise
    // `price.MagicStone`.
    _rewardPolicy->Grant(spellIndex, playerIndex, price.Coin, price.MagicStone);
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto missions = locator->Get<IInGameMissionService>())
            missions->NotifySell();
    // The in-game missions hear of a sale by any player index, while the battle log and the
    // out-of-game missions take the local player's only.
    if (isLocal) {
        if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto recorder = locator->Get<IBattleCommandRecorder>())
                recorder->Record(EBattleActionType::SpellSell, spellIndex, static_cast<int>(spell->SpellGrade),
                    static_cast<int>(spell->SpellElement));
        if (const auto outGame = GlobalServiceLocator::Instance().Get<IMissionService>())
            outGame->NotifySpellSold();
    }
    return true;
}

} // namespace Morvane::Template
