/*
 * Charges hero skill costs to the idle wallet at once, even when the skill itself goes through a
 * simulation command. For such a command it also reserves an amount of 0 with the spend service,
 * which yields a request id and a path for a rejection to come back on. A rejection then puts the
 * amount back into the wallet. Wallet changes are passed on as balance changes from construction
 * until Dispose.
 */
#include "game/battle/rules/economy/IdleHeroSkillCostService.h"

#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/resource/ITextureService.h"
#include "game/idle/IdleWallet.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"

#include <functional>
#include <stdexcept>

namespace Morvane::Template {

IdleHeroSkillCostService::IdleHeroSkillCostService(Engine::Ref<IIdleWallet> wallet,
    Engine::Ref<ResourceSpendService> resourceSpendService, Engine::Ref<ToastEventChannel> toastEventChannel,
    Engine::Ref<ITextureService> textureService, std::shared_ptr<SpecData_CurrencyDef> specCurrency)
    : _wallet(std::move(wallet))
    , _resourceSpendService(std::move(resourceSpendService))
    , _toastEventChannel(std::move(toastEventChannel))
    , _textureService(std::move(textureService))
    , _specCurrency(std::move(specCurrency))
{
    if (_wallet) {
        _wallet->OnChanged().Subscribe(this, &IdleHeroSkillCostService::HandleWalletChanged);
        _subscribed = true;
    }
}

IdleHeroSkillCostService::~IdleHeroSkillCostService()
{
    Dispose();
}

void IdleHeroSkillCostService::Dispose()
{
    if (!_subscribed)
        return;
    // Cleared before unsubscribing, so that an explicit Dispose followed by the destructor removes
    // the subscription only once.
    _subscribed = false;
    if (_wallet)
        UnsubscribeWalletChanges(_wallet, this, &IdleHeroSkillCostService::HandleWalletChanged);
}

int IdleHeroSkillCostService::ToCurrencyIdx(EResourceKind kind)
{
    switch (kind) {
    case EResourceKind::Coin:
        return IdleWallet::COIN_IDX;
    case EResourceKind::MagicStone:
        return IdleWallet::GEM_IDX;
    }
    // Reached only by a value outside the enum, such as one cast from a bad byte.
    throw std::out_of_range("[Idle] 영웅 스킬 비용으로 지원하지 않는 재화");
}

void IdleHeroSkillCostService::HandleWalletChanged(const int& currencyIdx, const int64_t&)
{
    // Changes to other wallet currencies cannot affect a skill cost, so they raise nothing.
    if (currencyIdx == IdleWallet::COIN_IDX || currencyIdx == IdleWallet::GEM_IDX)
        _onBalanceChanged.Raise();
}

bool IdleHeroSkillCostService::CanAfford(EResourceKind kind, int64_t amount) const
{
    return _wallet->CanSpend(ToCurrencyIdx(kind), amount);
}

std::shared_ptr<const Engine::SpriteFrame> IdleHeroSkillCostService::GetCostIcon(EResourceKind kind) const
{
    const auto row = _specCurrency ? _specCurrency->GetCurrencyData(ToCurrencyIdx(kind)) : SpecRow<CurrencyDefData> {};
    return row && _textureService ? _textureService->Get(row->IconSpriteKey) : nullptr;
}

void IdleHeroSkillCostService::ShowNotEnoughToast() const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, NOT_ENOUGH_TOAST_KEY, {});
}

bool IdleHeroSkillCostService::TrySpend(EResourceKind kind, int64_t amount, Callback<void()>)
{
    // A free cost succeeds without touching the wallet or showing a toast. The callback is unused
    // because the wallet answers on the spot.
    if (amount <= 0)
        return true;
    if (_wallet->TrySpend(ToCurrencyIdx(kind), amount, SPEND_REASON))
        return true;
    ShowNotEnoughToast();
    return false;
}

HeroSkillPayment IdleHeroSkillCostService::TryPayForCommand(
    EResourceKind kind, int64_t amount, Callback<void()> onRejected)
{
    HeroSkillPayment payment;
    payment.Paid = TrySpend(kind, amount, {});
    // SimCost stays 0 because the wallet has already paid. An unpaid cost, or a missing spend
    // service, also leaves RequestId at 0.
    if (!payment.Paid || !_resourceSpendService)
        return payment;
    const int currencyIdx = ToCurrencyIdx(kind);
    const Engine::Ref<IIdleWallet> wallet = _wallet;
    // The refund outlives this service only as long as the spend service keeps the reservation, one battle.
    const auto refund = [wallet, currencyIdx, amount, onRejected = std::move(onRejected)] {
        // The guard mirrors TrySpend, which takes nothing for 0 or less. For a cost of 300, the
        // wallet loses 300 now and regains 300 here, before the caller's own undo runs.
        if (wallet && amount > 0)
            wallet->Add(currencyIdx, amount, REFUND_REASON);
        onRejected();
    };
    // Reserving 0 keeps the battle's own coins and stones out of the payment; passing the amount
    // would charge the skill a second time.
    payment.RequestId = _resourceSpendService->Reserve(
        kind, 0, Callback<void()>(this, std::function<void()>(refund)));
    return payment;
}

} // namespace Morvane::Template
