#pragma once

#include "engine/base/Ref.h"
#include "game/services/analytics/AnalyticsAttributes.h"

#include <string>

namespace Morvane::Template {

class IRemoteConfigService;
struct StoreProduct;

/// Sends every purchase the backend validated to the measurement suites: the analytics suite and the social
/// network's, each under its remote switch, and always the second attribution suite. Only validated purchases are
/// logged, so the social network's own automatic purchase logging is switched off when it starts.
class IAPAnalyticsLogger final {
public:
    explicit IAPAnalyticsLogger(Engine::Ref<IRemoteConfigService> remoteConfig);

    void InitializeFacebook();
    void LogPurchase(const StoreProduct& product, const std::string& transactionId);

private:
    void LogFirebasePurchase(const StoreProduct& product, const std::string& transactionId);
    void LogSingularPurchase(const StoreProduct& product, const std::string& transactionId);
    void LogFacebookPurchase(const StoreProduct& product);

    Engine::Ref<IRemoteConfigService> _remoteConfig;
    /// Reused and cleared for every purchase.
    AnalyticsAttributes _singularPurchaseAttributes;
};

} // namespace Morvane::Template
