#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/tables/event/SpecData_ExchangeHub.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class TimeEventChannel;
class UserExchangeHubModel;

/// One shop of the exchange hub: its rows in table order, each counted in its own reset period (a day, a Monday
/// week or a month, in UTC, or for good). Nothing resets on a timer: a count whose period key is not the current
/// one reads as 0, and the next purchase starts it again at 1.
class ExchangeHubContext final : public Engine::Object, public IExchangeHubShopContext {
public:
    ExchangeHubContext(std::shared_ptr<SpecData_ExchangeHub> spec, EExchangeHubShopType shopType,
        Engine::Ref<UserExchangeHubModel> model, Engine::Ref<TimeEventChannel> timeEventChannel);

    int GetCostCurrencyIdx() const override;
    /// The reset of the shop's first periodic row stands for the whole shop.
    bool TryGetNextResetTime(Engine::DateTime& nextReset) const override;
    void GetProducts(std::vector<const IExchangeShopData*>& buffer) override;
    int GetPurchasedCount(int productIdx) const override;
    void RecordPurchase(int productIdx) override;
    std::string PurchaseSourcePrefix() const override { return _purchaseSourcePrefix; }

    /// The current period of the product's own reset type; throws std::out_of_range for a row without one.
    int GetPeriodKey(int productIdx) const;
    /// The period key of `resetType` at `now`: 0 for Permanent, yyyymmdd of the day or of the week's Monday,
    /// yyyymm of the month.
    static int PeriodKeyAt(EExchangeHubResetType resetType, const Engine::DateTime& now);

private:
    Engine::DateTime NowUtc() const;

    std::shared_ptr<SpecData_ExchangeHub> _spec;
    EExchangeHubShopType _shopType;
    Engine::Ref<UserExchangeHubModel> _model;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    std::string _purchaseSourcePrefix;
    // The screen's view of this shop's rows, made again when an override replaces the table.
    std::vector<IExchangeShopData> _products;
    uint64_t _productsVersion = 0;
};

} // namespace Morvane::Template
