/*
 * Gives the special-event nodes their common subscriptions and two helpers for their rules,
 * `ActiveService` and `Holds`. Subscribing finds the service first, then adds the event pair, the
 * currency event if the rule wants it, and last the derived node's own events.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/events/ISpecialEventService.h"

namespace Morvane::Template {

void RedDotData_SpecialEventBase::SubscribeEvents()
{
    _eventService = GlobalServiceLocator::Instance().Get<ISpecialEventService>();
    if (!_eventService)
        return;
    _eventService->OnChanged().Subscribe(this, &RedDotData_SpecialEventBase::HandleChanged);
    _eventService->OnEventActiveChanged().Subscribe(this, &RedDotData_SpecialEventBase::HandleChanged);
    // Only rules that name a price pay for this subscription; for the others `_currencyModel`
    // stays empty and unsubscribing skips it.
    if (const auto data = UserData(); data && ListensToCurrencies()) {
        _currencyModel = data->UserCurrencyModel();
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_SpecialEventBase::HandleCurrencyChanged);
    }
    // Reached only when the service was found, so a derived node's extra events are also absent
    // without it.
    SubscribeMore();
}

void RedDotData_SpecialEventBase::UnsubscribeEvents()
{
    if (!_eventService)
        return;
    _eventService->OnChanged().Unsubscribe(this, &RedDotData_SpecialEventBase::HandleChanged);
    _eventService->OnEventActiveChanged().Unsubscribe(this, &RedDotData_SpecialEventBase::HandleChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_SpecialEventBase::HandleCurrencyChanged);
    UnsubscribeMore();
}

// The index is tested first, so an unset currency such as 0 answers false without a balance
// lookup.
bool RedDotData_SpecialEventBase::Holds(int currencyIdx, int64_t amount)
{
    const auto data = UserData();
    return currencyIdx > 0 && data && data->UserCurrencyModel()->EnoughCurrency(currencyIdx, amount);
}

// Looks the service up on demand, so a rule can be evaluated even if the service was not there at
// subscription. Callers need a single null test for both no service and no running event.
Engine::Ref<ISpecialEventService> RedDotData_SpecialEventBase::ActiveService()
{
    if (!_eventService)
        _eventService = GlobalServiceLocator::Instance().Get<ISpecialEventService>();
    if (!_eventService || !_eventService->IsEventActive())
        return {};
    return _eventService;
}

} // namespace Morvane::Template
