/*
 * Mediates between the view and IEnergyMultiplierService: taps go down to the service, and its
 * change event comes back to redraw the whole widget. Initialize has to run before anything is
 * shown, because it fetches the service from the scene locator and draws the first state. After
 * that the click handlers change the service without touching the view, and
 * HandleMultiplierChanged calls UpdateView when the service reports a change. While IsLocked
 * holds, a tap on either step button leads to the product popup instead of the service.
 */
#include "game/ui/lobby/main/UI_LobbyEnergyMultiplierController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/ui/lobby/main/UI_LobbyEnergyMultiplierView.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyEnergyMultiplierController);

void UI_LobbyEnergyMultiplierController::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
}

void UI_LobbyEnergyMultiplierController::OnEnable()
{
    if (_view) {
        _view->OnDecreaseClick.Subscribe(this, &UI_LobbyEnergyMultiplierController::HandleDecreaseClick);
        _view->OnIncreaseClick.Subscribe(this, &UI_LobbyEnergyMultiplierController::HandleIncreaseClick);
        _view->OnAdClick.Subscribe(this, &UI_LobbyEnergyMultiplierController::HandleAdClick);
        // HandleLockClick opens the product popup directly, without asking IsLocked first.
        _view->OnLockClick.Subscribe(this, &UI_LobbyEnergyMultiplierController::HandleLockClick);
    }
    // The service is null until Initialize has found it, so Initialize makes the first
    // subscription and this one restores it when the component is enabled again.
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Subscribe(
            this, &UI_LobbyEnergyMultiplierController::HandleMultiplierChanged);
}

void UI_LobbyEnergyMultiplierController::OnDisable()
{
    if (_view) {
        _view->OnDecreaseClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierController::HandleDecreaseClick);
        _view->OnIncreaseClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierController::HandleIncreaseClick);
        _view->OnAdClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierController::HandleAdClick);
        _view->OnLockClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierController::HandleLockClick);
    }
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Unsubscribe(
            this, &UI_LobbyEnergyMultiplierController::HandleMultiplierChanged);
}

void UI_LobbyEnergyMultiplierController::Initialize()
{
    // Detach from the current service before the reference may be replaced; otherwise a repeated
    // call would leave the handler on the old service or attach it twice.
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Unsubscribe(
            this, &UI_LobbyEnergyMultiplierController::HandleMultiplierChanged);
    // Without a locator the earlier reference is kept, and the subscription dropped above is made
    // again below.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        _energyMultiplierService = locator->Get<IEnergyMultiplierService>();
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Subscribe(
            this, &UI_LobbyEnergyMultiplierController::HandleMultiplierChanged);
    UpdateView();
}

// Locked means not unlocked and with no multiplier above 1 to choose. A maximum of 1 locks the
// widget, while a maximum of 2 leaves it usable even before the unlock. With no service the answer
// is false, so callers still need their own null check.
bool UI_LobbyEnergyMultiplierController::IsLocked() const
{
    return _energyMultiplierService && !_energyMultiplierService->IsUnlocked()
        && _energyMultiplierService->MaxMultiplier() < 2;
}

void UI_LobbyEnergyMultiplierController::UpdateView()
{
    if (!_view || !_energyMultiplierService)
        return;
    const IEnergyMultiplierService& service = *_energyMultiplierService;
    _view->UpdateMultiplier(service.Multiplier());
    _view->UpdateButtonInteractable(service.CanDecrease(), service.CanIncrease());
    // IsUnlocked decides whether the counter is visible at all; the two numbers only fill its
    // text.
    _view->UpdateRemainCount(service.IsUnlocked(), service.RemainingDailyUses(), service.DailyUseLimit());
    _view->SetAdButtonActive(service.CanUnlockByAd());
    _view->SetLockActive(IsLocked());
}

// True means the tap has been used up and the caller must stop, even if there was no popup channel
// to receive the request.
bool UI_LobbyEnergyMultiplierController::TryOpenProductPopupIfLocked()
{
    if (!IsLocked())
        return false;
    OpenProductPopup();
    return true;
}

void UI_LobbyEnergyMultiplierController::OpenProductPopup()
{
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_EnergyMultiplyPackage);
}

void UI_LobbyEnergyMultiplierController::HandleDecreaseClick()
{
    // The null check is needed after the lock check because a missing service counts as not
    // locked.
    if (TryOpenProductPopupIfLocked() || !_energyMultiplierService)
        return;
    _energyMultiplierService->Decrease();
}

void UI_LobbyEnergyMultiplierController::HandleIncreaseClick()
{
    if (TryOpenProductPopupIfLocked() || !_energyMultiplierService)
        return;
    _energyMultiplierService->Increase();
}

void UI_LobbyEnergyMultiplierController::HandleAdClick()
{
    // The condition is asked again at the tap, since the button shows only what held at the last
    // UpdateView.
    if (!_energyMultiplierService || !_energyMultiplierService->CanUnlockByAd())
        return;
    // The reward is granted only in HandleAdWatchComplete, so starting an ad changes nothing in
    // the service.
    if (const Engine::Ref<AppLovinManager> ads = AppLovinManager::Instance())
        ads->ShowRewardedAd(AD_PAGE, { this, &UI_LobbyEnergyMultiplierController::HandleAdWatchComplete }, {});
}

void UI_LobbyEnergyMultiplierController::HandleAdWatchComplete()
{
    if (_energyMultiplierService)
        _energyMultiplierService->MarkAdWatched();
}

void UI_LobbyEnergyMultiplierController::HandleMultiplierChanged(const int&)
{
    UpdateView();
}

} // namespace Morvane::Template
