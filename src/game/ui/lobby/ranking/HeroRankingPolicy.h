#pragma once

#include "engine/base/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class SpecData_RankRewardHero;

/// The hero ranking: its boards, one per hero of the reward table, and its two-week seasons from a fixed Monday.
class HeroRankingPolicy final {
public:
    static constexpr std::string_view RANK_TYPE_MISSION = "mission";
    static constexpr std::string_view MODE_TITLE_KEY = "Lobby_menu_Hero";
    static constexpr std::string_view SCORE_DESC_KEY_PREFIX = "ranking_hero_score_desc_";
    /// 2026-10-19 00:00 UTC, a Monday.
    static inline const Engine::DateTime SEASON_ANCHOR_UTC = Engine::DateTime::FromParts(2026, 10, 19);

    /// The heroes that have boards, in the reward table's order without repeats; the first is the default board.
    static void CollectHeroIndexes(const SpecData_RankRewardHero& table, std::vector<int>& result);
    static std::string GetScoreDescKey(int heroIdx);
};

} // namespace Morvane::Template
