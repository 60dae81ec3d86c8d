/*
 * Sends a slot's mission counts, cleared flags and rewards to the simulation, addressing missions
 * by their position in the list. SendWithReward records a reward as pending before submitting it,
 * and Send repeats it until the verified frame has the cleared flag. Both build the outgoing
 * arrays through Fill, which overwrites them on each call.
 */
#include "game/battle/bots/missions/BotMissionCheckpoint.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"

#include <algorithm>

namespace Morvane::Template {

void BotMissionCheckpoint::SendWithReward(const Missions& missions, int missionIndex, int64_t coinBp, int64_t stoneBp)
{
    const auto found = std::find(missions.Indices.begin(), missions.Indices.end(), missionIndex);
    const int position = static_cast<int>(found - missions.Indices.begin());
    // An unknown mission, or one at position 40 or later, becomes -1: the progress still goes out,
    // but nothing is remembered for a resend.
    const int ordinal = found != missions.Indices.end() && position < Capacity ? position : -1;
    if (ordinal >= 0) {
        _pending[size_t(ordinal)] = true;
        _pendingCoinBp[size_t(ordinal)] = coinBp;
        _pendingStoneBp[size_t(ordinal)] = stoneBp;
    }
    Fill(missions, ordinal);
    BotCommandBridge::SubmitMissionCheckpoint(_slot, _counts, _cleared, ordinal, coinBp, stoneBp);
}

void BotMissionCheckpoint::Send(const Missions& missions)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    bool resent = false;
    for (int ordinal = 0; ordinal < Capacity; ++ordinal) {
        if (!_pending[size_t(ordinal)])
            continue;
        // Without a verified frame nothing can be confirmed, so the reward stays pending and is
        // sent again.
        if (frame && MissionCheckpointReader::ReadCleared(*frame, _slot, ordinal)) {
            _pending[size_t(ordinal)] = false;
            continue;
        }
        // The arrays are rebuilt for each reward. With 3 and 7 pending, the command for 3 shows 3
        // cleared and 7 uncleared, and the next one the reverse; sharing one fill would spoil the
        // second payment.
        Fill(missions, ordinal);
        BotCommandBridge::SubmitMissionCheckpoint(
            _slot, _counts, _cleared, ordinal, _pendingCoinBp[size_t(ordinal)], _pendingStoneBp[size_t(ordinal)]);
        resent = true;
    }
    // The reward commands already carried the current counts, so a plain checkpoint would add
    // nothing.
    if (resent)
        return;
    Fill(missions, -1);
    if (DiffersFromFrame())
        BotCommandBridge::SubmitMissionCheckpoint(_slot, _counts, _cleared, -1, 0, 0);
}

void BotMissionCheckpoint::Fill(const Missions& missions, int rewardOrdinal)
{
    // Positions past the end of the mission list are written as zero and uncleared, so no value
    // from an earlier fill is left over.
    for (int ordinal = 0; ordinal < Capacity; ++ordinal) {
        int32_t count = 0;
        bool cleared = false;
        if (ordinal < static_cast<int>(missions.Indices.size())) {
            const int index = missions.Indices[size_t(ordinal)];
            const int* counted = missions.Accumulated.Find(index);
            count = counted ? *counted : 0;
            // The simulation pays only while the frame shows the mission uncleared: a reward still on its way
            // keeps its flag back, except on the command that carries it.
            cleared = missions.Cleared.count(index) > 0 && (!_pending[size_t(ordinal)] || ordinal == rewardOrdinal);
        }
        _counts[size_t(ordinal)] = count;
        _cleared[size_t(ordinal)] = cleared ? 1 : 0;
    }
}

bool BotMissionCheckpoint::DiffersFromFrame() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // With no frame to compare against, the progress counts as different and is sent.
    if (!frame)
        return true;
    for (int ordinal = 0; ordinal < Capacity; ++ordinal)
        if (MissionCheckpointReader::ReadCount(*frame, _slot, ordinal) != _counts[size_t(ordinal)]
            || MissionCheckpointReader::ReadCleared(*frame, _slot, ordinal) != (_cleared[size_t(ordinal)] != 0))
            return true;
    return false;
}

} // namespace Morvane::Template
