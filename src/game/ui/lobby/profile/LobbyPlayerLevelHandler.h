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

/// Turns the account's experience into level-ups while the lobby is loaded, one level per level-up toast. Each
/// level's rewards are granted as the level is taken, so a toast that never shows loses none.
class LobbyPlayerLevelHandler final : public Engine::Component {
    FIELDS(LobbyPlayerLevelHandler)

public:
    static constexpr const char* ReasonLabelPrefix = "PlayerLevelUp_";

    /// Checks the current experience against the current level's requirement.
    void Setup();
    /// Takes one level when `exp` reaches `needExp`, and goes on from the level-up toast with what is left.
    void CheckPlayerLevelUp(int exp, int needExp);
    bool IsProcessingLevelUp() const noexcept { return _isProcessingLevelUp; }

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
    void HandleLevelUpToastReady(int level, Engine::Ref<ToastBase> toast);

    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_OutGamePlayerLevel> _specPlayer;
    int _playerExpIndex = 0;
    int _recentLevel = 0;
    bool _isProcessingLevelUp = false;
};

} // namespace Morvane::Template
