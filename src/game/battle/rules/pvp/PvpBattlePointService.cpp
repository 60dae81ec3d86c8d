/*
 * Answers what a battle-point action costs and whether it is allowed, and sends the command for
 * it. Prices come from the table, while use counts, points and lane states are read from the
 * predicted frame. Use chains the other checks: CanUse for the caster's lane, then
 * IsTargetableLane unless the action is a buff. No points or counters change here, so repeated
 * calls see new values only once the frame has them.
 */
#include "game/battle/rules/pvp/PvpBattlePointService.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"
#include "lockstep/Frame.h"
#include "simulation/commands/PvpBattlePointCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/pvp/PvpBattlePointSystem.h"

#include <algorithm>

namespace Morvane::Template {

PvpBattlePointService::PvpBattlePointService(std::shared_ptr<SpecData_PvPInGameBattle> table)
    : _table(std::move(table))
{
}

int PvpBattlePointService::MyLane()
{
    // Player numbers start at 1 and lanes at 0: player 2 has lane 1, and 0 gives -1.
    const int32_t player = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return player >= 1 ? player - 1 : -1;
}

SpecRow<PvPInGameBattleData> PvpBattlePointService::GetData(int actionIdx) const
{
    if (!_table)
        return {};
    const auto& rows = _table->datas;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Idx == actionIdx)
            return rows.Handle(i);
    return {};
}

int PvpBattlePointService::GetCurrentCost(int actionIdx, int lane) const
{
    const SpecRow<PvPInGameBattleData> row = GetData(actionIdx);
    if (!row)
        return -1;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // Guards the array index below; an unknown lane such as -1 still gets the base price to
    // display.
    if (lane < 0 || lane >= 4 || actionIdx < 0 || actionIdx >= ActionCount || !frame)
        return row->BattlePts;
    // Counters lie flat, one block of four actions per lane: lane 2 with action 3 reads index 11.
    const int uses = Globals(*frame).PvpBattleActionUseCount[size_t(lane * ActionCount + actionIdx)];
    // The price rises linearly: a base of 10 with an increase of 5 costs 25 after three uses.
    return row->BattlePts + row->BattlePtsIncrease * uses;
}

bool PvpBattlePointService::CanUse(int actionIdx, int lane) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame || lane < 0 || lane >= 4)
        return false;
    const MatchGlobals& globals = Globals(*frame);
    if (!frame->Config<RuntimeConfig>().IsPvpMode || PvpMatchUtility::IsLaneSettled(*frame, lane))
        return false;
    // A stun cannot be used again while the lane still has stun time left.
    if (actionIdx == ActionLaneStun && globals.PvpLaneStunRemain[size_t(lane)].Raw > 0)
        return false;
    const int cost = GetCurrentCost(actionIdx, lane);
    // The -1 of a missing row must be refused here, as any balance would cover it. Points are
    // rounded down, so 9.8 does not pay for a cost of 10.
    return cost >= 0 && PlayerResourceMutation::ReadPvpBattlePoint(*frame, lane).FloorToInt() >= cost;
}

bool PvpBattlePointService::IsTargetableLane(int lane, int actionIdx, int casterLane) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return false;
    if (lane < 0 || lane >= frame->Config<RuntimeConfig>().PvpLaneCount || lane == casterLane
        || PvpMatchUtility::IsLaneSettled(*frame, lane))
        return false;
    // The random hero action needs at least one hero in the target lane; the other actions have no
    // such condition.
    return actionIdx != ActionHeroRandom || PvpBattlePointEffect::CountHeroes(*frame, lane) > 0;
}

bool PvpBattlePointService::Use(int actionIdx, int targetLane) const
{
    const int myLane = MyLane();
    // An unknown local lane of -1 is refused inside CanUse, so it does not reach the command.
    if (!CanUse(actionIdx, myLane))
        return false;
    const SpecRow<PvPInGameBattleData> row = GetData(actionIdx);
    if (!row)
        return false;
    const bool isBuff = IsBuff(actionIdx);
    if (!isBuff && !IsTargetableLane(targetLane, actionIdx, myLane))
        return false;
    auto command = std::make_unique<PvpBattlePointCommand>();
    command->ActionIdx = static_cast<uint8_t>(actionIdx);
    // A buff ignores the target passed in, which is also why its lane was not checked above.
    command->TargetLane = isBuff ? myLane : targetLane;
    // Base and increase travel separately instead of the total computed for this client's
    // predicted use count.
    command->BaseCost = row->BattlePts;
    command->CostIncrease = row->BattlePtsIncrease;
    command->Value = DeterministicFP::FromFloat(row->value);
    UnitOpCommandSender::Send(std::move(command));
    return true;
}

} // namespace Morvane::Template
