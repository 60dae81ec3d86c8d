/*
 * Charges coins when an unlock is requested and remembers the amount per cell until the request is
 * answered. TryPay fills the cell's slot, Confirm empties it and Refund empties it while giving
 * the coins back. A slot of 0 means nothing is pending. Wallet changes reach the cost listeners
 * only while the policy is subscribed.
 */
#include "game/battle/rules/map/unlock/IdleWalletCellUnlockCostPolicy.h"

#include "game/idle/IdleWallet.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

namespace {

// Runs in the constructor's initializer list, so a base cost below 1 prevents the policy from
// being built.
int RequireRepairCost(int cost)
{
    if (cost < 1)
        throw std::logic_error(fmt::format("Idle_InGameInfo.BlockRepairCost 미설정 - 값: {0}", cost));
    return cost;
}

} // namespace

IdleWalletCellUnlockCostPolicy::IdleWalletCellUnlockCostPolicy(
    const IdleInGameInfoData& settings, Engine::Ref<IIdleWallet> wallet)
    : _defaultCost(RequireRepairCost(settings.BlockRepairCost))
    , _increaseCost(settings.BlockRepairIncreaseCost)
    , _wallet(std::move(wallet))
{
}

void IdleWalletCellUnlockCostPolicy::Subscribe(bool subscribe)
{
    if (!_wallet)
        return;
    if (subscribe)
        _wallet->OnChanged().Subscribe(this, &IdleWalletCellUnlockCostPolicy::HandleWalletChanged);
    else
        UnsubscribeWalletChanges(_wallet, this, &IdleWalletCellUnlockCostPolicy::HandleWalletChanged);
}

void IdleWalletCellUnlockCostPolicy::HandleWalletChanged(const int& currencyIdx, const int64_t&)
{
    // Changes to other currencies cannot affect this price, so they are not passed on.
    if (currencyIdx == IdleWallet::COIN_IDX)
        _listeners.Raise();
}

int64_t IdleWalletCellUnlockCostPolicy::GetCost(int round) const
{
    // Widening to 64 bits before multiplying avoids int overflow. With a base of 100 and an
    // increase of 50, round 0 costs 100 and round 3 costs 250.
    return int64_t(_increaseCost) * round + _defaultCost;
}

bool IdleWalletCellUnlockCostPolicy::CanAfford(int64_t cost) const
{
    return _wallet->CanSpend(IdleWallet::COIN_IDX, cost);
}

int64_t* IdleWalletCellUnlockCostPolicy::PendingCost(int cellIndex)
{
    // Valid indices are 0 to 63; others give null, which makes TryPay fail and Confirm and Refund
    // do nothing.
    return cellIndex >= 0 && cellIndex < CELL_COUNT ? &_pendingCosts[size_t(cellIndex)] : nullptr;
}

bool IdleWalletCellUnlockCostPolicy::TryPay(int cellIndex, int round, int64_t& simMagicStoneCost)
{
    // The wallet pays the whole price, so the command asks the simulation for no magic stone.
    simMagicStoneCost = 0;
    int64_t* pending = PendingCost(cellIndex);
    if (!pending)
        return false;
    // A resend after a time-out: the first request's coins are still held for this cell.
    if (*pending > 0)
        return true;
    const int64_t cost = GetCost(round);
    // The slot is filled only after the spend succeeds, so a failed payment leaves nothing to
    // refund.
    if (!_wallet->TrySpend(IdleWallet::COIN_IDX, cost, fmt::format("IdleBlockRepair_{0}", round)))
        return false;
    *pending = cost;
    return true;
}

void IdleWalletCellUnlockCostPolicy::Confirm(int cellIndex)
{
    if (int64_t* pending = PendingCost(cellIndex))
        *pending = 0;
}

void IdleWalletCellUnlockCostPolicy::Refund(int cellIndex)
{
    int64_t* pending = PendingCost(cellIndex);
    if (!pending || *pending <= 0)
        return;
    // The amount is copied and the slot emptied before the coins return, so a repeated refund
    // finds 0 and pays nothing.
    const int64_t cost = *pending;
    *pending = 0;
    _wallet->Add(IdleWallet::COIN_IDX, cost, "IdleBlockRepair_Refund");
}

} // namespace Morvane::Template
