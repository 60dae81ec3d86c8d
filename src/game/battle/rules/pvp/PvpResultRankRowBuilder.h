#pragma once

#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"

#include <array>
#include <memory>
#include <span>
#include <string>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// The four rows of the duel result in display order: by final rank, lanes still unranked after the lanes that
/// cleared in name order (my own lane, left unranked, last of them), each with its name and its rank's icon; unranked
/// lanes take the next free ranks.
class PvpResultRankRowBuilder final {
public:
    static constexpr int LANE_COUNT = 4;
    static constexpr const char* RANK_ICON_KEY_1 = "ui_pvp_1st";
    static constexpr const char* RANK_ICON_KEY_2 = "ui_pvp_2nd";
    static constexpr const char* RANK_ICON_KEY_3 = "ui_pvp_3rd";
    static constexpr const char* RANK_ICON_KEY_4 = "ui_pvp_4th";

    explicit PvpResultRankRowBuilder(std::shared_ptr<const BotProfileResolver> botProfileResolver);

    /// Fills as many rows as both spans hold, at most 4; `localSlotIndex` is the row of my lane, or -1.
    void Build(const Lockstep::Frame* frame, int myLane, std::span<std::string> nicknames,
        std::span<std::string> rankIcons, int& localSlotIndex);
    static const char* RankIconKey(int rank);

private:
    PvpLaneNicknameResolver _nicknameResolver;
    std::array<int, LANE_COUNT> _laneOrder {};
    std::array<int, LANE_COUNT> _rankByLane {};
    std::array<std::string, LANE_COUNT> _nameByLane;
    int _unrankedSortKey = 0;
};

} // namespace Morvane::Template
