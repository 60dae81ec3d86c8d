#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class IMembershipService;
class PopupBase;
class PopupEventChannel;
class TimeEventChannel;
class UI_LobbySpeedTicketButtonView;
class UserContentUnlockModel;
class UserInfoModel;

/// Offers today's speed ticket for one rewarded ad and shows whether it is ready. Hidden for a VVIP member, once
/// the ticket is used, and for a player with too few stage tries. Redrawn every second of the server clock, which
/// also runs the daily reset, but the scene changes only when the drawn state does.
class UI_LobbySpeedTicketButtonController final : public Engine::Component {
public:
    FIELDS(UI_LobbySpeedTicketButtonController, _view)

    static constexpr const char* AdPage = "SpeedTicket";
    static constexpr const char* ConfirmDescKey = "speedticket_ad_confirm_desc";
    /// The panel needs more stage tries than this.
    static constexpr int StageTryThreshold = 2;

    void UpdateTicketUI();
    void HandleAdsButtonClick();
    void HandleAdConfirm();
    void HandleAdsWatchComplete();
    void HandleSecondChanged(const Engine::DateTime& now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FetchDependencies();
    void HandleSpeedTicketStateChanged() { UpdateTicketUI(); }
    void HandleAlertOpened(Engine::Ref<PopupBase> popup);
    void HandleAdsWatchFailed() { }
    bool IsVvipActive() const;

    Engine::Ref<UI_LobbySpeedTicketButtonView> _view;
    Engine::Ref<UserInfoModel> _userInfoModel;
    Engine::Ref<UserContentUnlockModel> _contentUnlockModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<IMembershipService> _membershipService;
    bool _isInitialized = false;
    bool _cachedPanelVisible = false;
    bool _cachedAdWatched = false;
    bool _isUICached = false;
};

} // namespace Morvane::Template
