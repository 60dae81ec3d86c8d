/*
 * Compares the relic ticket balance with `_ticketCost`, and asks again when that one currency
 * changes. IsHit looks up the model and the index itself, so it does not depend on SubscribeEvents
 * having run.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_RelicGachaTicket.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_RelicGachaTicket);

void RedDotData_RelicGachaTicket::SubscribeEvents()
{
    if (const auto data = UserData())
        _currencyModel = data->UserCurrencyModel();
    // Kept only for the filter in HandleCurrencyChanged, and set before subscribing so that the
    // first event already meets the right index.
    _ticketIndex = CurrencyIndexOf(ECurrencyType::RelicTicket);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_RelicGachaTicket::HandleCurrencyChanged);
}

void RedDotData_RelicGachaTicket::UnsubscribeEvents()
{
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_RelicGachaTicket::HandleCurrencyChanged);
}

bool RedDotData_RelicGachaTicket::IsHit()
{
    const auto data = UserData();
    const auto currency = data ? data->UserCurrencyModel() : Engine::Ref<UserCurrencyModel>();
    const int index = CurrencyIndexOf(ECurrencyType::RelicTicket);
    // A negative index means the currency was not found; it answers false before the balance is
    // asked for.
    return currency && index >= 0 && currency->EnoughCurrency(index, _ticketCost);
}

void RedDotData_RelicGachaTicket::HandleCurrencyChanged(const int& currencyIndex, const int64_t&)
{
    if (currencyIndex == _ticketIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
