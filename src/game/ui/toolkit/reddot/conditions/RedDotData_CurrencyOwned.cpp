/*
 * Lights a dot while the balance of one authored currency is above zero. The change event covers
 * all currencies, so the handler compares the index stored at subscription and drops the rest.
 * IsHit looks up model and index afresh and relies on neither stored value.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_CurrencyOwned.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_CurrencyOwned);

void RedDotData_CurrencyOwned::SubscribeEvents()
{
    if (const auto data = UserData())
        _currencyModel = data->UserCurrencyModel();
    // Resolved before subscribing, so the handler has the right index from its first call.
    _currencyIndex = CurrencyIndexOf(_currencyType);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_CurrencyOwned::HandleCurrencyChanged);
}

void RedDotData_CurrencyOwned::UnsubscribeEvents()
{
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_CurrencyOwned::HandleCurrencyChanged);
}

bool RedDotData_CurrencyOwned::IsHit()
{
    const auto data = UserData();
    const auto currency = data ? data->UserCurrencyModel() : Engine::Ref<UserCurrencyModel>();
    const int index = CurrencyIndexOf(_currencyType);
    // A negative index means no such currency and must not reach the model.
    return currency && index >= 0 && currency->GetCurrencyAmount(index) > 0;
}

void RedDotData_CurrencyOwned::HandleCurrencyChanged(const int& currencyIndex, const int64_t&)
{
    if (currencyIndex == _currencyIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
