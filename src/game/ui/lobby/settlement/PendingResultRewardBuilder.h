#pragma once

#include "engine/base/Ref.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxDropRoller.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxLimiter.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Morvane::Template {

class IRewardService;
class SpecData_InGameWaveReward;
class SpecData_PvPReward;
class SpecDataManager;

/// Puts the rewards of a match cut short into the reward service: a co-op wave's rewards, with the difficulty
/// reward boxes rolled and capped as a finished battle would, or a PvP placing's rewards.
class PendingResultRewardBuilder final {
public:
    PendingResultRewardBuilder(SpecDataManager& specDataManager, Engine::Ref<IRewardService> rewardService,
        DifficultyRewardBoxLimiter boxLimiter, DifficultyRewardBoxDropRoller boxDropRoller);

    /// False when the wave pays nothing. A bonus rate above 1 (the result screen's ad) multiplies every reward
    /// but the difficulty boxes, as on the result screen.
    bool AccumulateCoop(int wave, int difficulty, int energyMultiplier, float bonusRate = 1.0f);
    /// The placing's rewards and their summed amounts (the score the backend is told); nullopt when it pays nothing.
    std::optional<int64_t> AccumulatePvp(int rank);
    bool IsBoxRewardExcluded(int rewardIndex);

private:
    std::shared_ptr<SpecData_InGameWaveReward> _specWaveReward;
    std::shared_ptr<SpecData_PvPReward> _specPvpReward;
    Engine::Ref<IRewardService> _rewardService;
    DifficultyRewardBoxLimiter _boxLimiter;
    DifficultyRewardBoxDropRoller _boxDropRoller;
};

} // namespace Morvane::Template
