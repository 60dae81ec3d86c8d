/*
 * Lights the node when the currency balance covers the multiplier times the single draw cost.
 * Currency events reach HandleCurrencyChanged, which marks the node dirty if the change concerns
 * the cost currency, and IsHit then works the price out afresh. CostCurrencyType serves both, so
 * the filter and the price check agree on the currency.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_GachaButton.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_OutGameGachaCost.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_GachaButton);

ECurrencyType RedDotData_GachaButton::CostCurrencyType()
{
    // The authored currency applies when the table's is switched off, and also as the fallback
    // while the cost table is missing.
    if (!_useSpecCurrency)
        return _currencyType;
    const auto manager = specManager();
    const auto cost = manager ? manager->GetSpecData<SpecData_OutGameGachaCost>() : nullptr;
    return cost ? cost->CurrencyType() : _currencyType;
}

void RedDotData_GachaButton::SubscribeEvents()
{
    const auto data = UserData();
    if (!data)
        return;
    _userCurrencyModel = data->UserCurrencyModel();
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_GachaButton::HandleCurrencyChanged);
}

void RedDotData_GachaButton::UnsubscribeEvents()
{
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_GachaButton::HandleCurrencyChanged);
}

bool RedDotData_GachaButton::IsHit()
{
    if (_multiplier <= 0)
        return false;
    // The model is fetched again instead of read from _userCurrencyModel, so an evaluation does
    // not depend on an earlier subscription.
    const auto data = UserData();
    const auto manager = specManager();
    const auto currency = data ? data->UserCurrencyModel() : Engine::Ref<UserCurrencyModel>();
    const auto cost = manager ? manager->GetSpecData<SpecData_OutGameGachaCost>() : nullptr;
    if (!currency || !cost || !manager->GetSpecData<SpecData_CurrencyDef>())
        return false;
    const int index = CurrencyIndexOf(CostCurrencyType());
    // An index of 0 or below counts as no usable currency and leaves the node dark.
    if (index <= 0)
        return false;
    // The multiplier is widened before the multiplication so that a large product does not
    // overflow int. A multiplier of 10 and a single cost of 300 ask for 3000.
    return currency->EnoughCurrency(index, static_cast<int64_t>(_multiplier) * cost->SingleCost());
}

void RedDotData_GachaButton::HandleCurrencyChanged(const int& currencyIndex, const int64_t&)
{
    // While a table is missing every currency counts.
    const auto manager = specManager();
    const bool tablesMissing = !manager || !manager->GetSpecData<SpecData_OutGameGachaCost>()
        || !manager->GetSpecData<SpecData_CurrencyDef>();
    if (tablesMissing || currencyIndex == CurrencyIndexOf(CostCurrencyType()))
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
