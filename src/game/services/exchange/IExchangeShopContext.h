#pragma once

#include "engine/base/DateTime.h"
#include "game/tables/event/IExchangeShopData.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// What the shared exchange shop screens know of one shop: its products, the player's purchase count of each, the
/// recording of a purchase and the prefix of its reason labels ("{prefix}_{product Idx}"). The products handed out
/// are the design-table rows themselves (or wrappers the context owns); callers must not change them.
class IExchangeShopContext {
public:
    virtual ~IExchangeShopContext() = default;

    /// Clears `buffer` and fills it with the shop's products, in slot order.
    virtual void GetProducts(std::vector<const IExchangeShopData*>& buffer) = 0;
    virtual int GetPurchasedCount(int productIdx) const = 0;
    virtual void RecordPurchase(int productIdx) = 0;
    virtual std::string PurchaseSourcePrefix() const = 0;
};

/// An exchange hub shop: a header currency and, for shops whose counts restart, the next restart.
class IExchangeHubShopContext : public IExchangeShopContext {
public:
    /// The currency shown in the header; 0 for none.
    virtual int GetCostCurrencyIdx() const = 0;
    /// The next moment the shop's counts restart; false (and the default value) when they never do.
    virtual bool TryGetNextResetTime(Engine::DateTime& nextReset) const = 0;
};

} // namespace Morvane::Template
