#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// Buys one product of the daily-deal table for in-game currency, for free or after a watched ad.
class IShopPurchaseService {
public:
    /// Grants the product's item, counts the purchase and takes the price unless `skipCost`; false, with nothing
    /// changed, when the product is unknown or the price cannot be paid.
    virtual bool TryPurchase(
        int productIndex, std::optional<std::string> sourceSuffix, bool skipCost, std::string_view callerFile)
        = 0;

protected:
    ~IShopPurchaseService() = default;
};

} // namespace Morvane::Template
