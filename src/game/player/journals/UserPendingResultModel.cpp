/*
 * Records how far the match in play has come, co-op and PvP alike, in one record that is sealed
 * when stored. The first save fixes the match's start time and later ones overwrite the progress.
 * Clear has to run between matches, or the next one inherits the old start time.
 */
#include "game/player/journals/UserPendingResultModel.h"

#include "engine/base/DateTime.h"

namespace Morvane::Template {

void UserPendingResultModel::SaveCoopProgress(
    int matchType, int wave, int difficulty, int energyMultiplier, int64_t serverNowTicks)
{
    // Saves of wave 3 at tick 100 and wave 4 at tick 160 leave the start at 100 and the saved time
    // at 160. Repeating wave 4 at 200 returns early and keeps 160.
    if (!_data._hasPending)
        _data._matchStartServerTicks = serverNowTicks;
    else if (_data._matchType == matchType && _data._wave == wave && _data._difficulty == difficulty
        && _data._energyMultiplier == energyMultiplier)
        return;
    _data._savedServerTicks = serverNowTicks;
    _data._hasPending = true;
    _data._matchType = matchType;
    _data._wave = wave;
    _data._difficulty = difficulty;
    _data._energyMultiplier = energyMultiplier;
    _data._pvpRank = 0;
    _data._isBotMatch = matchType == BotMatchType;
    // Both marks belong to the progress they were set on, so a save with changed progress lowers
    // them again.
    _data._serverReported = false;
    _data._adsRewardGranted = false;
    _data._savedUtcTicks = Engine::DateTime::DeviceUtcNow().UtcTicks();
    Save();
}

void UserPendingResultModel::SavePvpProgress(int wave, int rank, bool isBotMatch, int64_t serverNowTicks)
{
    if (!_data._hasPending)
        _data._matchStartServerTicks = serverNowTicks;
    else if (_data._matchType == PvpMatchType && _data._wave == wave && _data._pvpRank == rank
        && _data._isBotMatch == isBotMatch)
        return;
    _data._hasPending = true;
    _data._savedServerTicks = serverNowTicks;
    _data._matchType = PvpMatchType;
    _data._wave = wave;
    // PvP passes no difficulty or multiplier, so neutral values replace those of an earlier co-op
    // save.
    _data._difficulty = 0;
    _data._energyMultiplier = 1;
    _data._pvpRank = rank;
    _data._isBotMatch = isBotMatch;
    _data._serverReported = false;
    _data._adsRewardGranted = false;
    _data._savedUtcTicks = Engine::DateTime::DeviceUtcNow().UtcTicks();
    Save();
}

void UserPendingResultModel::MarkServerReported()
{
    if (!_data._hasPending || _data._serverReported)
        return;
    _data._serverReported = true;
    Save();
}

void UserPendingResultModel::MarkAdsRewardGranted()
{
    if (!_data._hasPending || _data._adsRewardGranted)
        return;
    _data._adsRewardGranted = true;
    Save();
}

void UserPendingResultModel::Clear()
{
    if (!_data._hasPending)
        return;
    _data = {};
    Save();
}

} // namespace Morvane::Template
