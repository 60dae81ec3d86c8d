/*
 * Keeps the player's in-match progress in _data: each change is written there first, then
 * announced where an event exists, then passed to Save, so a listener already reads the new value.
 * The ad count is tied to a match by the start ticks that AddShowAdsCount stores, and
 * RecountShowAds compares them to skip a match already counted.
 */
#include "game/player/models/UserInGameRecordModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

void UserInGameRecordModel::AddDetectEnemy(int index)
{
    if (std::ranges::find(_data._detectEnemyList, index) == _data._detectEnemyList.end())
        _data._detectEnemyList.push_back(index);
    OnDetectEnemyChanged.Raise(index);
    Save();
}

void UserInGameRecordModel::SetHighestStage(int stage)
{
    if (stage <= _data._highestStage)
        return;
    _data._highestStage = stage;
    OnHighestStageChanged.Raise(stage);
    Save();
}

void UserInGameRecordModel::AddShowAdsCount(int64_t matchStartServerTicks)
{
    ++_data._adsData.ShowAdsCount;
    _data._adsCountedMatchStartTicks = matchStartServerTicks;
    OnShowAdsCountChanged.Raise();
    Save();
}

void UserInGameRecordModel::RecountShowAds(int64_t matchStartServerTicks, const Engine::DateTime& matchSavedAt)
{
    // A journal without its start cannot be told from another match's: its ad is counted.
    if (matchStartServerTicks > 0 && matchStartServerTicks == _data._adsCountedMatchStartTicks)
        return;
    // The arguments run the other way round than in PerformDailyResetIfNeeded: here the last reset
    // comes first and the match's save second.
    if (UtilExtensions::IsPast(_data._adsData.LastResetDate, matchSavedAt))
        return;
    AddShowAdsCount(matchStartServerTicks);
}

void UserInGameRecordModel::MarkMatchSettled(int64_t matchStartServerTicks, int64_t savedServerTicks)
{
    _data._settledMatchStartTicks = matchStartServerTicks;
    _data._settledMatchSavedTicks = savedServerTicks;
    Save();
}

void UserInGameRecordModel::PerformDailyResetIfNeeded(const Engine::DateTime& currentTime)
{
    if (!UtilExtensions::IsPast(currentTime, _data._adsData.LastResetDate))
        return;
    _data._adsData.LastResetDate = currentTime;
    // _adsCountedMatchStartTicks is left alone, so RecountShowAds still recognises a match counted
    // before the reset.
    _data._adsData.ShowAdsCount = 0;
    OnShowAdsCountChanged.Raise();
    Save();
}

} // namespace Morvane::Template
