/*
 * Follows the PvP ranking's season and score and turns them into pass progress. ApplyRank stores
 * what the ranking reports, ResetByAllClaimed raises the baseline within a season, and PassScore
 * is the gap between the two.
 */
#include "game/player/pass/UserPvPPassModel.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"

namespace Morvane::Template {

Engine::DateTime UserPvPPassModel::PremiumSinceUtc() const
{
    if (_data._premiumSinceUtcTicks < 1)
        return Engine::DateTime::MinValue();
    return Engine::DateTime::FromUtcTicks(_data._premiumSinceUtcTicks);
}

bool UserPvPPassModel::ApplyRank(
    int season, std::optional<int64_t> seasonScore, const Engine::DateTime& premiumSinceUtc)
{
    if (season < 1)
        return false;
    const bool newSeason = _data._season > 0 && _data._season < season;
    // A missing score counts as 0 only for the first season or a new one; in the running season it
    // would wipe the stored score.
    if (!seasonScore && _data._season != 0 && !newSeason)
        return false;
    const int64_t score = seasonScore.value_or(0);
    if (newSeason) {
        _data._claimedRewards.clear();
        _data._season = season;
        _data._seasonScore = score;
        _data._scoreBaseline = 0;
        _data._premiumSinceUtcTicks = premiumSinceUtc.UtcTicks();
        Changed();
        return true;
    }
    if (season == _data._season && score == _data._seasonScore)
        return false;
    _data._season = season;
    _data._seasonScore = score;
    Changed();
    return false;
}

void UserPvPPassModel::ResetByAllClaimed(int64_t consumedScore, const Engine::DateTime& nowUtc)
{
    _data._claimedRewards.clear();
    // Adds up over the cycles: at a season score of 500, consuming 300 leaves a PassScore of 200.
    _data._scoreBaseline += consumedScore;
    _data._premiumSinceUtcTicks = nowUtc.UtcTicks();
    Changed();
}

void UserPvPPassModel::MarkResultSeen(int season)
{
    if (season < 1 || season == _data._lastSeenResultSeason)
        return;
    _data._lastSeenResultSeason = season;
    Save();
}

void UserPvPPassModel::OnDataLoaded()
{
    // The device's old value is read only while the record has none, so it can't overwrite a later
    // season.
    if (_data._lastSeenResultSeason > 0)
        return;
    const int legacy = Engine::DataFolder::Current().Preferences().GetInt(LegacyResultSeasonKey, 0);
    if (legacy <= 0)
        return;
    _data._lastSeenResultSeason = legacy;
    Save();
}

} // namespace Morvane::Template
