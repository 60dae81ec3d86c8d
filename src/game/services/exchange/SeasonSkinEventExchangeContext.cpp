/*
 * Feeds an exchange shop screen from the active season's row: its ExchangeGroupIdx picks the
 * products, while purchase counts are read from and written to the player's model. A missing
 * service, table or season gives an empty list; a missing model gives counts of 0 and drops
 * purchases.
 */
#include "game/services/exchange/SeasonSkinEventExchangeContext.h"

#include "game/player/event/UserSeasonSkinEventModel.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"

namespace Morvane::Template {

// The braces give the category list one element, 2; parentheses would give it two zeros.
SeasonSkinEventExchangeContext::SeasonSkinEventExchangeContext(Engine::Ref<ISeasonSkinEventService> eventService,
    std::shared_ptr<SpecData_EventSeasonSkinExchangeShop> specExchange, Engine::Ref<UserSeasonSkinEventModel> model)
    : _eventService(std::move(eventService))
    , _specExchange(std::move(specExchange))
    , _model(std::move(model))
    , _groupFreeCategories { 2 }
{
}

void SeasonSkinEventExchangeContext::GetProducts(std::vector<const IExchangeShopData*>& buffer)
{
    buffer.clear();
    // Addresses from the previous call lose their handles here, so a caller must not use them
    // after calling again.
    _groupBuffer.clear();
    if (!_eventService || !_specExchange)
        return;
    const SpecRow<EventSeasonSkinScheduleData> season = _eventService->ActiveSeason();
    if (!season)
        return;
    _specExchange->GetGroupSorted(season->ExchangeGroupIdx, _groupBuffer, &_groupFreeCategories);
    for (const auto& row : _groupBuffer)
        buffer.push_back(&*row);
}

int SeasonSkinEventExchangeContext::GetPurchasedCount(int productIdx) const
{
    return _model ? _model->GetExchangePurchaseCount(productIdx) : 0;
}

void SeasonSkinEventExchangeContext::RecordPurchase(int productIdx)
{
    if (_model)
        _model->AddExchangePurchase(productIdx);
}

} // namespace Morvane::Template
