/*
 * Links cleared waves and card offers to the card select popup. Wave clears go to the card
 * service, which decides whether an offer is due; TryOpen then asks the popup channel for the
 * popup if one is pending. The opened popup is kept so that its closing leads back to TryOpen,
 * which lets queued offers appear one after another.
 */
#include "game/idle/cards/IdleCardManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/cards/IIdleCardService.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

REGISTER_COMPONENT(IdleCardManager);

void IdleCardManager::OnCreate()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _cardService = locator.Get<IIdleCardService>();
    _userDataManager = locator.Get<UserDataManager>();
    // RegisterEvent skips channels that are null, so they have to be fetched before it runs.
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
    }
}

void IdleCardManager::OnEnable()
{
    RegisterEvent();
}

void IdleCardManager::OnDisable()
{
    UnRegisterEvent();
}

void IdleCardManager::OnDestroy()
{
    // Has no effect if OnDisable already unregistered; the popup subscription is separate and is
    // released below.
    UnRegisterEvent();
    if (_openPopup)
        _openPopup->OnClosePopup.Unsubscribe(this, &IdleCardManager::HandlePopupClosed);
    _openPopup.Reset();
}

void IdleCardManager::RegisterEvent()
{
    // Guards against a second subscription, which could handle each event twice.
    if (_isRegistered)
        return;
    _isRegistered = true;
    if (_waveEventChannel)
        _waveEventChannel->OnIdleWaveCleared.Subscribe(this, &IdleCardManager::HandleIdleWaveCleared);
    if (_cardService)
        _cardService->OnPendingChanged().Subscribe(this, &IdleCardManager::HandlePendingChanged);
}

void IdleCardManager::UnRegisterEvent()
{
    if (!_isRegistered)
        return;
    _isRegistered = false;
    if (_waveEventChannel)
        _waveEventChannel->OnIdleWaveCleared.Unsubscribe(this, &IdleCardManager::HandleIdleWaveCleared);
    if (_cardService)
        _cardService->OnPendingChanged().Unsubscribe(this, &IdleCardManager::HandlePendingChanged);
}

void IdleCardManager::OnStart()
{
    if (!_cardService)
        return;
    // The patrol's best wave is the next wave to play: the one below it is the highest cleared.
    if (_userDataManager)
        _cardService->EvaluatePending(_userDataManager->UserIdleSeasonModel()->GetPatrolBestWave() - 1);
    // Needed even after EvaluatePending, which raises no event for an offer that was already
    // pending from an earlier visit.
    TryOpen();
}

void IdleCardManager::HandleIdleWaveCleared(const int32_t& wave, const bool&)
{
    if (!_cardService)
        return;
    _cardService->EvaluatePending(wave);
    TryOpen();
}

void IdleCardManager::HandlePendingChanged()
{
    TryOpen();
}

// Lets go of the closed popup first, then asks for another if an offer is still waiting.
void IdleCardManager::HandlePopupClosed()
{
    _openPopup.Reset();
    TryOpen();
}

void IdleCardManager::TryOpen()
{
    if (!_cardService || !_popupEventChannel || !_cardService->HasPending())
        return;
    // The wave handler and the pending event can both get here for one offer; an active popup
    // stops a further request.
    if (_popupEventChannel->IsPopupActive(EPopupType::Popup_IdleCardSelect))
        return;
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_IdleCardSelect,
        Callback<void(Engine::Ref<PopupBase>)>(this, &IdleCardManager::HandlePopupOpened));
}

void IdleCardManager::HandlePopupOpened(Engine::Ref<PopupBase> popup)
{
    if (!popup)
        return;
    // Only the newest popup may report its closing, so the previous one is unsubscribed before it
    // is replaced.
    if (_openPopup)
        _openPopup->OnClosePopup.Unsubscribe(this, &IdleCardManager::HandlePopupClosed);
    _openPopup = popup;
    popup->OnClosePopup.Subscribe(this, &IdleCardManager::HandlePopupClosed);
}

} // namespace Morvane::Template
