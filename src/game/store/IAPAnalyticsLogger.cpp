/*
 * Reports a purchase to up to three measurement services, building each one's event from the same
 * store product. Firebase and Facebook are gated by remote switches and by their SDK being there;
 * Singular depends only on its service being registered. InitializeFacebook has to have led to a
 * started SDK before purchases reach Facebook, and that start may finish later through a listener.
 */
#include "game/store/IAPAnalyticsLogger.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IRemoteConfigService.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/analytics/IAnalyticsSdk.h"
#include "game/store/ISocialNetworkSdk.h"
#include "game/store/IStoreClient.h"

namespace Morvane::Template {

namespace {

constexpr std::string_view PurchaseEvent = "purchase";
constexpr std::string_view FallbackCurrency = "USD";

// The store's title is optional; the product id stands in for it, so the event has a name either
// way.
std::string ItemName(const StoreProduct& product)
{
    return product.Metadata.LocalizedTitle.value_or(product.Definition.Id);
}

std::string Currency(const StoreProduct& product)
{
    return product.Metadata.IsoCurrencyCode.value_or(std::string(FallbackCurrency));
}

/// A bridge in trouble never stops a purchase.
template <typename F> void Swallow(F&& call)
{
    // Only exceptions derived from std::exception are absorbed; anything else still reaches the
    // caller.
    try {
        call();
    } catch (const std::exception&) {
    }
}

// Receives the SDK's answer to Initialize. It asks for the current SDK again and checks its state,
// so an answer that comes without a successful start activates nothing.
class FacebookInitialized final : public Engine::Object {
public:
    void Activate()
    {
        if (ISocialNetworkSdk* sdk = ISocialNetworkSdk::Current(); sdk && sdk->IsInitialized()) {
            Swallow([sdk] { sdk->ActivateApp(); });
            FacebookCodelessIapHookDetacher().Detach();
        }
    }
};

} // namespace

// Does nothing without an SDK, and a failure to remove the hook is absorbed, so it can be called
// at any point.
void FacebookCodelessIapHookDetacher::Detach() const
{
    if (ISocialNetworkSdk* sdk = ISocialNetworkSdk::Current())
        Swallow([sdk] { sdk->RemoveSceneLoadHook(); });
}

IAPAnalyticsLogger::IAPAnalyticsLogger(Engine::Ref<IRemoteConfigService> remoteConfig)
    : _remoteConfig(std::move(remoteConfig))
{
}

// An SDK that is already running is only activated; otherwise start-up is requested and activation
// waits for the listener's call. Without an SDK it returns quietly.
void IAPAnalyticsLogger::InitializeFacebook()
{
    ISocialNetworkSdk* sdk = ISocialNetworkSdk::Current();
    if (!sdk)
        return;
    Swallow([sdk] {
        if (sdk->IsInitialized()) {
            sdk->ActivateApp();
            return;
        }
        // The listener lives as long as the process: the suite may answer at any later time.
        static const Engine::Owned<FacebookInitialized> listener = Engine::New<FacebookInitialized>();
        sdk->Initialize({ listener.Get(), &FacebookInitialized::Activate });
    });
}

// Meant for one call per paid order: nothing here remembers the transaction ids, so a second call
// would report the same revenue again.
void IAPAnalyticsLogger::LogPurchase(const StoreProduct& product, const std::string& transactionId)
{
    LogFirebasePurchase(product, transactionId);
    LogSingularPurchase(product, transactionId);
    LogFacebookPurchase(product);
}

void IAPAnalyticsLogger::LogFirebasePurchase(const StoreProduct& product, const std::string& transactionId)
{
    // A missing remote configuration counts as switched off.
    if (!_remoteConfig || !_remoteConfig->IsFirebaseEnabled())
        return;
    IAnalyticsSdk* sdk = EventLogSender::AnalyticsSdk();
    if (!sdk)
        return;
    Swallow([&] {
        sdk->LogEvent(PurchaseEvent,
            {
                { "item_id", product.Definition.Id },
                { "item_name", ItemName(product) },
                { "value", product.Metadata.LocalizedPrice.ToDouble() },
                { "currency", Currency(product) },
                { "transaction_id", transactionId },
            });
    });
}

void IAPAnalyticsLogger::LogSingularPurchase(const StoreProduct& product, const std::string& transactionId)
{
    // The container is a member kept between purchases, so it is emptied before the five values
    // are written. They are the same keys and values as in the Firebase event.
    _singularPurchaseAttributes.clear();
    _singularPurchaseAttributes.InsertOrAssign("item_id", AnalyticsValue(product.Definition.Id));
    _singularPurchaseAttributes.InsertOrAssign("item_name", AnalyticsValue(ItemName(product)));
    _singularPurchaseAttributes.InsertOrAssign("value", AnalyticsValue(product.Metadata.LocalizedPrice.ToDouble()));
    _singularPurchaseAttributes.InsertOrAssign("currency", AnalyticsValue(Currency(product)));
    _singularPurchaseAttributes.InsertOrAssign("transaction_id", AnalyticsValue(transactionId));
    if (const auto singular = GlobalServiceLocator::Instance().Get<ISingularService>())
        singular->TrackEvent(PurchaseEvent, &_singularPurchaseAttributes);
}

void IAPAnalyticsLogger::LogFacebookPurchase(const StoreProduct& product)
{
    if (!_remoteConfig || !_remoteConfig->IsFacebookEnabled())
        return;
    ISocialNetworkSdk* sdk = ISocialNetworkSdk::Current();
    // A purchase made before the SDK has finished starting is not sent to Facebook, nor queued
    // here for later.
    if (!sdk || !sdk->IsInitialized())
        return;
    Swallow([&] {
        // The price is handed over as the exact decimal, unlike the two other events, which carry
        // it as a double.
        sdk->LogPurchase(product.Metadata.LocalizedPrice, Currency(product),
            { { "fb_content_id", product.Definition.Id }, { "fb_content_type", "product" }, { "fb_num_items", "1" } });
    });
}

} // namespace Morvane::Template
