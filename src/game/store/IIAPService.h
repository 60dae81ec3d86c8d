#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/core/patterns/Callback.h"
#include "game/store/IStoreClient.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvane::Template {

struct IAPProductRequest {
    std::string ProductId;
    EStoreProductType ProductType = EStoreProductType::Consumable;
};

/// Thrown by a reward granter that granted an order but could not save the grant with the backend: the buyer holds
/// the reward and is told so, and the order stays pending with the store, whose next check saves the grant again
/// (in this run) or finds it unsaved and grants it (at a later start).
class RewardNotSavedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's one door to the store: the catalogue, purchases and their localized prices. Every order the store
/// reports is checked with the backend and granted through `RewardGranter` before it is confirmed.
class IIAPService {
public:
    /// (success, result key): the key says how it ended ("iap_purchase_success", "iap_purchase_cancelled", ...).
    using PurchaseCallback = Callback<void(bool, std::string)>;
    /// (product id, transaction id) -> whether the order's rewards were granted; throws `RewardNotSavedError` where
    /// they were granted but their save did not go through.
    using RewardGranterFunction = Callback<Engine::Task<bool>(std::string, std::string)>;
    /// (product id) -> the refunded order this purchase buys again, or none.
    using RefundOrderIdProviderFunction = Callback<std::optional<std::string>(std::string)>;
    /// (transaction id) -> whether the player's data already holds the grant of that order; asked only of an order
    /// the backend counts paid, which the store confirms with no grant on a true answer.
    using GrantedOrderCheckerFunction = Callback<bool(std::string)>;

    Engine::Event<std::string> OnPurchaseSucceeded;
    Engine::Event<std::string, std::string> OnPurchaseFailed;

    virtual bool IsInitialized() const = 0;
    virtual RewardGranterFunction RewardGranter() const = 0;
    virtual void SetRewardGranter(RewardGranterFunction granter) = 0;
    virtual RefundOrderIdProviderFunction RefundOrderIdProvider() const = 0;
    virtual void SetRefundOrderIdProvider(RefundOrderIdProviderFunction provider) = 0;
    /// Lets an order the backend already counts as paid be granted when the player's data never got its grant.
    virtual void SetGrantedOrderChecker(GrantedOrderCheckerFunction checker) = 0;
    virtual Engine::Task<> InitializeAsync(Engine::CancellationToken token) = 0;
    /// True when the store delivered the catalogue.
    virtual Engine::Task<bool> FetchProductsAsync(std::vector<IAPProductRequest> requests) = 0;
    /// Starts the purchase and returns at once; `callback` runs exactly once, possibly much later.
    virtual void PurchaseProduct(const std::string& productId, PurchaseCallback callback) = 0;
    /// The store's price text with the game's currency signs, or "N/A".
    virtual std::string GetProductPrice(const std::string& productId) const = 0;
    /// The price before a discount of `discountRate` percent, in the store's style, or "N/A".
    virtual std::string GetProductOriginPrice(const std::string& productId, float discountRate) const = 0;
    virtual std::optional<StoreProduct> GetProduct(const std::string& productId) const = 0;
    virtual void RestorePurchases(PurchaseCallback callback) = 0;
    /// Asks the store to deliver again every order still pending.
    virtual void ProcessPendingPurchases() = 0;

protected:
    ~IIAPService() = default;
};

} // namespace Morvane::Template
