#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class SpecData_HeroDef;
class ToastEventChannel;
class UserDataManager;

/// Unlocks the heroes for the player in the lobby: all of them quietly on entry, and any still locked after a level
/// change with a toast.
class LobbyHeroLevelHandler final : public Engine::Component {
    FIELDS(LobbyHeroLevelHandler)

public:
    void Setup();
    void CheckDefaultUnlock();
    void CheckUnlockableHero(int level);

    void HandleLevelChanged(const int& level);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> CheckNextFrameAsync(int level);

    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_HeroDef> _specHero;
};

} // namespace Morvane::Template
