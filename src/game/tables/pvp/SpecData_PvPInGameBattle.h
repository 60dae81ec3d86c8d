#pragma once

#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// The PvP battle-point actions.
enum class EPvpBattlePointAction : int32_t { EnemyHp = 0, ExtraEnemy = 1, HeroRandom = 2, LaneStun = 3 };
ENUM_NAMES(EPvpBattlePointAction, EnemyHp, ExtraEnemy, HeroRandom, LaneStun)

/// One row of SpecData_PvPInGameBattle.
struct PvPInGameBattleData {
    FIELDS(PvPInGameBattleData, Idx, BattlePts, BattlePtsIncrease, value, IconSpriteKey, NameLocalKey)

    int Idx = 0; // the EPvpBattlePointAction
    int BattlePts = 0; // cost of the first use
    int BattlePtsIncrease = 0; // added per earlier use by that lane
    float value = 0.0f; // strength of the action
    std::string IconSpriteKey;
    std::string NameLocalKey;
};

/// The PvP battle-point actions; an action's row is the first whose Idx is the action.
class SpecData_PvPInGameBattle final : public SpecTable<PvPInGameBattleData> {
    SPEC_DATA(SpecData_PvPInGameBattle)
};

} // namespace Morvane::Template
