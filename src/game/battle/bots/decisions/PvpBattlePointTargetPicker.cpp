/*
 * Picks the lane a battle point action strikes. Pick gathers the targetable lanes into a shared
 * scratch list, then chooses by remaining life if the bot is intelligent enough and the policy is
 * not Random, and by a uniform draw otherwise.
 */
#include "game/battle/bots/decisions/PvpBattlePointTargetPicker.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/PvpBattlePointDecisionParameters.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

int PvpBattlePointTargetPicker::CollectCandidates(const PvpBattlePointService& service, int action, int casterLane)
{
    // Overwritten on each call, HasTarget included, so the list is valid only for the action last
    // asked about.
    _candidates.clear();
    for (int lane = 0; lane < LaneCount; ++lane)
        if (service.IsTargetableLane(lane, action, casterLane))
            _candidates.push_back(lane);
    return static_cast<int>(_candidates.size());
}

int PvpBattlePointTargetPicker::Pick(BotContext& context, const PvpBattlePointService& service,
    const PvpBattlePointDecisionParameters& parameters, int action)
{
    if (CollectCandidates(service, action, context.PlayerIndex) == 0)
        return -1;
    // A single lane needs no choice and draws no random number.
    if (_candidates.size() == 1)
        return _candidates.front();
    const PvpBattlePointTargetPolicy policy = parameters.TargetPolicy();
    // TopThreat takes the highest life ratio; any other policy that gets here takes the lowest.
    if (context.IntelligencePercent >= parameters.SmartTargetIntelligence()
        && policy != PvpBattlePointTargetPolicy::Random)
        return PickByLifeRatio(policy == PvpBattlePointTargetPolicy::TopThreat);
    return _candidates[size_t(context.Random.Range(0, static_cast<int32_t>(_candidates.size())))];
}

int PvpBattlePointTargetPicker::PickByLifeRatio(bool preferHighest) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // Without a predicted frame there is no life to compare, so the lowest candidate lane is
    // taken. Callers must ensure the list is not empty.
    if (!frame)
        return _candidates.front();
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    int best = _candidates.front();
    const auto life = [&](int lane) { return int64_t(globals.PvpLaneLife[size_t(lane)]); };
    // The floor of 1 keeps a lane with no maximum from turning the products into zero.
    const auto maxLife = [&](int lane) { return std::max<int64_t>(1, globals.PvpLaneMaxLife[size_t(lane)]); };
    for (const int lane : _candidates) {
        // Ratios compared by cross-multiplication; only a strictly better lane replaces, so lower lanes win ties.
        const int64_t left = life(lane) * maxLife(best);
        // For a lane at 20 of 50 against a best at 30 of 100, left is 20 * 100 = 2000 and right is
        // 30 * 50 = 1500, so the lane has the higher ratio.
        const int64_t right = life(best) * maxLife(lane);
        if (preferHighest ? left > right : left < right)
            best = lane;
    }
    return best;
}

} // namespace Morvane::Template
