#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class ProjectileBatchCommand;

/// Relays projectile reports to every presentation; nothing is stored.
class ProjectileSyncSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "ProjectileSyncSystem"; }
    void Update(Frame& frame) override;
    static void ProcessBatch(Frame& frame, int32_t player, const ProjectileBatchCommand& batch);
};
