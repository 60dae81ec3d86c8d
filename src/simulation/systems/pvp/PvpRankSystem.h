#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

#include <array>

/// Ranks the lanes that clear the final wave and ends the PvP match.
class PvpRankSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "PvpRankSystem"; }
    void Update(Frame& frame) override;
};

/// The PvP ranking: places from the bottom for eliminated lanes, from the top for cleared ones; equal lives share
/// the better place.
struct PvpRankResolver {
    static constexpr int32_t LANE_COUNT = 4;
    using Lanes = std::array<int32_t, LANE_COUNT>;

    static void CountSettled(const Frame& frame, int32_t& top, int32_t& bottom, int32_t& unsettled);
    static int32_t CollectUnsettledLanes(const Frame& frame, Lanes& lanes);
    static void SettleGroupFromTop(Frame& frame, Lanes& lanes, int32_t count, bool fireClearedEvent);
    static void SettleGroupFromBottom(Frame& frame, Lanes& lanes, int32_t count);
    /// A stable insertion sort by lane lives.
    static void SortLanesByLife(const Frame& frame, Lanes& lanes, int32_t count, bool bestFirst);
    static void EndMatch(Frame& frame);
    static bool IsFinalWaveBoss(const Frame& frame);
};
