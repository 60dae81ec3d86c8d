/*
 * Carries a lane's reward values and the state of all forty missions in a message of constant
 * shape.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// A slot's mission progress snapshot.
class MissionCheckpointCommand final : public Lockstep::CommandOf<MissionCheckpointCommand, 55> {
public:
    static constexpr const char* CommandName = "MissionCheckpointCommand";

    static constexpr int32_t MissionCount = 40;
    // Both this and RewardOrdinal start at -1, which keeps an unset value apart from a real 0.
    int32_t ActorLane = -1;
    int32_t RewardOrdinal = -1;
    int64_t RewardCoinBp = 0;
    int64_t RewardStoneBp = 0;
    std::array<int32_t, MissionCount> Counts {};
    std::array<uint8_t, MissionCount> Cleared {};

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(ActorLane);
        stream.Serialize(RewardOrdinal);
        stream.Serialize(RewardCoinBp);
        stream.Serialize(RewardStoneBp);
        // The two arrays go out one after the other, not interleaved: forty counts, then forty
        // cleared flags. Changing MissionCount changes the layout of both blocks.
        for (auto& count : Counts)
            stream.Serialize(count);
        for (auto& cleared : Cleared)
            stream.Serialize(cleared);
    }
};
