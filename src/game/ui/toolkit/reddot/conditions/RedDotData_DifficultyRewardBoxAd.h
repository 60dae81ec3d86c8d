#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class DifficultyRewardBoxSetting;
class UserLobbyRewardModel;

/// Lit while the reward box popup's rewarded ad can still be watched today.
class RedDotData_DifficultyRewardBoxAd final : public RedDotData_Base {
public:
    FIELDS(RedDotData_DifficultyRewardBoxAd)

    RedDotData_DifficultyRewardBoxAd();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleDailyChanged() { SetDirtyAndNotify(); }

    Engine::Owned<DifficultyRewardBoxSetting> _defaultSetting;
    Engine::Ref<DifficultyRewardBoxSetting> _setting;
    Engine::Ref<UserLobbyRewardModel> _lobbyRewardModel;
};

} // namespace Morvane::Template
