/*
 * Answers what an idle shop row is, what it gives and how often it can still be taken, and carries
 * out store purchases and ad claims. Queries by shop index start from the row GetData finds, and
 * its category picks the path: ad and exchange rows are counted from claims in the season model,
 * the others from the purchase history. TryGetRemaining combines both limits and CanPurchase rests
 * on it. PurchaseAsync and TryClaimAdReward ask CanPurchase before they act. No counts are kept
 * here, so each answer reflects the models at the time of the call.
 */
#include "game/idle/IdleShopContext.h"

#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/IRewardService.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/idle/SpecData_IdleShop.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

IdleShopContext::IdleShopContext(std::shared_ptr<SpecData_IdleShop> specShop,
    std::shared_ptr<SpecData_ProductIAP> specProduct, Engine::Ref<UserDataManager> userDataManager,
    Engine::Ref<IPurchaseService> purchaseService, Engine::Ref<IRewardService> rewardService,
    Engine::Ref<TimeEventChannel> timeEventChannel)
    : _specShop(std::move(specShop))
    , _specProduct(std::move(specProduct))
    , _userDataManager(std::move(userDataManager))
    , _purchaseService(std::move(purchaseService))
    , _rewardService(std::move(rewardService))
    , _timeEventChannel(std::move(timeEventChannel))
{
}

Engine::Event<int>& IdleShopContext::OnIapPurchaseChanged()
{
    return Purchases().OnPurchaseCountChanged;
}

Engine::Event<int>& IdleShopContext::OnClaimChanged()
{
    return Season().OnShopClaimChanged;
}

SpecRow<IdleShopData> IdleShopContext::GetData(int shopIdx) const
{
    const auto row = _specShop->datas.First([shopIdx](const IdleShopData& data) { return data.Idx == shopIdx; });
    if (!row)
        throw std::out_of_range(fmt::format("Idle_Shop 행 없음 - shopIdx:{}", shopIdx));
    return row;
}

bool IdleShopContext::IsAd(int shopIdx) const
{
    return GetData(shopIdx)->ShopCategory == EIdleShopCategory::Ad;
}

bool IdleShopContext::IsPremium(int shopIdx) const
{
    return GetData(shopIdx)->ShopCategory == EIdleShopCategory::Premium;
}

bool IdleShopContext::IsExchange(int shopIdx) const
{
    return GetData(shopIdx)->ShopCategory == EIdleShopCategory::Exchange;
}

std::string IdleShopContext::GetSpriteKey(int shopIdx) const
{
    return GetData(shopIdx)->SpriteKey;
}

std::string IdleShopContext::GetNameKey(int shopIdx) const
{
    const auto row = GetData(shopIdx);
    if (row->ShopCategory == EIdleShopCategory::Ad)
        return _rewardService->GetRewardNameKey(row->RewardIdx.empty() ? 0 : row->RewardIdx.front());
    return GetProduct(*row)->ProductId;
}

SpecRow<ProductIAPData> IdleShopContext::GetProduct(const IdleShopData& row) const
{
    const auto product = _specProduct->GetByProductIdx(row.ProductIdx);
    if (!product)
        throw std::out_of_range(
            fmt::format("Product_IAP 행 없음 - ProductIdx:{} (Idle_Shop Idx:{})", row.ProductIdx, row.Idx));
    return product;
}

IdleShopContext::Rewards IdleShopContext::GetRewards(int shopIdx) const
{
    const auto row = GetData(shopIdx);
    if (row->ShopCategory == EIdleShopCategory::Ad)
        return { row->RewardIdx, row->RewardAmount };
    const auto product = GetProduct(*row);
    return { product->RewardIndex, product->RewardAmount };
}

std::string IdleShopContext::GetLocalPrice(int shopIdx) const
{
    // A row whose ProductIdx matches no store product ends in the exception from GetProduct, so
    // callers should ask for a price only on store rows.
    return _purchaseService->GetLocalPrice(GetProduct(*GetData(shopIdx))->ProductId);
}

int IdleShopContext::DailyCount(const IdleShopData& row, const Engine::DateTime& nowUtc) const
{
    if (row.ShopCategory == EIdleShopCategory::Ad || row.ShopCategory == EIdleShopCategory::Exchange)
        return Season().GetShopClaimDailyCount(row.Idx, nowUtc);
    // At 23:30 UTC the range is that UTC day's 00:00 up to the next 00:00, whatever the player's
    // local date is.
    const Engine::DateTime today = nowUtc.UtcDate();
    return Purchases().GetPurchaseCountInRange(row.ProductIdx, today, today.AddDays(1));
}

int IdleShopContext::SeasonCount(const IdleShopData& row) const
{
    if (row.ShopCategory == EIdleShopCategory::Ad || row.ShopCategory == EIdleShopCategory::Exchange)
        return Season().GetShopClaimSeasonCount(row.Idx);
    // The open upper end means that a purchase made after the season closed still counts until the
    // stored season start moves on.
    return Purchases().GetPurchaseCountInRange(row.ProductIdx, Season().SeasonStartUtc(), Engine::DateTime::MaxValue());
}

