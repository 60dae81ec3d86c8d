/*
 * The pass keeps no running counter. The score is the point balance above a stored baseline, and
 * premium is the purchase count above another, so a new period begins by moving both baselines up
 * to the current values. Expiry is tested on each second tick and again before points are added.
 * Initialize looks up the currency and product numbers that the handlers and queries depend on, so
 * it has to run first.
 */
#include "game/services/passes/MagicPassService.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

namespace Morvane::Template {

MagicPassService::MagicPassService(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager)
    : _userDataManager(std::move(userDataManager))
    , _specDataManager(std::move(specDataManager))
    , _timeEventChannel(EventHub::Instance()->GetEvent<TimeEventChannel>())
{
}

// May run again: the earlier subscriptions are dropped first, so no handler is registered twice.
void MagicPassService::Initialize()
{
    if (const auto currencies = _specDataManager->GetSpecData<SpecData_CurrencyDef>())
        _pointCurrencyIdx = currencies->ConvertType(ECurrencyType::MagicPassPoint);
    const auto products = _specDataManager->GetSpecData<SpecData_ProductIAP>();
    const SpecRow<ProductIAPData> product
        = products ? products->GetByProductId(PRODUCT_ID) : SpecRow<ProductIAPData> {};
    // -1 marks a product absent from the table; PremiumPurchaseCount then answers 0.
    _productIdx = product ? product->ProductIdx : -1;
    if (_isInitialized)
        Dispose();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &MagicPassService::HandleSecondChanged);
    _userDataManager->UserCurrencyModel()->OnAddCurrency.Subscribe(this, &MagicPassService::HandleAddCurrency);
    _isInitialized = true;
}

void MagicPassService::Dispose()
{
    if (!_isInitialized)
        return;
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &MagicPassService::HandleSecondChanged);
    if (_userDataManager)
        _userDataManager->UserCurrencyModel()->OnAddCurrency.Unsubscribe(this, &MagicPassService::HandleAddCurrency);
    _isInitialized = false;
}

int64_t MagicPassService::Balance() const
{
    return _userDataManager->UserCurrencyModel()->GetCurrencyAmount(_pointCurrencyIdx);
}

int MagicPassService::PremiumPurchaseCount() const
{
    // An unknown product has never been bought; asking the model for it would add an entry.
    return _productIdx < 0 ? 0 : _userDataManager->UserIapPurchaseModel()->GetPurchaseCount(_productIdx);
}

int64_t MagicPassService::GetCurrentScore() const
{
    // With a baseline of 1000 and a balance of 1250 the score is 250.
    return Balance() - _userDataManager->UserMagicPassModel()->ScoreBaseline();
}

bool MagicPassService::IsPremiumActive() const
{
    // Strictly greater, so purchases from earlier periods don't count: with a baseline of 2, a
    // count of 2 is inactive and the third purchase activates premium.
    return PremiumPurchaseCount() > _userDataManager->UserMagicPassModel()->PremiumCountBaseline();
}

void MagicPassService::StartPeriodIfNeeded()
{
    const Engine::Ref<UserMagicPassModel> pass = _userDataManager->UserMagicPassModel();
    // Sets only the end date; the baselines stay as the model holds them.
    if (!pass->HasEndDate())
        pass->SetEndDate(_timeEventChannel->GetNow().AddDays(PERIOD_DAYS));
}

void MagicPassService::ResetIfExpired()
{
    TryResetIfExpired(_timeEventChannel->GetNow());
}

void MagicPassService::ResetPass()
{
    ResetPassAt(_timeEventChannel->GetNow());
}

void MagicPassService::TryResetIfExpired(const Engine::DateTime& now)
{
    const Engine::Ref<UserMagicPassModel> pass = _userDataManager->UserMagicPassModel();
    // The end instant itself already counts as expired. A pass without an end date is left alone.
    if (pass->HasEndDate() && now >= pass->EndDate())
        ResetPassAt(now);
}

void MagicPassService::ResetPassAt(const Engine::DateTime& now)
{
    // The new end counts from now, not from the old end: a pass that ran out 10 days ago still
    // gets its full 30 days.
    _userDataManager->UserMagicPassModel()->ResetPass(Balance(), PremiumPurchaseCount(), now.AddDays(PERIOD_DAYS));
}

void MagicPassService::RepairBaselineIfOverBalance()
{
    const Engine::Ref<UserMagicPassModel> pass = _userDataManager->UserMagicPassModel();
    // A balance below the baseline would give a negative score: balance 300 against baseline 500
    // is -200. Handing over 300 as the baseline brings it to 0.
    if (const int64_t balance = Balance(); balance < pass->ScoreBaseline())
        pass->RepairScoreBaseline(balance);
}

void MagicPassService::HandleSecondChanged(const Engine::DateTime& time)
{
    // The rollover goes first, so the repair compares against the new period's baseline.
    TryResetIfExpired(time);
    RepairBaselineIfOverBalance();
}

void MagicPassService::HandleAddCurrency(const int& index, const int64_t& amount)
{
    // Raised before the points land: an expired period rolls over first, so they count for the new one.
    Engine::DateTime now;
    // If 400 points are held at expiry and 50 arrive, the baseline becomes 400 and the new score
    // 50.
    if (index == _pointCurrencyIdx && amount >= 1 && _timeEventChannel && _timeEventChannel->TryGetNow(now))
        TryResetIfExpired(now);
}

} // namespace Morvane::Template
