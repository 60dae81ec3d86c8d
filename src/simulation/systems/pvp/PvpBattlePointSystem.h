#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class PvpBattlePointCommand;

/// PvP battle-point actions: a lane spends its points to strengthen another lane's enemies, send it an extra enemy,
/// reroll one of its heroes, or stun the enemies of its own lane.
class PvpBattlePointSystem final : public Lockstep::System {
public:
    static constexpr uint8_t ACTION_ENEMY_HP = 0;
    static constexpr uint8_t ACTION_EXTRA_ENEMY = 1;
    static constexpr uint8_t ACTION_HERO_RANDOM = 2;
    static constexpr uint8_t ACTION_LANE_STUN = 3;
    static constexpr int32_t ACTION_COUNT = 4;

    const char* Name() const override { return "PvpBattlePointSystem"; }
    void Update(Frame& frame) override;

    static void TickStunRemain(Frame& frame);
    static void TryApply(Frame& frame, int32_t senderLane, const PvpBattlePointCommand& command);
    static bool IsTargetValid(const Frame& frame, int32_t casterLane, const PvpBattlePointCommand& command);
    static bool ApplyEffect(Frame& frame, int32_t casterLane, const PvpBattlePointCommand& command);
};

/// The effects of the battle-point actions.
struct PvpBattlePointEffect {
    static void ApplyEnemyHpBonus(Frame& frame, int32_t targetLane, Fixed value);
    static void ApplyExtraEnemy(Frame& frame, int32_t targetLane, int32_t enemyIndex);
    static bool TryApplyHeroRandomize(Frame& frame, int32_t targetLane);
    static void ApplyLaneStun(Frame& frame, int32_t lane, Fixed duration);
    static int32_t CountHeroes(const Frame& frame, int32_t lane);
    /// The order-th hero (from 0) of the lane in storage order; null when there is none.
    static EntityHandle FindHeroAt(const Frame& frame, int32_t lane, int32_t order);
};
