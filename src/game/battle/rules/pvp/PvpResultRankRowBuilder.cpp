/*
 * Fills the result rows of a duel, best placed first, and tells the caller which row is the local
 * lane's. Build copies each lane's rank and name out of the frame, sorts _laneOrder and writes
 * names and icon keys into the caller's spans. The member arrays are scratch space that each call
 * with a frame fills anew.
 */
#include "game/battle/rules/pvp/PvpResultRankRowBuilder.h"

#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

PvpResultRankRowBuilder::PvpResultRankRowBuilder(std::shared_ptr<const BotProfileResolver> botProfileResolver)
    : _nicknameResolver(std::move(botProfileResolver))
{
}

const char* PvpResultRankRowBuilder::RankIconKey(int rank)
{
    switch (rank) {
    case 1:
        return RANK_ICON_KEY_1;
    case 2:
        return RANK_ICON_KEY_2;
    case 3:
        return RANK_ICON_KEY_3;
    // Ranks outside 1 to 3, zero included, share the fourth icon.
    default:
        return RANK_ICON_KEY_4;
    }
}

void PvpResultRankRowBuilder::Build(const Lockstep::Frame* frame, int myLane, std::span<std::string> nicknames,
    std::span<std::string> rankIcons, int& localSlotIndex)
{
    // Stays -1 without a frame, or when the local lane is not among the rows written. Without a
    // frame the spans are left untouched.
    localSlotIndex = -1;
    if (!frame)
        return;
    const MatchGlobals& globals = Globals(*frame);
    int cleared = 0;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        _laneOrder[size_t(lane)] = lane;
        _rankByLane[size_t(lane)] = globals.PvpLaneRank[size_t(lane)];
        _nameByLane[size_t(lane)] = _nicknameResolver.ResolveOrFallback(frame, lane);
        if (_rankByLane[size_t(lane)] > 0 && globals.PvpLaneDead[size_t(lane)] == 0)
            ++cleared;
    }
    // Places unranked lanes right behind the cleared ones. With one lane cleared at rank 1, one
    // dead at rank 4 and two unranked, the key is 2: the unranked pair sorts between them and is
    // shown as 2 and 3.
    _unrankedSortKey = cleared + 1;
    const auto key = [this](int lane) {
        const int rank = _rankByLane[size_t(lane)];
        return rank > 0 ? rank : _unrankedSortKey;
    };
    // My lane without a rank is one I left while the others played on: it comes after the lanes still playing,
    // whatever its name, as leaving counts as a loss.
    const auto left = [this, myLane](int lane) { return lane == myLane && _rankByLane[size_t(lane)] == 0; };
    // Stable insertion sort: by rank, then by name in ordinal (byte) order.
    for (int i = 1; i < LANE_COUNT; ++i) {
        const int lane = _laneOrder[size_t(i)];
        int j = i - 1;
        while (j >= 0) {
            const int other = _laneOrder[size_t(j)];
            // Both comparisons are strict, so lanes equal in rank and name stop the shift and keep
            // their lane order.
            const bool after = key(other) > key(lane)
                || (key(other) == key(lane)
                    && (left(other) != left(lane) ? left(other)
                                                  : _nameByLane[size_t(other)].compare(_nameByLane[size_t(lane)]) > 0));
            if (!after)
                break;
            _laneOrder[size_t(j + 1)] = other;
            --j;
        }
        _laneOrder[size_t(j + 1)] = lane;
    }
    // The shorter span limits the rows, so a caller with fewer than four loses the lowest places.
    const size_t rows = std::min({ nicknames.size(), rankIcons.size(), size_t(LANE_COUNT) });
    int nextFreeRank = _unrankedSortKey;
    for (size_t row = 0; row < rows; ++row) {
        const int lane = _laneOrder[row];
        nicknames[row] = _nameByLane[size_t(lane)];
        // The counter moves on only for unranked lanes, giving each its own number in sorted
        // order.
        const int rank = _rankByLane[size_t(lane)] > 0 ? _rankByLane[size_t(lane)] : nextFreeRank++;
        rankIcons[row] = RankIconKey(rank);
        if (lane == myLane)
            localSlotIndex = static_cast<int>(row);
    }
}

} // namespace Morvane::Template
