/*
 * Lights the pass badge when the points and purchases made since the pass's baselines leave a step
 * to claim. SubscribeEvents caches the models and resolves the point currency and product indices,
 * which the handlers use to ignore unrelated changes and IsHit uses to read the amounts. IsHit
 * works only from those cached models, so it stays unlit until a subscription has found all three.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_MagicPass.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_MagicPass.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"
#include "game/ui/toolkit/reddot/conditions/PassRedDotScan.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_MagicPass);

void RedDotData_MagicPass::SubscribeEvents()
{
    // Drops earlier subscriptions first, so subscribing twice does not leave handlers attached to
    // a previous model.
    UnsubscribeEvents();
    if (const auto data = UserData()) {
        _passModel = data->UserMagicPassModel();
        _currencyModel = data->UserCurrencyModel();
        _iapModel = data->UserIapPurchaseModel();
    }
    _pointCurrencyIdx = CurrencyIndexOf(ECurrencyType::MagicPassPoint);
    // Resolved once per subscription, so a different product id takes effect only at the next
    // SubscribeEvents.
    _productIdx = ProductIndexOf(_magicPassProductId);
    if (_passModel)
        _passModel->OnChanged.Subscribe(this, &RedDotData_MagicPass::HandlePassChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_MagicPass::HandleCurrencyChanged);
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Subscribe(this, &RedDotData_MagicPass::HandlePurchaseCountChanged);
}

void RedDotData_MagicPass::UnsubscribeEvents()
{
    if (_passModel)
        _passModel->OnChanged.Unsubscribe(this, &RedDotData_MagicPass::HandlePassChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_MagicPass::HandleCurrencyChanged);
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Unsubscribe(this, &RedDotData_MagicPass::HandlePurchaseCountChanged);
    _passModel = {};
    _currencyModel = {};
    _iapModel = {};
}

bool RedDotData_MagicPass::IsHit()
{
    const auto specs = specManager();
    const auto pass = specs ? specs->GetSpecData<SpecData_MagicPass>() : nullptr;
    if (!_passModel || !_currencyModel || !_iapModel || !pass || pass->datas.empty())
        return false;
    // Points are counted from the baseline: 1200 held with a baseline of 1000 is a progress of
    // 200.
    const int64_t progress = _currencyModel->GetCurrencyAmount(_pointCurrencyIdx) - _passModel->ScoreBaseline();
    // A purchase counts only above the baseline: with a baseline of 2, a count of 3 opens the
    // premium track and 2 does not. A negative product index means no premium.
    const bool premium
        = _productIdx >= 0 && _iapModel->GetPurchaseCount(_productIdx) > _passModel->PremiumCountBaseline();
    return HasClaimablePassStep(pass->datas, progress, premium, *_passModel);
}

void RedDotData_MagicPass::HandleCurrencyChanged(const int& index, const int64_t&)
{
    if (index == _pointCurrencyIdx)
        SetDirtyAndNotify();
}

void RedDotData_MagicPass::HandlePurchaseCountChanged(const int& productIdx)
{
    if (productIdx == _productIdx)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
