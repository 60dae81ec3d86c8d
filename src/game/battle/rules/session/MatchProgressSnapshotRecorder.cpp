#include "game/battle/rules/session/MatchProgressSnapshotRecorder.h"

#include "engine/base/DateTime.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PaidResultJournal.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {
REGISTER_COMPONENT(MatchProgressSnapshotRecorder);

namespace {

/// The own lane's rank and the wave it reached, from the settled frame; false when there is nothing to record.
bool TryResolvePvpProgress(int& wave, int& rank)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return false;
    const int lane = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    if (lane < 0 || lane > 3)
        return false;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    const int laneRank = globals.PvpLaneRank[size_t(lane)];
    rank = laneRank != 0 ? laneRank : 4 - globals.PvpDeathCount;
    if (rank < 1 || rank > 4)
        return false;
    if (globals.PvpLaneDeathWave[size_t(lane)] > 0)
        wave = globals.PvpLaneDeathWave[size_t(lane)];
    return true;
}

} // namespace

bool MatchProgressSnapshotRecorder::IsTargetMatch()
{
    const EMatchType type = MatchSessionType::Current();
    if (type == EMatchType::Dungeon || type == EMatchType::BalanceTest)
        return false;
    // The tutorial's result is paid on its quit button, after its checkpoint has moved the player on to the lobby: its
    // snapshot lets the lobby pay a result the player closed the game on.
    return MatchSessionType::IsPvpMatch() || type == EMatchType::Multi || type == EMatchType::Bot
        || type == EMatchType::Tutorial;
}

void MatchProgressSnapshotRecorder::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    Unsubscribe();
    _inGameModel = userDataManager ? userDataManager->UserInGameModel() : Engine::Ref<UserInGameModel>();
    _pendingResultModel
        = userDataManager ? userDataManager->UserPendingResultModel() : Engine::Ref<UserPendingResultModel>();
    _entryFeeModel
        = userDataManager ? userDataManager->UserPendingEntryFeeModel() : Engine::Ref<UserPendingEntryFeeModel>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _timeEventChannel = hub ? hub->GetEvent<TimeEventChannel>() : Engine::Ref<TimeEventChannel>();
    _isTargetMatch = IsTargetMatch();
    // A paid match's journal may still wait for its pay to be uploaded. Gone on with, the new match's journal would
    // keep the old one's start, and the lobby would cap a wave cut short by the time since that match began.
    if (_isTargetMatch && _pendingResultModel && PaidResultJournal::IsPaid(*userDataManager))
        _pendingResultModel->Clear();
    _lastRecordedPvpRank = 0;
    _pollElapsed = 0;
    _isCoopSnapshotWaiting = false;
    _isEntryFeeFinal = false;
    if (IsEnabled())
        Subscribe();
    if (_isTargetMatch && _inGameModel)
        RecordSnapshot(_inGameModel->Wave());
}

void MatchProgressSnapshotRecorder::RecordAsEntryFeeBecomesFinal()
{
    _isEntryFeeFinal = true;
    if (!_isTargetMatch || !_inGameModel)
        return;
    if (MatchSessionType::IsPvpMatch()) {
        if (!GameResultHandler::IsEnded())
            RecordPvpSnapshot();
        return;
    }
    RecordHeldBackWave();
}

void MatchProgressSnapshotRecorder::RecordHeldBackWave()
{
    if (_isTargetMatch && _isCoopSnapshotWaiting && _inGameModel && !IsEntryFeePending())
        RecordSnapshot(_inGameModel->Wave());
}

void MatchProgressSnapshotRecorder::OnEnable()
{
    if (_inGameModel)
        Subscribe();
}

void MatchProgressSnapshotRecorder::OnDisable()
{
    Unsubscribe();
}

void MatchProgressSnapshotRecorder::OnDestroy()
{
    Unsubscribe();
}

void MatchProgressSnapshotRecorder::OnUpdate()
{
    if (!_isTargetMatch)
        return;
    if (_isCoopSnapshotWaiting) {
        // A fee cleared without the recorder being told is seen here.
        RecordHeldBackWave();
        return;
    }
    if (!MatchSessionType::IsPvpMatch())
        return;
    _pollElapsed += Engine::Time::UnscaledDeltaTime();
    if (_pollElapsed < PVP_POLL_INTERVAL_SECONDS)
        return;
    _pollElapsed = 0;
    if (!GameResultHandler::IsEnded())
        RecordPvpSnapshot();
}

void MatchProgressSnapshotRecorder::Subscribe()
{
    if (_subscribed || !_inGameModel)
        return;
    _inGameModel->OnWaveChanged.Subscribe(this, &MatchProgressSnapshotRecorder::HandleWaveChanged);
    _subscribed = true;
}

void MatchProgressSnapshotRecorder::Unsubscribe()
{
    if (!_subscribed)
        return;
    if (_inGameModel)
        _inGameModel->OnWaveChanged.Unsubscribe(this, &MatchProgressSnapshotRecorder::HandleWaveChanged);
    _subscribed = false;
}

void MatchProgressSnapshotRecorder::HandleWaveChanged(int wave)
{
    if (_isTargetMatch)
        RecordSnapshot(wave);
}

void MatchProgressSnapshotRecorder::RecordSnapshot(int wave)
{
    if (!_pendingResultModel || !_inGameModel || GameResultHandler::IsEnded())
        return;
    if (MatchSessionType::IsPvpMatch()) {
        RecordPvpSnapshot();
        return;
    }
    // Until the fee is final the match has not been seen to run: the model still holds its first wave, and a wave
    // saved then would count as play in the lobby, which would keep the energy and pay a wave for a match cut short
    // before it began. The wave reached is recorded as soon as the fee is final.
    if (IsEntryFeePending()) {
        _isCoopSnapshotWaiting = true;
        return;
    }
    _isCoopSnapshotWaiting = false;
    _pendingResultModel->SaveCoopProgress(static_cast<int>(MatchSessionType::Current()), wave,
        static_cast<int>(_inGameModel->Difficulty()), _inGameModel->EnergyMultiplier(), ServerNowTicks());
}

void MatchProgressSnapshotRecorder::RecordPvpSnapshot()
{
    if (!_pendingResultModel || !_inGameModel)
        return;
    // A duel's entry fee stays pending until its simulation was seen to advance. Before that a lane that has not
    // fallen reads fourth, and a rank saved then would count as play in the lobby: a duel cut short before it ran
    // would keep its ticket and pay a fourth place.
    if (IsEntryFeePending())
        return;
    int wave = _inGameModel->Wave();
    int rank = 0;
    if (!TryResolvePvpProgress(wave, rank))
        return;
    if (rank == _lastRecordedPvpRank && wave == _pendingResultModel->Wave())
        return;
    _lastRecordedPvpRank = rank;
    _pendingResultModel->SavePvpProgress(wave, rank, BotMatchSession::IsActive(), ServerNowTicks());
}

bool MatchProgressSnapshotRecorder::IsEntryFeePending() const
{
    return !_isEntryFeeFinal && _entryFeeModel && _entryFeeModel->HasPending();
}

int64_t MatchProgressSnapshotRecorder::ServerNowTicks() const
{
    Engine::DateTime now;
    if (_timeEventChannel && _timeEventChannel->TryGetBaseNow(now))
        return now.UtcTicks();
    return 0;
}

} // namespace Morvane::Template
