#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/CompletionSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/store/IIAPService.h"
#include "game/store/StorePriceFormatter.h"

#include <map>
#include <memory>
#include <set>

namespace Morvane::Template {

class IAPAnalyticsLogger;
class SingularPurchaseAttribution;

/// The store service on the boot object: connects to the store, fetches the catalogue, starts purchases and, for
/// every order the store reports (bought now or left from an earlier run), has the backend check its receipt, has
/// it granted and only then confirms it. An order stays pending with the store, to be delivered again, whenever the
/// outcome is not known for sure, the backend out of reach included; it is consumed without reward only when the
/// backend refused it, the receipt had no payload or the grant said no (each of those is logged for support).
class IAPManager final : public Engine::Component, public IIAPService {
public:
    FIELDS(IAPManager, _bypassServerValidation)

    /// `AlreadyPaid`: the backend refused the order as one this account has paid before.
    enum class EReceiptValidation { Valid = 0, Rejected = 1, Unavailable = 2, AlreadyPaid = 3 };

    static constexpr double FETCH_PRODUCTS_TIMEOUT_SECONDS = 100.0; // unscaled
    static constexpr int ValidationTries = 3;
    static constexpr double ValidationRetrySeconds = 0.5; // unscaled

    IAPManager();
    ~IAPManager() override;

    bool IsInitialized() const override;
    RewardGranterFunction RewardGranter() const override { return _rewardGranter; }
    void SetRewardGranter(RewardGranterFunction granter) override { _rewardGranter = std::move(granter); }
    RefundOrderIdProviderFunction RefundOrderIdProvider() const override { return _refundOrderIdProvider; }
    void SetRefundOrderIdProvider(RefundOrderIdProviderFunction provider) override
    {
        _refundOrderIdProvider = std::move(provider);
    }
    void SetGrantedOrderChecker(GrantedOrderCheckerFunction checker) override
    {
        _grantedOrderChecker = std::move(checker);
    }
    Engine::Task<> InitializeAsync(Engine::CancellationToken token) override;
    Engine::Task<bool> FetchProductsAsync(std::vector<IAPProductRequest> requests) override;
    void PurchaseProduct(const std::string& productId, PurchaseCallback callback) override;
    std::string GetProductPrice(const std::string& productId) const override;
    std::string GetProductOriginPrice(const std::string& productId, float discountRate) const override;
    std::optional<StoreProduct> GetProduct(const std::string& productId) const override;
    void RestorePurchases(PurchaseCallback callback) override;
    void ProcessPendingPurchases() override;

    static bool IsIAPSupported() { return true; }
    /// Nothing to refresh on this store.
    static void EnableAppleReceiptRefresh() { }
    /// A receipt is a JSON object whose "Payload" is non-empty text.
    static bool HasValidReceipt(const std::string& receipt);
    /// The order's id: the store's transaction id, or, where the store gave none, the receipt's "orderId", by which
    /// the backend pays the order once. Empty when neither is there.
    static std::string OrderIdOf(const StoreOrderInfo& info);

protected:
    void OnDestroy() override;

private:
    Engine::Task<> PurchaseProductAsync(std::string productId, PurchaseCallback callback);
    void FinishPurchase(const std::string& productId, bool success, const std::string& key);
    /// `FinishPurchase` for the outcome of the order `transactionId`, unless that order was with the store before
    /// the running purchase of its product was requested: an earlier order's outcome is not that buyer's.
    void FinishOrder(
        const std::string& productId, const std::string& transactionId, bool success, const std::string& key);
    Engine::Task<> ValidateAndConfirmPurchaseAsync(StoreOrder order);
    Engine::Task<EReceiptValidation> ValidateReceiptOnServerAsync(std::string receipt, std::string productId);
    Engine::Task<bool> AwaitFetchAsync(std::shared_ptr<Engine::CompletionSource<bool>> fetch);
    void CompleteFetch(bool fetched);
    void Subscribe();
    void Unsubscribe();

    void HandlePurchasePending(const StoreOrder& order);
    void HandlePurchaseDeferred(const StoreOrder& order);
    void HandleProductsFetched(const std::vector<StoreProduct>& products);
    void HandleProductsFetchFailed(const std::string& reason, const std::vector<StoreProductDefinition>& failed);
    void HandlePurchasesFetched(const StoreOrders& orders);
    void HandlePurchaseConfirmed(const StoreOrder& order, const std::optional<EStorePurchaseFailureReason>& failure);
    void HandlePurchaseFailed(const StoreFailedOrder& failed);
    void HandleStoreDisconnected(const std::string& message);

    bool _bypassServerValidation = false;
    StorePriceFormatter _priceFormatter;
    std::unique_ptr<IAPAnalyticsLogger> _analyticsLogger;
    std::unique_ptr<SingularPurchaseAttribution> _singularAttribution;
    Engine::Owned<IStoreController> _storeController;
    bool _isStoreConnected = false;
    bool _isProductsFetched = false;
    std::map<std::string, PurchaseCallback> _pendingPurchaseCallbacks;
    std::set<std::string> _processingPurchases;
    std::set<std::string> _processingTransactions;
    /// Product id -> the transaction ids of its orders handled in this run and not yet confirmed.
    std::map<std::string, std::set<std::string>> _unconfirmedOrders;
    /// Product id -> while a purchase of it runs, the orders of `_unconfirmedOrders` that were there before it.
    std::map<std::string, std::set<std::string>> _ordersBeforePurchase;
    std::shared_ptr<Engine::CompletionSource<bool>> _fetchProductsTcs;
    Engine::CancellationSource _lifetimeCts;
    Engine::CancellationToken _lifetimeToken;
    RewardGranterFunction _rewardGranter;
    RefundOrderIdProviderFunction _refundOrderIdProvider;
    GrantedOrderCheckerFunction _grantedOrderChecker;
};

} // namespace Morvane::Template
