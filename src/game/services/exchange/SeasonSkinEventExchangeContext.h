#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class ISeasonSkinEventService;
class SpecData_EventSeasonSkinExchangeShop;
class UserSeasonSkinEventModel;
struct EventSeasonSkinExchangeShopData;

/// The season-skin event's exchange shop: the active season's group, with the categories sold in every season, by
/// `SortOrder`. Its purchase counts belong to the season skin record, so they start again with each season.
class SeasonSkinEventExchangeContext final : public Engine::Object, public IExchangeShopContext {
public:
    SeasonSkinEventExchangeContext(Engine::Ref<ISeasonSkinEventService> eventService,
        std::shared_ptr<SpecData_EventSeasonSkinExchangeShop> specExchange,
        Engine::Ref<UserSeasonSkinEventModel> model);

    void GetProducts(std::vector<const IExchangeShopData*>& buffer) override;
    int GetPurchasedCount(int productIdx) const override;
    void RecordPurchase(int productIdx) override;
    std::string PurchaseSourcePrefix() const override { return "SeasonSkinEventExchange"; }

private:
    Engine::Ref<ISeasonSkinEventService> _eventService;
    std::shared_ptr<SpecData_EventSeasonSkinExchangeShop> _specExchange;
    Engine::Ref<UserSeasonSkinEventModel> _model;
    // Keeps the handed-out rows alive while a screen lists them.
    std::vector<SpecRow<EventSeasonSkinExchangeShopData>> _groupBuffer;
    std::vector<int> _groupFreeCategories;
};

} // namespace Morvane::Template
