/*
 * Trades idle currency for what the patrol's current rate yields over a row's number of minutes.
 * The row and its limits come from IdleShopContext, the rate from the patrol service and the
 * payment from the wallet. TryExchange makes the checks that change nothing first, then spends,
 * grants and records the claim.
 */
#include "game/idle/IdleShopExchange.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/idle/IIdlePatrolService.h"
#include "game/idle/IIdleWallet.h"
#include "game/idle/IdleShopContext.h"
#include "game/services/IRewardService.h"
#include "game/tables/idle/SpecData_IdleOfflineReward.h"
#include "game/tables/idle/SpecData_IdleShop.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

IdleShopExchange::IdleShopExchange(Engine::Ref<IdleShopContext> context, Engine::Ref<IIdlePatrolService> patrolService,
    Engine::Ref<IIdleWallet> wallet, Engine::Ref<IRewardService> rewardService,
    Engine::Ref<TimeEventChannel> timeEventChannel)
    : _context(std::move(context))
    , _patrolService(std::move(patrolService))
    , _wallet(std::move(wallet))
    , _rewardService(std::move(rewardService))
    , _timeEventChannel(std::move(timeEventChannel))
{
}

Engine::Event<>& IdleShopExchange::OnWaveChanged()
{
    return _patrolService->OnChanged();
}

int IdleShopExchange::BestWave() const
{
    return _patrolService->BestWave();
}

SpecRow<IdleShopData> IdleShopExchange::GetValidatedRow(int shopIdx) const
{
    const auto row = _context->GetData(shopIdx);
    if (row->ShopCategory != EIdleShopCategory::Exchange)
        throw std::logic_error(fmt::format("교환 상품이 아님 - Idle_Shop Idx:{}", shopIdx));
    // The cost getters, CanAfford and TryExchange all pass through here, so a blank column stops
    // as a table error and never becomes a free or empty exchange.
    if (row->CostIdx <= 0 || row->CostAmount <= 0 || row->PatrolMinutes <= 0)
        throw std::logic_error(
            fmt::format("Idle_Shop 교환 컬럼(CostIdx/CostAmount/PatrolMinutes) 값 누락 - Idx:{}", shopIdx));
    return row;
}

int IdleShopExchange::GetCostIdx(int shopIdx) const
{
    return GetValidatedRow(shopIdx)->CostIdx;
}

int IdleShopExchange::GetCostAmount(int shopIdx) const
{
    return GetValidatedRow(shopIdx)->CostAmount;
}

int IdleShopExchange::GetPatrolMinutes(int shopIdx) const
{
    return GetValidatedRow(shopIdx)->PatrolMinutes;
}

void IdleShopExchange::GetMainReward(int shopIdx, int& rewardIdx, int64_t& amount) const
{
    const int minutes = GetPatrolMinutes(shopIdx);
    const auto rate = _patrolService->GetRewardData();
    rewardIdx = 0;
    amount = 0;
    if (!rate || rate->RewardIdx.empty() || rate->RewardAmount.empty())
        return;
    rewardIdx = rate->RewardIdx.front();
    // Widened before multiplying: 5,000,000 a minute over 480 minutes is 2,400,000,000, more than
    // a 32-bit int holds.
    amount = int64_t { rate->RewardAmount.front() } * minutes;
}

bool IdleShopExchange::CanAfford(int shopIdx) const
{
    const auto row = GetValidatedRow(shopIdx);
    return _wallet->CanSpend(row->CostIdx, row->CostAmount);
}

EIdleShopExchangeResult IdleShopExchange::TryExchange(int shopIdx)
{
    const auto row = GetValidatedRow(shopIdx);
    Engine::DateTime now;
    // The time is used only for the claim at the end, but a missing clock has to be found before
    // any currency is spent.
    if (!_timeEventChannel->TryGetNow(now))
        return EIdleShopExchangeResult::ClockInvalid;
    if (!_context->CanPurchase(shopIdx))
        return EIdleShopExchangeResult::LimitExceeded;
    // The last check, because it is also the first step that changes anything: a row at its limit
    // costs nothing.
    if (!_wallet->TrySpend(row->CostIdx, row->CostAmount, SPEND_REASON, __FILE__))
        return EIdleShopExchangeResult::NotEnoughCurrency;
    _rewardService->Clear();
    // The rate is read at the moment of the exchange, so it can differ from an earlier
    // GetMainReward, which also reports just the first of these rewards.
    if (const auto rate = _patrolService->GetRewardData()) {
        const size_t pairs = std::min(rate->RewardIdx.size(), rate->RewardAmount.size());
        for (size_t i = 0; i < pairs; ++i)
            _rewardService->AddReward(rate->RewardIdx[i], int64_t { rate->RewardAmount[i] } * row->PatrolMinutes);
    }
    _rewardService->SaveAndShow(REWARD_REASON, true, __FILE__);
    // Feeds the counts behind CanPurchase; without it the row's limits would never be reached.
    _context->RecordClaim(shopIdx, now.ToUtc());
    return EIdleShopExchangeResult::Success;
}

} // namespace Morvane::Template
