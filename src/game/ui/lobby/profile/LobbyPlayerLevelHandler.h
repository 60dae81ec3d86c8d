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
/// its rewards are taken at once, before its toast is asked for: the toast only tells of them, so a toast that a
/// suppression, a close-all or a scene change drops loses nothing. The climb goes on when the toast is ready to show;
/// a dropped toast leaves the rest of the experience for the next lobby load.
class LobbyPlayerLevelHandler final : public Engine::Component {
    FIELDS(LobbyPlayerLevelHandler)

public:
    static constexpr const char* ReasonLabelPrefix = "PlayerLevelUp_";

    /// Checks the current experience against the current level's requirement.
    void Setup();
    /// When `exp` reaches `needExp`, takes one level and its rewards and asks for its toast; the climb goes on from
    /// there with what is left when the toast is ready. Nothing while a level-up toast waits to show.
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
    void HandleLevelUpToastReady(Engine::Ref<ToastBase> toast, int level);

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
