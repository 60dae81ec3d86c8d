#include "game/ui/lobby/profile/LobbyPlayerLevelHandler.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/toast/UI_LevelUpToastController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LobbyPlayerLevelHandler);

namespace {

/// Sets a flag for its scope unless it was set already, and clears only what it set, also on an exception.
class ProcessingScope final {
public:
    explicit ProcessingScope(bool& flag)
        : _flag(flag)
        , _owns(!flag)
    {
        _flag = true;
    }
    ~ProcessingScope()
    {
        if (_owns)
            _flag = false;
    }
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

private:
    bool& _flag;
    bool _owns;
};

} // namespace

void LobbyPlayerLevelHandler::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    auto& services = GlobalServiceLocator::Instance();
    _userDataManager = services.Get<UserDataManager>();
    _rewardService = services.Get<IRewardService>();
    if (const auto specs = services.Get<ISpecDataService>()) {
        _specPlayer = specs->GetSpecData<SpecData_OutGamePlayerLevel>();
        if (const auto currencies = specs->GetSpecData<SpecData_CurrencyDef>())
            _playerExpIndex = currencies->ConvertType(ECurrencyType::PlayerExp);
    }
}

void LobbyPlayerLevelHandler::OnEnable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &LobbyPlayerLevelHandler::HandleCompleteLoadScene);
    if (_userDataManager)
        _userDataManager->UserInfoModel()->OnExpChanged.Subscribe(this, &LobbyPlayerLevelHandler::HandleExpChanged);
}

void LobbyPlayerLevelHandler::OnDisable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LobbyPlayerLevelHandler::HandleCompleteLoadScene);
    if (_userDataManager)
        _userDataManager->UserInfoModel()->OnExpChanged.Unsubscribe(this, &LobbyPlayerLevelHandler::HandleExpChanged);
}

void LobbyPlayerLevelHandler::HandleCompleteLoadScene()
{
    // A load drops the toasts that were waiting, so a level-up that waited for its toast is looked at afresh.
    _isLevelUpToastPending = false;
    SetupNextFrameAsync().Forget();
}

Engine::Task<> LobbyPlayerLevelHandler::SetupNextFrameAsync()
{
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    Setup();
}

void LobbyPlayerLevelHandler::Setup()
{
    if (!_userDataManager)
        return;
    const auto info = _userDataManager->UserInfoModel();
    if (const std::optional<int> needExp = RequiredExp(info->Level()))
        CheckPlayerLevelUp(info->Exp(), *needExp);
}

void LobbyPlayerLevelHandler::HandleExpChanged(const int&)
{
    if (_isProcessingLevelUp || !_userDataManager)
        return;
    const int level = _userDataManager->UserInfoModel()->Level();
    if (level <= _recentLevel)
        return;
    _recentLevel = level;
    CheckExpNextFrameAsync().Forget();
}

Engine::Task<> LobbyPlayerLevelHandler::CheckExpNextFrameAsync()
{
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    if (_isProcessingLevelUp)
        co_return;
    // Read afresh: a check that ran in the frame between (the one after the scene load, say) may have taken the
    // experience this change brought.
    Setup();
}

std::optional<int> LobbyPlayerLevelHandler::RequiredExp(int level) const
{
    const auto row = _specPlayer ? _specPlayer->GetLevelData(level) : SpecRow<OutGamePlayerLevelData> {};
    if (!row)
        return std::nullopt;
    return row->Required_XP_Player;
}

void LobbyPlayerLevelHandler::CheckPlayerLevelUp(int exp, int needExp)
{
    if (exp < needExp || !_userDataManager || _isLevelUpToastPending)
        return;
    const int level = TakeLevel(needExp);
    if (!_toastEventChannel) {
        Setup();
        return;
    }
    _isLevelUpToastPending = true;
    _toastEventChannel->RequestToastOpen(EToastType::Toast_LevelUp, "",
        Callback<void(Engine::Ref<ToastBase>)>(this,
            std::function<void(Engine::Ref<ToastBase>)>(
                [this, level](Engine::Ref<ToastBase> toast) { HandleLevelUpToastReady(toast, level); })));
}

int LobbyPlayerLevelHandler::TakeLevel(int needExp)
{
    const ProcessingScope processing(_isProcessingLevelUp);
    const auto info = _userDataManager->UserInfoModel();
    info->LevelUp(1);
    const int level = info->Level();
    const auto row = _specPlayer ? _specPlayer->GetLevelData(level) : SpecRow<OutGamePlayerLevelData> {};
    if (_rewardService) {
        _rewardService->Clear();
        _rewardService->AddReward(_playerExpIndex, -static_cast<int64_t>(needExp));
        _rewardService->SaveRewardData(ReasonLabelPrefix + std::to_string(level), __FILE__);
        _rewardService->Clear();
        // The level and its rewards are saved together: quitting before the toast shows loses neither.
        if (row)
            UI_LevelUpToastController::GrantLevelRewards(*_rewardService, row->Reward_Idx, row->Reward_Amount);
    }
    return level;
}

void LobbyPlayerLevelHandler::HandleLevelUpToastReady(Engine::Ref<ToastBase> toast, int level)
{
    _isLevelUpToastPending = false;
    // The toast tells of the level this request took, whatever the level is by now.
    if (auto* levelUp = dynamic_cast<UI_LevelUpToastController*>(toast.TryGet())) {
        levelUp->SetLevel(level);
        const auto row = _specPlayer ? _specPlayer->GetLevelData(level) : SpecRow<OutGamePlayerLevelData> {};
        if (row)
            levelUp->SetRewardData(row->Reward_Idx, row->Reward_Amount);
        else
            levelUp->SetRewardData({}, {});
    }
    // What is left climbs one level per toast, read afresh; past the table's last level there is nothing to reach.
    Setup();
}

} // namespace Morvane::Template
