#pragma once

#include "engine/base/DateTime.h"
#include "game/player/pass/UserPassRewardClaimSet.h"

#include <optional>

namespace Morvane::Template {

struct UserPvPPassData {
    int _season = 0; // 0: none yet
    int64_t _seasonScore = 0; // as last taken from the ranking
    int64_t _scoreBaseline = 0; // consumed by this season's completed cycles
    int64_t _premiumSinceUtcTicks = 0; // a premium purchase counts from here; 0 or less: from the beginning
    std::vector<UserPassRewardClaimSet> _claimedRewards;
    int _lastSeenResultSeason = 0;
    FIELDS(UserPvPPassData, _season, _seasonScore, _scoreBaseline, _premiumSinceUtcTicks, _claimedRewards,
        _lastSeenResultSeason)
};

/// The PvP season pass, scored by the season's PvP score above what earlier cycles of the season consumed.
class UserPvPPassModel final : public UserPassModel<UserPvPPassData> {
public:
    static constexpr const char* LegacyResultSeasonKey = "pvp_result_last_seen_season";

    explicit UserPvPPassModel(Engine::Ref<ISaveService> saveService)
        : UserPassModel(std::move(saveService))
    {
    }

    int Season() const noexcept { return _data._season; }
    int64_t SeasonScore() const noexcept { return _data._seasonScore; }
    int64_t PassScore() const noexcept { return std::max<int64_t>(0, _data._seasonScore - _data._scoreBaseline); }
    int LastSeenResultSeason() const noexcept { return _data._lastSeenResultSeason; }
    /// The smallest date for ticks below 1.
    Engine::DateTime PremiumSinceUtc() const;
    /// Takes the ranking's season and score (which may be absent); true only when a new season began.
    bool ApplyRank(int season, std::optional<int64_t> seasonScore, const Engine::DateTime& premiumSinceUtc);
    /// Starts the next cycle of the season once every step is claimed on both tracks.
    void ResetByAllClaimed(int64_t consumedScore, const Engine::DateTime& nowUtc);
    void MarkResultSeen(int season);

    /// Takes over the last seen result season from the device where an older version kept it.
    void OnDataLoaded() override;
};

} // namespace Morvane::Template
