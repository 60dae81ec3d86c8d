/*
 * Drives the slots of an upgrade menu, which show an upgrade's level, cost, currency icon and
 * whether it can be paid for. A click only asks the upgrade service to try the upgrade; the slot
 * is redrawn by the service's level event, and a wallet event redraws all slots because one
 * balance can decide several costs. Failed purchases end in a toast. Subscriptions last from
 * enable to disable, and enabling redraws all slots to catch up on what happened in between.
 */
#include "game/ui/idle/UI_IdleMenuUpgradeController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/idle/IIdleInGameUpgradeService.h"
#include "game/idle/IIdleWallet.h"
#include "game/idle/IdleWallet.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/battle/UI_MenuUpgradeSlotView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_IdleMenuUpgradeController);

void UI_IdleMenuUpgradeController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _upgradeService = services.Get<IIdleInGameUpgradeService>();
    _wallet = services.Get<IIdleWallet>();
    _textureService = services.Get<ITextureService>();
    if (const auto tables = services.Get<ISpecDataService>())
        _specCurrencyDef = tables->GetSpecData<SpecData_CurrencyDef>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_IdleMenuUpgradeController::OnEnable()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Subscribe(this, &UI_IdleMenuUpgradeController::HandleSlotClicked);
    if (_upgradeService)
        _upgradeService->OnLevelChanged().Subscribe(this, &UI_IdleMenuUpgradeController::HandleLevelChanged);
    if (_wallet)
        _wallet->OnChanged().Subscribe(this, &UI_IdleMenuUpgradeController::HandleCurrencyChanged);
    UpdateAllSlots();
}

void UI_IdleMenuUpgradeController::OnDisable()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Unsubscribe(this, &UI_IdleMenuUpgradeController::HandleSlotClicked);
    if (_upgradeService)
        _upgradeService->OnLevelChanged().Unsubscribe(this, &UI_IdleMenuUpgradeController::HandleLevelChanged);
    if (_wallet)
        UnsubscribeWalletChanges(_wallet, this, &UI_IdleMenuUpgradeController::HandleCurrencyChanged);
}

void UI_IdleMenuUpgradeController::UpdateAllSlots()
{
    for (const auto& slot : _slots)
        UpdateSlot(slot);
}

void UI_IdleMenuUpgradeController::UpdateSlot(const Engine::Ref<UI_MenuUpgradeSlotView>& slot)
{
    if (!slot || !_upgradeService)
        return;
    const EInGameUpgradeType type = slot->UpgradeType();
    const bool isMax = _upgradeService->IsMax(type);
    const SpecRow<IdleInGameUpgradeData> row = _upgradeService->GetCostData(type);
    // Without the currency table this row stays empty, which gives a null icon below while level
    // and cost are still passed on.
    const auto currency
        = _specCurrencyDef ? _specCurrencyDef->GetCurrencyData(row->RewardIdx) : SpecRow<CurrencyDefData>();
    slot->UpdateSlot(_upgradeService->GetLevel(type), row->Cost,
        currency && _textureService ? _textureService->Get(currency->IconSpriteKey) : nullptr, isMax);
    // At the maximum level there is nothing left to buy, so the wallet is not asked and the cost
    // colour is not set.
    if (!isMax && _wallet)
        slot->SetCostColor(_wallet->CanSpend(row->RewardIdx, row->Cost));
}

Engine::Ref<UI_MenuUpgradeSlotView> UI_IdleMenuUpgradeController::GetSlot(EInGameUpgradeType type) const
{
    return UI_MenuUpgradeSlotView::FindSlot(_slots, type);
}

void UI_IdleMenuUpgradeController::HandleSlotClicked(const EInGameUpgradeType& type)
{
    if (!_upgradeService)
        return;
    const EIdleUpgradeResult result = _upgradeService->TryUpgrade(type);
    // Success needs no message. Among the failures MaxLevel has its own text and any other result
    // is reported as too little currency, so a new kind of failure would show that toast until it
    // gets a case here.
    if (result == EIdleUpgradeResult::Success || !_toastEventChannel)
        return;
    _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch,
        result == EIdleUpgradeResult::MaxLevel ? "toast_upgrade_max" : "toast_not_enough_currency", {});
}

// A type without a slot in this menu is ignored. The slot is updated first, so that the level rise
// is shown on a slot that already has the new level.
void UI_IdleMenuUpgradeController::HandleLevelChanged(const EInGameUpgradeType& type, const int&)
{
    const auto slot = GetSlot(type);
    if (!slot)
        return;
    UpdateSlot(slot);
    UI_MenuUpgradeSlotView::ShowLevelRise(slot, type);
}

void UI_IdleMenuUpgradeController::HandleCurrencyChanged(const int& currencyIdx, const int64_t&)
{
    // Both ends are included, so the check relies on the currencies used for costs lying between
    // POINT_IDX and GEM_IDX.
    if (currencyIdx >= IdleWallet::POINT_IDX && currencyIdx <= IdleWallet::GEM_IDX)
        UpdateAllSlots();
}

} // namespace Morvane::Template
