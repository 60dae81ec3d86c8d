/*
 * Prices an unlock from the round's setting entry and checks it against the player's magic stone
 * without deducting any. TryPay hands the cost to the caller for the simulation to take, so no
 * payment is held here, and Confirm and Refund have nothing to do.
 */
#include "game/battle/rules/map/unlock/MagicStoneCellUnlockCostPolicy.h"

#include "game/player/models/UserInGameModel.h"

#include <stdexcept>

namespace Morvane::Template {

MagicStoneCellUnlockCostPolicy::MagicStoneCellUnlockCostPolicy(
    std::optional<MapCellUnlockSetting> unlockSetting, Engine::Ref<UserInGameModel> model)
    : _unlockSetting(std::move(unlockSetting))
    , _userInGameModel(std::move(model))
{
}

void MagicStoneCellUnlockCostPolicy::Subscribe(bool subscribe)
{
    // Without a model there are no change notices, and CanAfford answers false for any cost.
    if (!_userInGameModel)
        return;
    if (subscribe)
        _userInGameModel->OnMagicStoneChanged.Subscribe(this, &MagicStoneCellUnlockCostPolicy::HandleMagicStoneChanged);
    else
        _userInGameModel->OnMagicStoneChanged.Unsubscribe(
            this, &MagicStoneCellUnlockCostPolicy::HandleMagicStoneChanged);
}

void MagicStoneCellUnlockCostPolicy::HandleMagicStoneChanged(int64_t)
{
    _listeners.Raise();
}

const UnlockEntry& MagicStoneCellUnlockCostPolicy::Entry(int round) const
{
    // GetCost, GetSuccessPercent and TryPay all come through here, so each throws when the setting
    // is absent.
    if (!_unlockSetting)
        throw std::logic_error("MapCellUnlockSetting에 해금 회차 데이터가 없습니다.");
    return _unlockSetting->GetEntry(round);
}

int64_t MagicStoneCellUnlockCostPolicy::GetCost(int round) const
{
    return Entry(round).MagicStoneCost;
}

int MagicStoneCellUnlockCostPolicy::GetSuccessPercent(int round) const
{
    return Entry(round).SuccessPercent;
}

bool MagicStoneCellUnlockCostPolicy::CanAfford(int64_t cost) const
{
    return _userInGameModel && _userInGameModel->EnoughCurrency(ECurrencyType::MagicStone, cost);
}

bool MagicStoneCellUnlockCostPolicy::TryPay(int, int round, int64_t& simMagicStoneCost)
{
    // The cost is written even when the result is false, so callers must check the result before
    // using it.
    simMagicStoneCost = GetCost(round);
    return CanAfford(simMagicStoneCost);
}

} // namespace Morvane::Template
