#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Morvane::Template {

class IExchangeShopContext;
class IRewardService;
class PopupBase;
class PopupEventChannel;
class ToastEventChannel;
class UserDataManager;
struct ConfirmPurchaseInfo;
struct IExchangeShopData;

/// The services and channels that every exchange shop slot and the box popup reach, looked up once.
struct ExchangeShopServices {
    Engine::Ref<IRewardService> Rewards;
    Engine::Ref<UserDataManager> UserData;
    Engine::Ref<ToastEventChannel> Toasts;
    Engine::Ref<PopupEventChannel> Popups;

    /// The ones the game has registered now: the services from the global locator, the channels from the hub.
    static ExchangeShopServices Find();
};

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

/// The toast key that stops a purchase now: sold out first, then a price the player does not hold; null when it may
/// go ahead.
const char* PurchaseRefusal(const IExchangeShopContext& context, const IExchangeShopData& product,
    const Engine::Ref<IRewardService>& rewardService, const Engine::Ref<UserDataManager>& userDataManager);

using PurchaseAction = std::function<void(const IExchangeShopData*, const Engine::Ref<IExchangeShopContext>&)>;
/// Shows the purchase confirmation that `popup` holds with `product`; its confirm runs `execute` with the product and
/// shop of this click, for as long as `owner` lives. Nothing without a confirmation or a product.
void ShowConfirm(const Engine::Ref<PopupBase>& popup, Engine::Component* owner, const IExchangeShopData* product,
    const Engine::Ref<IExchangeShopContext>& context, PurchaseAction execute);
/// Hands the product, its shop and the refresh to the box information popup that `popup` holds, if it holds one.
void HandToBoxPopup(const Engine::Ref<PopupBase>& popup, const IExchangeShopData* product,
    const Engine::Ref<IExchangeShopContext>& context, const Callback<void()>& onPurchased);

} // namespace ExchangeShopProductRules

} // namespace Morvane::Template
