/*
 * Compares the event's ticket balance with the price of `_drawCount` draws while the event is
 * active. Event activity and currency changes are the two things that make it ask again.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinGacha.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SeasonSkinGacha);

void RedDotData_SeasonSkinGacha::SubscribeEvents()
{
    const auto service = SeasonService();
    if (!service)
        return;
    // Draws and claims change no balance without a currency event, so the model's change event is not heard.
    service->OnEventActiveChanged().Subscribe(this, &RedDotData_SeasonSkinGacha::HandleEventChanged);
    if (const auto data = UserData())
        _userCurrencyModel = data->UserCurrencyModel();
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_SeasonSkinGacha::HandleCurrencyChanged);
}

void RedDotData_SeasonSkinGacha::UnsubscribeEvents()
{
    // Works on the reference already held in the base class field instead of asking
    // SeasonService() for one during teardown.
    if (_seasonService)
        _seasonService->OnEventActiveChanged().Unsubscribe(this, &RedDotData_SeasonSkinGacha::HandleEventChanged);
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_SeasonSkinGacha::HandleCurrencyChanged);
}

bool RedDotData_SeasonSkinGacha::IsHit()
{
    const auto service = SeasonService();
    // A draw count of 0 would cost 0 tickets and hit on an empty balance, so it is refused here.
    if (_drawCount <= 0 || !service || !service->IsEventActive())
        return false;
    // Widened before the multiplication so that a large count times the cost is not cut to int. At
    // 3 tickets a draw, 10 draws need 30: a balance of 29 fails and 30 hits.
    return service->GetTicketBalance() >= static_cast<int64_t>(_drawCount) * service->GetTicketCostPerDraw();
}

void RedDotData_SeasonSkinGacha::HandleCurrencyChanged(const int&, const int64_t&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
