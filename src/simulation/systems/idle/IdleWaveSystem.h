#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// The idle tower's waves: each wave is a challenge of a fixed number of enemies against the clock; a lost boss
/// is blocked until the player summons it, and after the last wave the second-to-last repeats forever.
class IdleWaveSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "IdleWaveSystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;

    static void HandleCommands(Frame& frame);
    static void BeginWave(Frame& frame, bool announce);
    static void StartChallenge(Frame& frame, uint8_t phase);
    static void UpdateBattle(Frame& frame);
    static void ClearWave(Frame& frame);
    static void TimeOver(Frame& frame);
    static void EndBattle(Frame& frame);
    static void BlockBoss(Frame& frame);
    static void TrySummonBoss(Frame& frame);
    static void ApplyWaveJump(Frame& frame, int32_t targetWave);
};

/// The enemies of the running idle wave: every live enemy that is not a bounty.
struct IdleWaveEnemyUtility {
    static bool HasWaveEnemy(const Frame& frame);
    /// Removes them without lives lost or rewards paid, each announced as reaching the goal.
    static void RemoveWaveEnemies(Frame& frame);
    /// Every stack casts one interval from now.
    static void ResetSpellCooldowns(Frame& frame);
};
