#pragma once

#include "game/battle/rules/dungeon/DungeonRetakeSetting.h"
#include "game/battle/rules/wave/WaveQuantumCallbacks.h"

namespace Morvane::Template {

/// The mage-tower retake's match: a single wave of the setting's time limit against one boss that stands at the
/// spawn point, one life, no start resources and no boss-wave toast. The boss is the retake table's row for the
/// player's next stage.
class DungeonRetakeWaveQuantumCallbacks final : public WaveQuantumCallbacks {
    FIELDS(DungeonRetakeWaveQuantumCallbacks, _dungeonRetakeSetting)

public:
    static constexpr float SPAWN_TERM = 1.0f;
    static constexpr float ENEMY_MOVE_SPEED = 0.0f;
    static constexpr int32_t GOAL_DAMAGE = 1;
    static constexpr int32_t MAX_LIFE = 1;

    RuntimeConfig& BuildWaveConfig(RuntimeConfig& config) override;
    /// The stage the player plays next in the current dungeon: cleared stage + 1, within the retake table.
    static int32_t CurrentStage(int32_t dungeonIdx);

protected:
    void CheckBossWave(int32_t, int32_t) override { }

private:
    DungeonRetakeSetting _dungeonRetakeSetting;
};

} // namespace Morvane::Template
