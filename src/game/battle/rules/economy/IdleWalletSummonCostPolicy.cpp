/*
 * Charges one type of idle summon to the wallet and reports when its price or affordability may
 * have changed. The price comes from the formula and the season's summon count, and a successful
 * TryPay raises that count, so the next price is worked out from the new one. Wallet and count
 * events are filtered down to this policy's own currency and type before the listeners are raised.
 */
#include "game/battle/rules/economy/IdleWalletSummonCostPolicy.h"

#include "engine/reflect/Reflect.h"
#include "game/idle/IdleWallet.h"
#include "game/player/idle/UserIdleSeasonModel.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

namespace {

int CurrencyOf(EIdleSummonType summonType)
{
    if (summonType == EIdleSummonType::Normal)
        return IdleWallet::COIN_IDX;
    if (summonType == EIdleSummonType::Special)
        return IdleWallet::GEM_IDX;
    throw std::out_of_range("지원하지 않는 방치형 소환 종류");
}

} // namespace

// CurrencyOf runs in the initializer list, so an unsupported type throws before a policy exists
// and GetCurrentCost only ever asks the formula for Normal or Special.
IdleWalletSummonCostPolicy::IdleWalletSummonCostPolicy(EIdleSummonType summonType, const IdleInGameInfoData& settings,
    Engine::Ref<IIdleWallet> wallet, Engine::Ref<UserIdleSeasonModel> seasonModel)
    : _summonType(summonType)
    , _currencyIdx(CurrencyOf(summonType))
    , _formula(settings)
    , _wallet(std::move(wallet))
    , _seasonModel(std::move(seasonModel))
{
}

// Reached through the callback handed to _listeners, which passes whether to attach or detach.
// Wallet and season model are checked separately, so one works without the other.
void IdleWalletSummonCostPolicy::Subscribe(bool subscribe)
{
    if (_wallet) {
        if (subscribe)
            _wallet->OnChanged().Subscribe(this, &IdleWalletSummonCostPolicy::HandleWalletChanged);
        else
            UnsubscribeWalletChanges(_wallet, this, &IdleWalletSummonCostPolicy::HandleWalletChanged);
    }
    if (_seasonModel) {
        if (subscribe)
            _seasonModel->OnSpellSummonCountChanged.Subscribe(
                this, &IdleWalletSummonCostPolicy::HandleSummonCountChanged);
        else
            _seasonModel->OnSpellSummonCountChanged.Unsubscribe(
                this, &IdleWalletSummonCostPolicy::HandleSummonCountChanged);
    }
}

void IdleWalletSummonCostPolicy::HandleWalletChanged(const int& currencyIdx, const int64_t&)
{
    if (currencyIdx == _currencyIdx)
        _listeners.Raise();
}

void IdleWalletSummonCostPolicy::HandleSummonCountChanged(const EIdleSummonType& summonType, const int&)
{
    if (summonType == _summonType)
        _listeners.Raise();
}

int IdleWalletSummonCostPolicy::GetCurrentCost() const
{
    return _formula.GetCost(_summonType, _seasonModel->GetSpellSummonCount(_summonType));
}

bool IdleWalletSummonCostPolicy::CanAfford(int cost) const
{
    return _wallet->CanSpend(_currencyIdx, cost);
}

bool IdleWalletSummonCostPolicy::TryPay(int cost, bool isLocalPlayer, Callback<void()>, int& requestId)
{
    if (!isLocalPlayer)
        throw std::logic_error("[Idle] 본인 외 슬롯 소환은 방치형에서 지원하지 않음");
    // Payment is settled on the spot, so there is no reservation to name and the rejection
    // callback is left unused.
    requestId = 0;
    // Read before the count goes up: the spend reason for a summon made after 7 others ends in _7.
    const int countBefore = _seasonModel->GetSpellSummonCount(_summonType);
    const std::string reason
        = fmt::format("IdleSpellSummon_{0}_{1}", Engine::EnumName(_summonType).value_or("None"), countBefore);
    if (!_wallet->TrySpend(_currencyIdx, cost, reason))
        return false;
    // Counted only once the wallet has paid, so a refused spend leaves both the count and the
    // price as they were.
    _seasonModel->AddSpellSummonCount(_summonType);
    return true;
}

} // namespace Morvane::Template
