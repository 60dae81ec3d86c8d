/*
 * Lights the badge when the mage points held reach the cost of a wish. A currency event passes the
 * index filter in HandleCurrencyChanged and marks the badge dirty, and IsHit then compares the
 * model's current amount with the setting's cost. Both go through PointCurrencyIndex, which
 * resolves the index lazily.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_MagicTowerWish.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/magictower/MagicTowerWishRoller.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_MagicTowerWish);

// _setting refers to the default setting, which is initialised first because it is declared first
// in the class; swapping the declarations would break this.
RedDotData_MagicTowerWish::RedDotData_MagicTowerWish()
    : _defaultSetting(Engine::New<MagicTowerSetting>())
    , _setting(_defaultSetting)
{
}

void RedDotData_MagicTowerWish::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _currencyModel = data->UserCurrencyModel();
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_MagicTowerWish::HandleCurrencyChanged);
}

void RedDotData_MagicTowerWish::UnsubscribeEvents()
{
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_MagicTowerWish::HandleCurrencyChanged);
    _currencyModel = {};
}

int RedDotData_MagicTowerWish::PointCurrencyIndex()
{
    // Resolved again while the tables are not there yet.
    if (_pointCurrencyIndex == 0)
        _pointCurrencyIndex = CurrencyIndexOf(ECurrencyType::MagePoint);
    return _pointCurrencyIndex;
}

bool RedDotData_MagicTowerWish::IsHit()
{
    const int index = PointCurrencyIndex();
    // Index 0 means the currency is not resolved yet and keeps the badge unlit. The cost is
    // inclusive: at a cost of 100, 100 points light it and 99 do not.
    return _setting && _currencyModel && index != 0 && _currencyModel->GetCurrencyAmount(index) >= _setting->WishCost();
}

void RedDotData_MagicTowerWish::HandleCurrencyChanged(const int& index, const int64_t&)
{
    if (index == PointCurrencyIndex())
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
