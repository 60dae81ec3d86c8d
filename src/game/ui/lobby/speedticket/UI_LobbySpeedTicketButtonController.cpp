/*
 * Drives the lobby's speed-ticket offer, from the decision to show it up to the rewarded ad. A tap
 * opens a confirmation popup, confirming starts the ad, and the ad's completion writes the watched
 * flag to the user info model. The ad callback does not redraw anything itself: the model's state
 * event and the one-second tick both lead to UpdateTicketUI. That method compares the wanted state
 * with a cached one before it touches the view.
 */
#include "game/ui/lobby/speedticket/UI_LobbySpeedTicketButtonController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/services/IMembershipService.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/ui/lobby/speedticket/UI_LobbySpeedTicketButtonView.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/popup/UI_CommonAlert02PopupController.h"

#include <fmt/format.h>
#include <typeinfo>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbySpeedTicketButtonController);

// Does its lookups once, however often the component is enabled. The flag is set before the
// lookups, so whatever came back empty the first time stays empty, and the null checks in the
// other methods rely on that being allowed.
void UI_LobbySpeedTicketButtonController::FetchDependencies()
{
    if (_isInitialized)
        return;
    _isInitialized = true;
    auto& services = GlobalServiceLocator::Instance();
    if (const auto data = services.Get<UserDataManager>()) {
        _userInfoModel = data->UserInfoModel();
        _contentUnlockModel = data->UserContentUnlockModel();
    }
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    _membershipService = services.Get<IMembershipService>();
}

void UI_LobbySpeedTicketButtonController::OnEnable()
{
    FetchDependencies();
    if (_view && _view->AdsButton())
        _view->AdsButton()->OnClick.Subscribe(this, &UI_LobbySpeedTicketButtonController::HandleAdsButtonClick);
    if (_userInfoModel)
        _userInfoModel->OnSpeedTicketStateChanged.Subscribe(
            this, &UI_LobbySpeedTicketButtonController::HandleSpeedTicketStateChanged);
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Subscribe(this, &UI_LobbySpeedTicketButtonController::HandleSecondChanged);
        // The reset comes before the first draw, so a lobby opened after the day has changed
        // starts from the reset state instead of showing the old one until the next tick.
        if (_userInfoModel)
            _userInfoModel->PerformDailyResetIfNeeded(_timeEventChannel->GetNow());
    }
    UpdateTicketUI();
}

// Mirrors the subscriptions of OnEnable one by one. The references themselves are kept, so
// enabling again subscribes without new lookups.
void UI_LobbySpeedTicketButtonController::OnDisable()
{
    if (_view && _view->AdsButton())
        _view->AdsButton()->OnClick.Unsubscribe(this, &UI_LobbySpeedTicketButtonController::HandleAdsButtonClick);
    if (_userInfoModel)
        _userInfoModel->OnSpeedTicketStateChanged.Unsubscribe(
            this, &UI_LobbySpeedTicketButtonController::HandleSpeedTicketStateChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &UI_LobbySpeedTicketButtonController::HandleSecondChanged);
}

// Without a membership service the player counts as not being a VVIP, so the offer is not hidden
// on that ground.
bool UI_LobbySpeedTicketButtonController::IsVvipActive() const
{
    return _membershipService && _membershipService->IsVvipActive();
}

void UI_LobbySpeedTicketButtonController::UpdateTicketUI()
{
    if (!_view || !_userInfoModel)
        return;
    // The comparison is strict: with a threshold of 2, a player with 2 stage tries sees no panel
    // and one with 3 does. A missing unlock model hides the panel too.
    const bool visible = !_userInfoModel->IsSpeedTicketUsed() && !IsVvipActive() && _contentUnlockModel
        && _contentUnlockModel->StageTryCount() > StageTryThreshold;
    const bool watched = _userInfoModel->IsSpeedTicketAdWatched();
    // _isUICached forces the first draw. Without it, a first state of hidden and unwatched would
    // equal the cache's initial false values and the view would keep whatever the scene was saved
    // with.
    if (_isUICached && _cachedPanelVisible == visible && _cachedAdWatched == watched)
        return;
    _isUICached = true;
    _cachedPanelVisible = visible;
    _cachedAdWatched = watched;
    _view->SetPanelActive(visible);
    _view->SetWatchState(watched);
}

void UI_LobbySpeedTicketButtonController::HandleSecondChanged(const Engine::DateTime& now)
{
    // Resetting first lets the redraw below use the new day's state in the same tick.
    if (_userInfoModel)
        _userInfoModel->PerformDailyResetIfNeeded(now);
    UpdateTicketUI();
}

void UI_LobbySpeedTicketButtonController::HandleAdsButtonClick()
{
    if (!_userInfoModel || _userInfoModel->IsSpeedTicketAdWatched() || !_popupEventChannel)
        return;
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_CommonAlert02,
        Callback<void(Engine::Ref<PopupBase>)>(this, &UI_LobbySpeedTicketButtonController::HandleAlertOpened));
}

void UI_LobbySpeedTicketButtonController::HandleAlertOpened(Engine::Ref<PopupBase> popup)
{
    // The popup arrives as its base type, and the cast gives null both for another popup type and
    // for no popup at all. The log message below tells the two cases apart.
    auto* alert = dynamic_cast<UI_CommonAlert02PopupController*>(popup.TryGet());
    if (!alert) {
        const PopupBase* opened = popup.TryGet();
        RLog::LogError(fmt::format("Popup_CommonAlert02 opened as {} instead of UI_CommonAlert02PopupController",
                           opened ? Engine::Detail::TypeName(typeid(*opened)) : std::string("nothing")),
            "SpeedTicket");
        return;
    }
    alert->Show(ConfirmDescKey, {}, Callback<void()>(this, &UI_LobbySpeedTicketButtonController::HandleAdConfirm));
}

// Without an ads manager the confirmation ends here and the ticket stays unwatched.
void UI_LobbySpeedTicketButtonController::HandleAdConfirm()
{
    if (const Engine::Ref<AppLovinManager> ads = AppLovinManager::Instance())
        ads->ShowRewardedAd(AdPage, { this, &UI_LobbySpeedTicketButtonController::HandleAdsWatchComplete },
            { this, &UI_LobbySpeedTicketButtonController::HandleAdsWatchFailed });
}

// The flag is set only on completion. The failure handler is empty, so after a failed ad the
// ticket is still unwatched and HandleAdsButtonClick accepts another tap.
void UI_LobbySpeedTicketButtonController::HandleAdsWatchComplete()
{
    if (_userInfoModel)
        _userInfoModel->SetSpeedTicketAdWatched(true);
}

} // namespace Morvane::Template