bool IdleShopContext::TryGetRemaining(int shopIdx, int& remaining, int& limit) const
{
    const auto row = GetData(shopIdx);
    // INT_MAX stands for no limit so far, so a season limit alone passes the comparison below
    // without a special case.
    remaining = INT_MAX;
    limit = 0;
    // Counted against the clock as it stands, anchored or not: a limit shows before the server time arrives.
    const Engine::DateTime nowUtc = _timeEventChannel->GetNow().ToUtc();
    if (row->DailyLimit > 0) {
        remaining = row->DailyLimit - DailyCount(*row, nowUtc);
        limit = row->DailyLimit;
    }
    // The tighter limit wins and a tie keeps the daily one. A daily limit of 3 with 1 used leaves
    // 2; a season limit of 10 with 9 used leaves 1, so the answer is 1 of 10. With 8 used both
    // leave 2 and the answer stays 2 of 3.
    if (row->SeasonLimit > 0 && row->SeasonLimit - SeasonCount(*row) < remaining) {
        remaining = row->SeasonLimit - SeasonCount(*row);
        limit = row->SeasonLimit;
    }
    // Clamped last, so 5 counted against a limit of 3 gives 0 and not -2.
    remaining = std::max(0, remaining);
    return limit > 0;
}

bool IdleShopContext::CanPurchase(int shopIdx) const
{
    int remaining = 0;
    int limit = 0;
    return !TryGetRemaining(shopIdx, remaining, limit) || remaining > 0;
}

Engine::Task<EPurchaseResult> IdleShopContext::PurchaseAsync(int shopIdx)
{
    const auto row = GetData(shopIdx);
    if (row->ShopCategory == EIdleShopCategory::Ad || row->ShopCategory == EIdleShopCategory::Exchange)
        throw std::logic_error(fmt::format("광고·교환 상품은 결제 대상이 아님 - shopIdx:{}", shopIdx));
    if (!CanPurchase(shopIdx))
        co_return EPurchaseResult::LimitExceeded;
    // No claim is recorded for a store product: its limits are read from the purchase history.
    co_return co_await _purchaseService->PurchaseByIdxAsync(row->ProductIdx);
}

bool IdleShopContext::TryClaimAdReward(int shopIdx)
{
    const auto row = GetData(shopIdx);
    if (row->ShopCategory != EIdleShopCategory::Ad)
        throw std::logic_error(fmt::format("광고 상품이 아님 - shopIdx:{}", shopIdx));
    Engine::DateTime now;
    // The limits can be shown on an unconfirmed clock, but a claim is stored with its time, and a
    // wrong one could count towards the wrong day.
    if (!_timeEventChannel->TryGetNow(now)) {
        RLog::LogError(
            fmt::format("[IdleShop] 서버 시각 미확정 - 광고 보상 지급 불가 shopIdx:{}", shopIdx), "IdleShopContext");
        return false;
    }
    if (!CanPurchase(shopIdx))
        return false;
    // Three reward indices with two amounts pay two rewards; the unpaired index is skipped.
    const size_t pairs = std::min(row->RewardIdx.size(), row->RewardAmount.size());
    // Drops whatever the reward service still holds, so that only this row's rewards are paid out.
    _rewardService->Clear();
    for (size_t i = 0; i < pairs; ++i)
        _rewardService->AddReward(row->RewardIdx[i], row->RewardAmount[i]);
    _rewardService->SaveAndShow(AD_REWARD_REASON, true, __FILE__);
    // Without this the claim would not reduce what TryGetRemaining reports and the ad could be
    // claimed past its limits.
    RecordClaim(shopIdx, now.ToUtc());
    return true;
}

void IdleShopContext::RecordClaim(int shopIdx, const Engine::DateTime& nowUtc)
{
    const auto row = GetData(shopIdx);
    // Store rows are refused because DailyCount and SeasonCount read no claims for them. The limit
    // itself isn't checked here; TryClaimAdReward and IdleShopExchange::TryExchange ask
    // CanPurchase beforehand.
    if (row->ShopCategory != EIdleShopCategory::Ad && row->ShopCategory != EIdleShopCategory::Exchange)
        throw std::logic_error(fmt::format("결제 상품은 구매 이력으로 센다 - shopIdx:{}", shopIdx));
    Season().AddShopClaimCount(shopIdx, nowUtc);
}

UserIdleSeasonModel& IdleShopContext::Season() const
{
    // Fetched anew on each call instead of being stored; the reference relies on the user data
    // manager keeping the model alive.
    return *_userDataManager->UserIdleSeasonModel();
}

UserIapPurchaseModel& IdleShopContext::Purchases() const
{
    return *_userDataManager->UserIapPurchaseModel();
}

} // namespace Morvane::Template
