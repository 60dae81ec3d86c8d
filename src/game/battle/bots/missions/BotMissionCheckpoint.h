#pragma once

#include "engine/base/OrderedMap.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace Morvane::Template {

/// A bot slot's mission progress as the simulation keeps it, 40 missions a slot, so that whichever client runs the
/// bot next goes on from it. A reward rides on a checkpoint and is sent again until the verified frame shows it.
class BotMissionCheckpoint final {
public:
    static constexpr int Capacity = 40;

    explicit BotMissionCheckpoint(int slot)
        : _slot(slot)
    {
    }

    /// What the tracker counts, by mission index in table order.
    struct Missions {
        const std::vector<int>& Indices;
        const Engine::OrderedMap<int, int>& Accumulated;
        const std::set<int>& Cleared;
    };

    /// Sends the checkpoint that pays the mission's reward; a mission past the 40th is sent without one.
    void SendWithReward(const Missions& missions, int missionIndex, int64_t coinBp, int64_t stoneBp);
    /// The regular checkpoint: pending rewards again when they have not landed, else the progress when it differs
    /// from the verified frame.
    void Send(const Missions& missions);

private:
    void Fill(const Missions& missions, int rewardOrdinal);
    bool DiffersFromFrame() const;

    int _slot;
    std::vector<int32_t> _counts = std::vector<int32_t>(Capacity);
    std::vector<uint8_t> _cleared = std::vector<uint8_t>(Capacity);
    std::array<bool, Capacity> _pending {};
    std::array<int64_t, Capacity> _pendingCoinBp {};
    std::array<int64_t, Capacity> _pendingStoneBp {};
};

} // namespace Morvane::Template
