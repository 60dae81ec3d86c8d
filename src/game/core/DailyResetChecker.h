#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class TimeEventChannel;
class UserDataManager;

/// Asks every daily-resettable player model to reset itself at start and whenever the date changes. It needs the
/// player-data manager registered in the global services before it is created.
class DailyResetChecker final : public Engine::Component {
public:
    void HandleDateChanged(const Engine::DateTime& newDate);
    /// Walks the models in load order; a model that fails ends the walk and the failure reaches the caller.
    void CheckData(const Engine::DateTime& newDate);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
