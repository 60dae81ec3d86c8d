#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class ISpecialEventService;
class SpecData_SpecialEventExchangeShop;
class UserSpecialEventModel;
struct SpecialEventExchangeShopData;

/// The special event's exchange shop: the active season's products by sort order, counted in the season's progress,
/// which starts over with each season.
class SpecialEventExchangeContext final : public Engine::Object, public IExchangeShopContext {
public:
    SpecialEventExchangeContext(Engine::Ref<ISpecialEventService> eventService,
        std::shared_ptr<SpecData_SpecialEventExchangeShop> specExchange, Engine::Ref<UserSpecialEventModel> model);
    ~SpecialEventExchangeContext() override;

    /// Empty without an active season.
    void GetProducts(std::vector<const IExchangeShopData*>& buffer) override;
    int GetPurchasedCount(int productIdx) const override;
    void RecordPurchase(int productIdx) override;
    std::string PurchaseSourcePrefix() const override { return "SpecialEventExchange"; }

private:
    Engine::Ref<ISpecialEventService> _eventService;
    std::shared_ptr<SpecData_SpecialEventExchangeShop> _specExchange;
    Engine::Ref<UserSpecialEventModel> _model;
    // The handles keep the listed rows alive while the screen holds their addresses.
    std::vector<SpecRow<SpecialEventExchangeShopData>> _groupBuffer;
};

} // namespace Morvane::Template
