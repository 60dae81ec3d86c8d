#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class IRewardService;
class SceneEventChannel;
class SpecData_OutGamePlayerLevel;
class ToastBase;
class ToastEventChannel;
class UserDataManager;

/// Turns the account's experience into level-ups while the lobby is loaded, one level per level-up toast. A level and
/// its rewards are taken together as its toast shows, so the lobby's figures rise with the toast that tells of them,
/// and a toast that is dropped before it shows leaves the experience for the next check.
class LobbyPlayerLevelHandler final : public Engine::Component {
    FIELDS(LobbyPlayerLevelHandler)

public:
    static constexpr const char* ReasonLabelPrefix = "PlayerLevelUp_";

    /// Checks the current experience against the current level's requirement.
    void Setup();
    /// Asks for a level-up toast when `exp` reaches `needExp`; the level is taken as it shows, and the climb goes on
    /// from there with what is left. Nothing while a level-up toast waits to show.
    void CheckPlayerLevelUp(int exp, int needExp);
    bool IsProcessingLevelUp() const noexcept { return _isProcessingLevelUp; }
    bool IsLevelUpToastPending() const noexcept { return _isLevelUpToastPending; }

    void HandleCompleteLoadScene();
    void HandleExpChanged(const int& exp);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> SetupNextFrameAsync();
    Engine::Task<> CheckExpNextFrameAsync();
    /// The experience needed to leave the level; nullopt past the table's last level.
    std::optional<int> RequiredExp(int level) const;
    /// Takes one level for `needExp` experience and grants the new level's rewards; returns the new level.
    int TakeLevel(int needExp);
    void HandleLevelUpToastReady(Engine::Ref<ToastBase> toast);

    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_OutGamePlayerLevel> _specPlayer;
    int _playerExpIndex = 0;
    int _recentLevel = 0;
    bool _isProcessingLevelUp = false;
    bool _isLevelUpToastPending = false;
};

} // namespace Morvane::Template
