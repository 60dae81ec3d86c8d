#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class UserDataManager;
class UserIdleSeasonModel;

/// The two idle-mode relic rules that depend on the running wave: damage stacks while the failed wave is replayed,
/// and the early phase of a boss fight.
class IdleRelicCombatRule final {
public:
    /// min(recorded failures, maxStack) while the predicted frame replays the wave that was failed, else 0.
    int GetActiveRetryStack(int maxStack);
    /// The predicted frame is in its boss phase for less than `durationSeconds` so far.
    bool IsBossEarlyPhase(float durationSeconds) const;
    /// The idle season model of the player data, fetched from the global service locator on first use.
    Engine::Ref<UserIdleSeasonModel> SeasonModel();
    /// The player data to read from; otherwise the global service locator's.
    void SetUserDataManager(Engine::Ref<UserDataManager> userDataManager)
    {
        _userDataManager = std::move(userDataManager);
    }

private:
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
