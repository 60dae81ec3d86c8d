/*
 * Offers the duel's bounties from the rows of the PvP bounty table and sends the tapped one. A row
 * is picked by slot index alone, with no kill count behind it. SetupSlotView splits a row's reward
 * into one or two displays, and ResolveRewardCurrencyType decides the colours of their amounts and
 * the panel behind them.
 */
#include "game/ui/battle/UI_MenuBountyPvPController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IBountyService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/enums/ERewardType.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "simulation/rules/SlotRules.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBountyPvPController);

void UI_MenuBountyPvPController::TakeServices()
{
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specPvPBounty = tables->GetSpecData<SpecData_PvPBounty>();
    // The rows are copied out of the table; without one, RowCount stays 0 and the base refuses a
    // tap.
    if (_specPvPBounty)
        _datas.assign(_specPvPBounty->datas.begin(), _specPvPBounty->datas.end());
    _pvpBattlePointRewardColor = Engine::Color::ParseHtml("#510213").value_or(Engine::Color::White());
}

int UI_MenuBountyPvPController::RowCount() const
{
    return static_cast<int>(_datas.size());
}

std::string UI_MenuBountyPvPController::GetSlotPoolKey()
{
    if (_slotPoolKey.empty())
        _slotPoolKey = _slotPrefab.Name();
    return _slotPoolKey;
}

void UI_MenuBountyPvPController::SetupSlotView(UI_MenuBountyPvPSlotView& view, int slotIndex) const
{
    const PvPBountyData& row = _datas[static_cast<size_t>(slotIndex)];
    const BountyRewardSet rewards = BountyRewardSet::FromSpec(row.RewardIndex, row.RewardAmount);
    const RewardDisplay first = LoadRewardDisplay(rewards.FirstIndex, rewards.FirstAmount);
    // The panel follows the first reward alone; a second one brings just its own icon, amount and
    // colour.
    const auto panel = LoadSprite(std::string(ResolveRewardPanelKey(rewards.FirstIndex)));
    const RewardDisplay second
        = rewards.HasSecond() ? LoadRewardDisplay(rewards.SecondIndex, rewards.SecondAmount) : RewardDisplay {};
    // The second argument counts from 1, so slot 0 passes 1.
    view.Setup(slotIndex, slotIndex + 1, row.BountyIcon.empty() ? nullptr : LoadSprite(row.BountyIcon), first, panel,
        second, row.EnemyHealth);
}

UI_MenuBountyPvPController::RewardDisplay UI_MenuBountyPvPController::LoadRewardDisplay(
    int rewardIndex, int rewardAmount) const
{
    // Without the reward service the icon is missing but the amount stays, in gold, since the
    // currency then falls back to Coin.
    return { _rewardService ? LoadSprite(_rewardService->GetRewardIconKey(rewardIndex)) : nullptr, rewardAmount,
        ResolveRewardAmountColor(rewardIndex) };
}

ECurrencyType UI_MenuBountyPvPController::ResolveRewardCurrencyType(int rewardIndex) const
{
    // The reward type is tested first, so an index of another kind is not looked up as a currency.
    // Whatever fails a step counts as Coin.
    if (_rewardService && _specInGameCurrency
        && _rewardService->GetRewardType(rewardIndex) == ERewardType::InGameCurrency)
        if (const auto row = _specInGameCurrency->GetByCurrencyIdx(rewardIndex))
            return row->CurrencyType;
    return ECurrencyType::Coin;
}

Engine::Color UI_MenuBountyPvPController::ResolveRewardAmountColor(int rewardIndex) const
{
    switch (ResolveRewardCurrencyType(rewardIndex)) {
    case ECurrencyType::PvpBattlePoint:
        return _pvpBattlePointRewardColor;
    case ECurrencyType::MagicStone:
        return _magicStoneRewardColor;
    default:
        return _goldRewardColor;
    }
}

std::string_view UI_MenuBountyPvPController::ResolveRewardPanelKey(int rewardIndex) const
{
    // Battle points have their own amount colour but share the gold panel.
    return ResolveRewardCurrencyType(rewardIndex) == ECurrencyType::MagicStone ? RewardPanelKeyMagicStone
                                                                               : RewardPanelKeyGold;
}

bool UI_MenuBountyPvPController::IsLocalLaneSettled(int globalPlayerIndex) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // Without a verified frame the lane counts as not settled, so the tap goes on.
    return frame && PvpMatchUtility::IsInputBlocked(*frame, globalPlayerIndex);
}

bool UI_MenuBountyPvPController::SummonBounty(int slotIndex, int lane)
{
    // Returning false here keeps the base from raising OnBountySummoned.
    if (IsLocalLaneSettled(lane))
        return false;
    // The base's tap handler has already held `slotIndex` against RowCount, which is the size of
    // `_datas`; another caller would have to do the same.
    if (_bountyService)
        _bountyService->SpawnBountyPvP(_datas[static_cast<size_t>(slotIndex)], lane);
    return true;
}

} // namespace Morvane::Template
