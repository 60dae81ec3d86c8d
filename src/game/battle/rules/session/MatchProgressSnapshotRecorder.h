#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Morvane::Template {

class TimeEventChannel;
class UserDataManager;
class UserInGameModel;
class UserPendingEntryFeeModel;
class UserPendingResultModel;

/// Keeps the pending match result up to date with the progress reached, so that a match cut short (the app killed,
/// the relay lost) can still be settled in the lobby: the wave in co-op, the rank and wave in PvP. Dungeon,
/// balance-test and idle matches are not tracked. Progress is recorded only once the match's entry fee is final,
/// that is once the match was seen to run (a bot match's session started, an online match's simulation advanced):
/// a match cut short before that leaves no progress, and the lobby gives its fee back.
class MatchProgressSnapshotRecorder final : public Engine::Component {
    FIELDS(MatchProgressSnapshotRecorder)

public:
    static constexpr float PVP_POLL_INTERVAL_SECONDS = 0.5f;

    /// Binds the models and the clock, decides whether the match is tracked and records a first snapshot of it.
    void Initialize(Engine::Ref<UserDataManager> userDataManager);
    /// PvP, or a Multi, Bot or Tutorial match; never Dungeon, BalanceTest or Idle.
    static bool IsTargetMatch();
    bool IsTracking() const noexcept { return _isTargetMatch; }
    /// Called as the entry fee becomes final, before it is cleared: records the progress held back until then (the
    /// co-op wave, the duel's rank) at once, so that no write leaves the fee spent and no progress kept. From then on
    /// the match records as one whose fee is final.
    void RecordAsEntryFeeBecomesFinal();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleWaveChanged(int wave);
    void RecordSnapshot(int wave);
    void RecordPvpSnapshot();
    void RecordHeldBackWave();
    bool IsEntryFeePending() const;
    int64_t ServerNowTicks() const;

    Engine::Ref<UserInGameModel> _inGameModel;
    Engine::Ref<UserPendingResultModel> _pendingResultModel;
    Engine::Ref<UserPendingEntryFeeModel> _entryFeeModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _isTargetMatch = false;
    float _pollElapsed = 0;
    int _lastRecordedPvpRank = 0;
    bool _isCoopSnapshotWaiting = false; // a co-op wave held back until the entry fee is final
    bool _isEntryFeeFinal = false; // told so, while the fee may still be on the disk
    bool _subscribed = false;
};

} // namespace Morvane::Template
