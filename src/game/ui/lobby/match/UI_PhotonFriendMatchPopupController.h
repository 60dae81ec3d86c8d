#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class IServerStatusService;
class PhotonMatchingService;
class SpecData_EnergyDef;
class ToastEventChannel;
class UI_PhotonFriendMatchPopupView;
class UserDataManager;

/// The friend match: create a room and become its host, or type a friend's code and join as the guest. The guest's
/// whole join runs here, under the network-waiting popup; the host's waiting room is the create-room popup.
class UI_PhotonFriendMatchPopupController final : public PopupBase {
    FIELDS(UI_PhotonFriendMatchPopupController, _view)

public:
    static constexpr int ENERGY_CURRENCY_ID = 90001;

    Engine::Event<> OnCreateRoomRequest;
    Engine::Event<std::string> OnJoinRoomRequest;

    void Setup() override;
    void HandleCreateRoomClick();
    void HandleJoinRoomClick();

    void HandleMatchingSuccess();
    void HandleFriendRoomJoinFailed(const std::string& reason);
    void HandleMatchCompleteStarted();
    void HandleFriendMatchConnectionLost(const std::string& reason);

    bool IsJoining() const noexcept { return _isJoining; }
    int64_t EntryCost() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> CreateRoomWithSessionCheckAsync();
    bool HasEnoughEnergy() const;
    void ShowToast(const std::string& key) const;
    void SubscribeMatchingEvents();
    void UnsubscribeMatchingEvents();
    void SetMatchingEventsSubscribed(bool subscribe);
    void SetCloseButtonsInteractable(bool interactable);
    /// Ends the join that the popup waits on and stops listening to the matching: false when none was under way.
    bool EndJoining();
    void CloseWaitingPopup();
    static void ClearSessionRemnants();

    Engine::Ref<UI_PhotonFriendMatchPopupView> _view;
    std::shared_ptr<SpecData_EnergyDef> _specEnergy;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IServerStatusService> _serverStatusService;
    Engine::Ref<PhotonMatchingService> _matchingService;
    bool _isJoining = false;
};

} // namespace Morvane::Template
