/*
 * Collects the buffs taken today and empties the list, count and time when a new day is found,
 * saving before listeners are told.
 */
#include "game/player/lobby/UserDailyBuffModel.h"

#include "game/core/util/UtilExtensions.h"

namespace Morvane::Template {

void UserDailyBuffModel::AddAcquiredBuff(int buffIdx, const Engine::DateTime& now)
{
    _data._acquiredBuffIdxList.push_back(buffIdx);
    ++_data._todayAcquireCount;
    _data._lastAcquireTimeUtc = now;
    Save();
    OnChanged.Raise();
}

void UserDailyBuffModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._lastResetDate))
        return;
    _data._acquiredBuffIdxList.clear();
    _data._todayAcquireCount = 0;
    _data._lastAcquireTimeUtc = Engine::DateTime::MinValue();
    // Without this stamp the next call would reset again and wipe the buffs taken since.
    _data._lastResetDate = now;
    Save();
    OnChanged.Raise();
}

} // namespace Morvane::Template
