#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class MissionCheckpointCommand;

/// Where a slot's mission counters sit in the match globals: 40 per slot.
struct MissionCheckpointLayout {
    static constexpr int32_t SLOT_COUNT = 4;
    static constexpr int32_t MISSION_SLOT_SPAN = 40;
    static constexpr int32_t ARRAY_LENGTH = 160;
    static constexpr int32_t Index(int32_t slot, int32_t ordinal) { return slot * MISSION_SLOT_SPAN + ordinal; }
};

/// The stored mission progress, for clients restoring their counters; 0 and false out of range.
struct MissionCheckpointReader {
    static int32_t ReadCount(const Frame& frame, int32_t slot, int32_t ordinal);
    static bool ReadCleared(const Frame& frame, int32_t slot, int32_t ordinal);
};

/// Keeps each slot's mission progress in the shared state and pays a bot slot's mission rewards exactly once.
class MissionCheckpointSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "MissionCheckpointSystem"; }
    void Update(Frame& frame) override;

    static void Apply(Frame& frame, int32_t p, const MissionCheckpointCommand& command);
    static void GrantBotRewardOnce(Frame& frame, int32_t slot, const MissionCheckpointCommand& command);
};
