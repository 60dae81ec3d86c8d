#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/ui/lobby/main/ILobbyStage.h"
#include "game/ui/lobby/main/LobbyDifficultySeedResolver.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class BotMatchingService;
class IEnergyMultiplierService;
class IServerStatusService;
class ISoundService;
class PhotonMatchingService;
class PopupBase;
class PopupEventChannel;
class SceneLoadButton;
class SpecData_CurrencyDef;
class SpecData_EnergyDef;
class StageEventChannel;
class ToastEventChannel;
class UI_LobbyEnergyMultiplierController;
class UI_LobbyPage_MainView;
class UI_MatchingPopupController;
class UserDataManager;

/// The lobby's battle tab: the chosen difficulty, the energy its entry costs and the start button. A start checks
/// the energy, confirms the backend session, finds a partner (a bot at once for a player new to the stage, else a
/// random room on the relay with a bot when that times out), then charges and journals the entry fee and asks for the
/// battle scene.
class UI_LobbyPage_Main final : public UI_LobbyPage_Base, public ILobbyStage {
    FIELDS(UI_LobbyPage_Main, _view, _sceneLoadButton, _energyMultiplierUI, _botMatchingService, _matchingService)

public:
    void Initialize() override;
    void Setup() override { }
    void Refresh(int stage) override;

    void HandleStageStartButton();
    bool CheckEnergy();
    Engine::Task<> StartWithSessionCheckAsync();
    void StartMatching();
    void CloseCurrentRoomIfMaster();
    void UnregisterMatchingEvents();
    void UpdateEnterCurrency();

    void HandleMatchingSuccess();
    void HandleBotMatchingSuccess(const BotProfile& profile, const BotBehaviorProfile& behavior);
    void HandleMatchingFailed(const std::string& reason);
    void HandleMatchingTimeout();
    void HandleMatchCompleteStarted();
    void HandleMatchingCancelled();
    void HandleMatchingPopupOpened(Engine::Ref<PopupBase> popup);
    void HandleMatchingPopupClosed();
    void HandleDifficultyChanged(const EDifficultyLevel& difficulty);
    void HandleEnergyMultiplierChanged(const int& multiplier);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LobbyPage_MainView> _view;
    Engine::Ref<SceneLoadButton> _sceneLoadButton;
    Engine::Ref<UI_LobbyEnergyMultiplierController> _energyMultiplierUI;
    Engine::Ref<BotMatchingService> _botMatchingService;
    Engine::Ref<PhotonMatchingService> _matchingService;
    Engine::Ref<UI_MatchingPopupController> _matchingPopup;

    Engine::Ref<StageEventChannel> _stageEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<IServerStatusService> _serverStatusService;
    std::shared_ptr<SpecData_EnergyDef> _specEnergy;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    int _energyCurrencyIndex = 0;
    Engine::Ref<IEnergyMultiplierService> _energyMultiplierService;
    LobbyDifficultySeedResolver _difficultySeedResolver;
    bool _isStartingGame = false;
    static inline int _selectStage = 0;
};

} // namespace Morvane::Template
