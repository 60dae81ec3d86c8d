#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class CellUnlockCommand;

/// Rolls map-cell unlocks that a slot pays magic stone for, with the match's shared random stream, and answers
/// every attempt whose slot it can resolve.
class CellUnlockSystem final : public Lockstep::System {
public:
    static constexpr int32_t SLOT_COUNT = 4;
    static constexpr int32_t CELLS_PER_SLOT = 64;
    static constexpr int32_t PERCENT_MAX = 100;
    static constexpr uint8_t RESULT_FAILED = 0;
    static constexpr uint8_t RESULT_SUCCESS = 1;
    static constexpr uint8_t RESULT_REJECTED = 2;
    static constexpr uint8_t RESULT_DUPLICATE = 3;

    const char* Name() const override { return "CellUnlockSystem"; }
    void Update(Frame& frame) override;

    static void TryUnlock(Frame& frame, int32_t sender, const CellUnlockCommand& command);
    /// The sender's own slot for a negative lane; else the lane when it is 0..3, below the player count and played
    /// by a bot; else -1. The same in PvP.
    static int32_t ResolveActorSlot(const Frame& frame, int32_t sender, int32_t actorLane);
};
