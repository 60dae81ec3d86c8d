#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class NetworkLifecycleEventChannel;
class PhotonMatchingService;
class SpecData_EnergyDef;
class UI_PhotonCreateRoomPopupView;
class UserDataManager;

/// The host's waiting room of a friend match: the invite code to pass on, the joined state when the friend arrives,
/// and the game's start a moment later. Closing it before then abandons the room.
class UI_PhotonCreateRoomPopupController final : public PopupBase {
    FIELDS(UI_PhotonCreateRoomPopupController, _view, _gameStartDelay)

public:
    Engine::Event<> OnGameStartReady;

    void Setup() override;
    void HandleFriendRoomCreated(const std::string& code);
    void HandleFriendRoomRecovering();
    void HandleCopyCode();
    void HandleMatchingSuccess();
    void HandleMatchCompleteStarted() { }
    /// The room could not be made (the network went, the relay refused it) or its connection was lost: the waiting
    /// room closes and says so, rather than stay on its opening text.
    void HandleRoomLost(const std::string& reason);
    /// The device went offline while the room waits for the friend: the room is lost.
    void HandleReachabilityLost();

    const std::string& RoomCode() const noexcept { return _roomCode; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> StartGameAfterDelayAsync();
    Engine::Task<> CloseIfRoomFailedBeforeOpenAsync();

    Engine::Ref<UI_PhotonCreateRoomPopupView> _view;
    float _gameStartDelay = 1.5f; // seconds, game time
    Engine::Ref<PhotonMatchingService> _matchingService;
    Engine::Ref<NetworkLifecycleEventChannel> _lifecycleChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_EnergyDef> _specEnergy;
    std::string _roomCode;
    bool _isStartingGame = false;
};

} // namespace Morvane::Template
