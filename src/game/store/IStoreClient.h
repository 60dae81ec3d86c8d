#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/core/patterns/InstalledService.h"
#include "game/store/Decimal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// How the store sells a product. `Unknown` is a product the store has not told the type of yet.
enum class EStoreProductType { Consumable, Subscription, Unknown };

/// Why the store refused or ended a purchase.
enum class EStorePurchaseFailureReason {
    Unknown,
    UserCancelled,
    ProductUnavailable,
    PurchasingUnavailable,
    ExistingPurchasePending,
};

struct StoreProductDefinition {
    std::string Id;
    EStoreProductType Type = EStoreProductType::Consumable;
};

/// What the store says of a product; a member it did not fill is absent.
struct StoreProductMetadata {
    std::string LocalizedPriceString;
    std::optional<std::string> LocalizedTitle;
    std::optional<std::string> IsoCurrencyCode;
    Decimal LocalizedPrice;
};

struct StoreProduct {
    StoreProductDefinition Definition;
    bool AvailableToPurchase = false;
    StoreProductMetadata Metadata;
};

struct StoreOrderInfo {
    std::string TransactionId;
    /// The store's receipt, a JSON object with a non-empty "Payload".
    std::string Receipt;
};

struct StoreCartItem {
    StoreProduct Product;
};

/// One order of the store: paid and waiting to be confirmed (pending), or confirmed.
struct StoreOrder {
    StoreOrderInfo Info;
    std::vector<StoreCartItem> Cart;
};

struct StoreFailedOrder {
    StoreOrder Order;
    EStorePurchaseFailureReason FailureReason = EStorePurchaseFailureReason::Unknown;
    std::string Details;
};

/// The orders the store holds for this player: the pending ones are paid and not yet confirmed.
struct StoreOrders {
    std::vector<StoreOrder> ConfirmedOrders;
    std::vector<StoreOrder> PendingOrders;
};

/// The platform's in-app purchase store, as one controller. Its answers come through the events, at any later
/// frame, on the main thread. A pending order stays with the store, across restarts, until it is confirmed.
class IStoreController : public Engine::Object {
public:
    Engine::Event<StoreOrder> OnPurchasePending;
    Engine::Event<StoreOrder> OnPurchaseDeferred;
    Engine::Event<std::vector<StoreProduct>> OnProductsFetched;
    Engine::Event<std::string, std::vector<StoreProductDefinition>> OnProductsFetchFailed;
    Engine::Event<StoreOrders> OnPurchasesFetched;
    /// A confirmed order; with a failure reason when the confirmation failed.
    Engine::Event<StoreOrder, std::optional<EStorePurchaseFailureReason>> OnPurchaseConfirmed;
    Engine::Event<StoreFailedOrder> OnPurchaseFailed;
    Engine::Event<std::string> OnStoreDisconnected;

    /// Whether fetching purchases confirms the pending ones by itself.
    virtual void ProcessPendingOrdersOnPurchasesFetched(bool enabled) = 0;
    /// Throws when the store cannot be reached.
    virtual Engine::Task<> Connect() = 0;
    virtual void FetchProducts(std::vector<StoreProductDefinition> products) = 0;
    /// Answers with `OnPurchasesFetched`, which lists every order still pending.
    virtual void FetchPurchases() = 0;
    virtual void PurchaseProduct(const StoreProduct& product) = 0;
    virtual void ConfirmPurchase(const StoreOrder& order) = 0;
    virtual std::optional<StoreProduct> GetProductById(std::string_view id) const = 0;
};

/// Makes store controllers. Each platform installs its own.
class IStoreClient : public InstalledService<IStoreClient> {
public:
    virtual Engine::Owned<IStoreController> CreateController() = 0;

protected:
    ~IStoreClient() = default;
};

} // namespace Morvane::Template
