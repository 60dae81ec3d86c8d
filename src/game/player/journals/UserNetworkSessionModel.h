#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserPreferenceModel.h"

#include <algorithm>

namespace Morvane::Template {

struct UserNetworkSessionData {
    std::string _lastRoomName;
    std::string _lastRegion;
    std::string _lastUserId;
    int64_t _lastMatchStartUtcTicks = 0;
    int64_t _lastDisconnectUtcTicks = 0;
    int _lastKnownPhase = 0;
    int _lastMatchType = 0;
    int _lastPvpDungeonIdx = 0;
    int64_t _lastAliveUtcTicks = 0; // the last time the match was seen running here; 0 before the first mark
    FIELDS(UserNetworkSessionData, _lastRoomName, _lastRegion, _lastUserId, _lastMatchStartUtcTicks,
        _lastDisconnectUtcTicks, _lastKnownPhase, _lastMatchType, _lastPvpDungeonIdx, _lastAliveUtcTicks)
};

/// The relay room of the online match in play, on the device, so the lobby can offer to rejoin after a disconnect or
/// a restart.
class UserNetworkSessionModel final : public UserPreferenceModel<UserNetworkSessionData> {
public:
    explicit UserNetworkSessionModel(Engine::Ref<ISaveService> saveService)
        : UserPreferenceModel(std::move(saveService))
    {
    }

    bool HasPendingSession() const noexcept { return !_data._lastRoomName.empty(); }
    void Set(const std::string& roomName, const std::string& region, const std::string& userId, int matchType,
        int pvpDungeonIdx);
    void MarkDisconnected();
    /// Notes that the match still runs on this device, so that a crash or a kill, which leaves no disconnect behind,
    /// is aged from its last sign of life rather than from the match start.
    void MarkAlive();
    void SetLastKnownPhase(int phase);
    void Clear();
    void ResetData() override;
    void OnDataLoaded() override;

    const std::string& LastRoomName() const noexcept { return _data._lastRoomName; }
    const std::string& LastRegion() const noexcept { return _data._lastRegion; }
    const std::string& LastUserId() const noexcept { return _data._lastUserId; }
    int64_t LastMatchStartUtcTicks() const noexcept { return _data._lastMatchStartUtcTicks; }
    int64_t LastDisconnectUtcTicks() const noexcept { return _data._lastDisconnectUtcTicks; }
    int64_t LastAliveUtcTicks() const noexcept { return _data._lastAliveUtcTicks; }
    /// The latest moment the match is known to have run here: its start, its disconnect or its last mark alive.
    int64_t LastSeenUtcTicks() const noexcept
    {
        return std::max({ _data._lastMatchStartUtcTicks, _data._lastDisconnectUtcTicks, _data._lastAliveUtcTicks });
    }
    int LastKnownPhase() const noexcept { return _data._lastKnownPhase; }
    int LastMatchType() const noexcept { return _data._lastMatchType; }
    int LastPvpDungeonIdx() const noexcept { return _data._lastPvpDungeonIdx; }

    Engine::Event<> OnSessionSet;
    Engine::Event<> OnSessionCleared;

private:
    bool RunsOnDataLoadedAfterLoad() const override { return true; }
};

} // namespace Morvane::Template
