/*
 * Keeps the online match in play on the device, where a stored room name is what marks a session
 * as pending. Starting or clearing a session saves, syncs and then raises its event, while the
 * smaller marks made during a match only save.
 */
#include "game/player/journals/UserNetworkSessionModel.h"

#include "engine/base/DateTime.h"

namespace Morvane::Template {

void UserNetworkSessionModel::Set(
    const std::string& roomName, const std::string& region, const std::string& userId, int matchType, int pvpDungeonIdx)
{
    _data._lastRoomName = roomName;
    _data._lastRegion = region;
    _data._lastUserId = userId;
    _data._lastMatchType = matchType;
    _data._lastPvpDungeonIdx = pvpDungeonIdx;
    _data._lastMatchStartUtcTicks = Engine::DateTime::DeviceUtcNow().UtcTicks();
    // Zeroing both later stamps keeps an earlier match's times out of LastSeenUtcTicks, which
    // takes the largest of the three.
    _data._lastDisconnectUtcTicks = 0;
    _data._lastAliveUtcTicks = 0;
    Save();
    Sync();
    OnSessionSet.Raise();
}

void UserNetworkSessionModel::MarkDisconnected()
{
    _data._lastDisconnectUtcTicks = Engine::DateTime::DeviceUtcNow().UtcTicks();
    Save();
}

void UserNetworkSessionModel::MarkAlive()
{
    _data._lastAliveUtcTicks = Engine::DateTime::DeviceUtcNow().UtcTicks();
    Save();
}

void UserNetworkSessionModel::SetLastKnownPhase(int phase)
{
    _data._lastKnownPhase = phase;
    Save();
}

void UserNetworkSessionModel::Clear()
{
    _data = {};
    Save();
    Sync();
    OnSessionCleared.Raise();
}

void UserNetworkSessionModel::ResetData()
{
    UserPreferenceModel::ResetData();
    OnDataLoaded();
}

void UserNetworkSessionModel::OnDataLoaded()
{
    if (HasPendingSession())
        OnSessionSet.Raise();
}

} // namespace Morvane::Template
