#pragma once

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class BotContext;
class PvpBattlePointDecisionParameters;
class PvpBattlePointService;

/// Chooses the lane a PvP bot's debuff strikes: uniformly, or for a keen bot the healthiest rival or the one
/// closest to falling.
class PvpBattlePointTargetPicker final {
public:
    static constexpr int LaneCount = 4;

    /// A lane, or -1 when none may be struck.
    int Pick(BotContext& context, const PvpBattlePointService& service,
        const PvpBattlePointDecisionParameters& parameters, int action);
    int CollectCandidates(const PvpBattlePointService& service, int action, int casterLane);
    bool HasTarget(const PvpBattlePointService& service, int action, int casterLane)
    {
        return CollectCandidates(service, action, casterLane) > 0;
    }

private:
    int PickByLifeRatio(bool preferHighest) const;

    std::vector<int> _candidates;
};

} // namespace Morvane::Template
