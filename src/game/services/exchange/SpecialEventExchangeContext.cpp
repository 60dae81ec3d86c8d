/*
 * Lists the exchange products of the running event's season and passes purchase counts to and from
 * the player's model. The list needs the service, the table, an active event and a season row, and
 * is empty when one of them is missing. Without a model, counts read as 0 and purchases are not
 * recorded.
 */
#include "game/services/exchange/SpecialEventExchangeContext.h"

#include "game/player/event/UserSpecialEventModel.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/tables/event/SpecData_SpecialEventExchangeShop.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"

namespace Morvane::Template {

SpecialEventExchangeContext::SpecialEventExchangeContext(Engine::Ref<ISpecialEventService> eventService,
    std::shared_ptr<SpecData_SpecialEventExchangeShop> specExchange, Engine::Ref<UserSpecialEventModel> model)
    : _eventService(std::move(eventService))
    , _specExchange(std::move(specExchange))
    , _model(std::move(model))
{
}

// Defined here, where the included headers complete types the class header only declares.
SpecialEventExchangeContext::~SpecialEventExchangeContext() = default;

void SpecialEventExchangeContext::GetProducts(std::vector<const IExchangeShopData*>& buffer)
{
    buffer.clear();
    // An early return empties only the caller's list; the handles of the last listing stay in
    // _groupBuffer.
    if (!_eventService || !_specExchange || !_eventService->IsEventActive())
        return;
    const SpecRow<SpecialEventScheduleData> season = _eventService->ActiveSeason();
    if (!season)
        return;
    _specExchange->GetGroupSorted(season->ExchangeGroupIdx, _groupBuffer);
    for (const auto& row : _groupBuffer)
        buffer.push_back(&row.Get());
}

int SpecialEventExchangeContext::GetPurchasedCount(int productIdx) const
{
    return _model ? _model->GetExchangePurchaseCount(productIdx) : 0;
}

void SpecialEventExchangeContext::RecordPurchase(int productIdx)
{
    if (_model)
        _model->AddExchangePurchase(productIdx);
}

} // namespace Morvane::Template
