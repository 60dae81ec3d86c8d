#pragma once

#include "game/tables/SpecRow.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class SpecData_PvPInGameBattle;
struct PvPInGameBattleData;

/// The duel's battle-point actions as a client sees them in the predicted frame: what the next use costs, whether
/// it can be used and which lanes it may strike; and the sending of the action. The simulation repeats every check
/// and is the authority, so nothing is spent here. Each user holds its own instance.
class PvpBattlePointService final {
public:
    static constexpr int ActionEnemyHp = 0;
    static constexpr int ActionExtraEnemy = 1;
    static constexpr int ActionHeroRandom = 2;
    static constexpr int ActionLaneStun = 3;
    static constexpr int ActionCount = 4;

    explicit PvpBattlePointService(std::shared_ptr<SpecData_PvPInGameBattle> table);

    /// The local zero-based lane, or -1 while the local player is unknown.
    static int MyLane();
    static bool IsBuff(int actionIdx) { return actionIdx == ActionLaneStun; }
    SpecRow<PvPInGameBattleData> GetData(int actionIdx) const;
    /// -1 for an action without a row; the base cost without a predicted frame.
    int GetCurrentCost(int actionIdx) const { return GetCurrentCost(actionIdx, MyLane()); }
    int GetCurrentCost(int actionIdx, int lane) const;
    bool CanUse(int actionIdx) const { return CanUse(actionIdx, MyLane()); }
    bool CanUse(int actionIdx, int lane) const;
    bool IsTargetableLane(int lane, int actionIdx) const { return IsTargetableLane(lane, actionIdx, MyLane()); }
    bool IsTargetableLane(int lane, int actionIdx, int casterLane) const;
    /// True when the command was sent; the lane stun always strikes the caster's own lane.
    bool Use(int actionIdx, int targetLane) const;

private:
    std::shared_ptr<SpecData_PvPInGameBattle> _table;
};

} // namespace Morvane::Template
