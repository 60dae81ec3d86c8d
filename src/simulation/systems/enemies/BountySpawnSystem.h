#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

#include <array>

class BountySpawnCommand;

/// Summons the bounties players ask for: at most one per lane and tick, and none while the lane's cooldown runs.
class BountySpawnSystem final : public Lockstep::System {
public:
    static constexpr Fixed BountySpawnTimer = Fixed::FromDecimal("0.3");
    static constexpr int32_t SLOT_COUNT = 4;

    const char* Name() const override { return "BountySpawnSystem"; }
    void Update(Frame& frame) override;

    static void TrySpawn(Frame& frame, int32_t p, const BountySpawnCommand& command, std::array<bool, 4>& handled);
    static EntityHandle SpawnBounty(Frame& frame, const BountySpawnCommand& command, int32_t lane);
    static Fixed GetBountyCooldown(const Frame& frame, int32_t slot);
    static void SetBountyCooldown(Frame& frame, int32_t slot, Fixed value);
    /// The rewards of one currency type: 1 coin, 2 magic stone, 3 PvP battle points.
    static int32_t SumRewardAmount(const BountySpawnCommand& command, int32_t currencyType);
};
