#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Places each slot's captain in the first tick of the match; captains are never destroyed.
class CaptainSpawnSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "CaptainSpawnSystem"; }
    void Update(Frame& frame) override;
    static EntityHandle SpawnCaptain(Frame& frame, int32_t commanderIdx, int32_t playerIndex, FixedVector2 spawnPos);
};
