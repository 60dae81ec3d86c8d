#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <string>

namespace Morvane::Template {

class ToastBase;
class ToastEventChannel;
class UserDataManager;
class UserInfoModel;
class UserStageRecordModel;

/// Locks a button behind an account level and a cleared stage: the lock overlay shows while locked, and a tap then
/// tells what is missing in a toast. Other listeners of the button still hear it; they read `IsUnlocked`.
class UnlockComponent final : public Engine::Component {
public:
    FIELDS(UnlockComponent, _requiredLevel, _requiredStage, _lockTransform, _button)

    bool IsUnlocked() const { return _isUnlocked; }
    /// Re-reads the level and the stage records.
    void Check();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void HandleLevelChanged(const int& level);
    void HandleClick();
    void HandleToastOpened(Engine::Ref<ToastBase> toast);
    std::string LockMessage() const;

    int _requiredLevel = 0; // below 1: no level condition
    int _requiredStage = 0; // 0 or less: no stage condition
    Engine::Ref<Engine::Node> _lockTransform;
    Engine::Ref<CustomButton> _button;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    bool _isUnlocked = false;
};

} // namespace Morvane::Template
