#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>

namespace Morvane::Template {

class IExchangeShopContext;
class IRewardService;
class ToastEventChannel;
class UserDataManager;
struct ConfirmPurchaseInfo;
struct IExchangeShopData;

/// What every exchange shop slot and the box popup decide alike about a product.
namespace ExchangeShopProductRules {

/// The product's first reward, its display item; 0 without rewards.
int DisplayItem(const IExchangeShopData& product);
/// The reward pairs granted: up to the shorter of the two lists.
size_t RewardPairs(const IExchangeShopData& product);
/// "{prefix}_{Idx}": the label of the spend and of the grant.
std::string PurchaseLabel(const IExchangeShopContext& context, const IExchangeShopData& product);
/// The largest int for an unlimited product; else the limit less the purchases, which may be negative.
int RemainingPurchases(const IExchangeShopContext& context, const IExchangeShopData& product);
/// Nothing left to buy, or a hero skin among the rewards that the player owns already.
bool IsSoldOut(const IExchangeShopContext& context, const IExchangeShopData& product,
    const Engine::Ref<IRewardService>& rewardService, const Engine::Ref<UserDataManager>& userDataManager);

/// The player holds the price.
bool CanAfford(const Engine::Ref<UserDataManager>& userDataManager, const IExchangeShopData& product);
/// What the purchase confirmation shows: the first reward and the price.
ConfirmPurchaseInfo ConfirmInfo(const IExchangeShopData& product);
/// Grants every reward pair under `label`, with the reward toast.
void GrantRewards(IRewardService& rewardService, const IExchangeShopData& product, const std::string& label);
void ShowNegativeToast(const Engine::Ref<ToastEventChannel>& toastEventChannel, const char* key);

} // namespace ExchangeShopProductRules

} // namespace Morvane::Template
