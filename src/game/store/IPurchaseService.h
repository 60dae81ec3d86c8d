#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Template {

/// How a store purchase ended, as the shop screens see it.
enum class EPurchaseResult : int32_t {
    Success = 0,
    Failed = 1,
    LimitExceeded = 2,
    NotReady = 3,
    InvalidProduct = 4,
    RewardFailed = 5,
    Cancelled = 6,
};
ENUM_NAMES(EPurchaseResult, Success, Failed, LimitExceeded, NotReady, InvalidProduct, RewardFailed, Cancelled)

/// The game's rules over the store: whether a product may be bought now (limits per period or season, sale windows,
/// purchase chains, condition packages), the purchase itself with its failure toasts, and localized prices.
class IPurchaseService {
public:
    virtual bool CanPurchase(int productIdx) = 0;
    virtual int GetPurchasedCount(int productIdx) = 0;
    /// 0 without a product row.
    virtual int GetPurchaseLimit(int productIdx) const = 0;
    /// The end of the product's sale window, when it has one that started.
    virtual std::optional<Engine::DateTime> TryGetSaleEndTime(int productIdx) const = 0;
    virtual bool IsChainUnlocked(int productIdx) = 0;
    virtual Engine::Task<EPurchaseResult> PurchaseByIdxAsync(int productIdx) = 0;
    virtual Engine::Task<EPurchaseResult> PurchaseByIdAsync(std::string productId) = 0;
    virtual std::string GetLocalPrice(const std::string& productId) const = 0;
    /// The price before the product's discount, or "N/A" for an unknown product.
    virtual std::string GetLocalOriginPrice(const std::string& productId) const = 0;

protected:
    ~IPurchaseService() = default;
};

} // namespace Morvane::Template
