/*
 * Turns wave, boss, life and lane events into "try", "clear" and "fail" logs for milestone waves.
 * _pendingWave links them: a wave start arms it, and whichever outcome comes first sends one log
 * and sets it back to -1, so later outcomes of the same milestone send nothing. Channel events and
 * PvP lane events end in the same handlers, and OwnLaneSettled silences wave starts once the
 * player's lane is decided.
 */
#include "game/services/analytics/WaveStageLogTracker.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/pvp/PvpLaneSettledEvents.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/services/analytics/EventLogSender.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(WaveStageLogTracker);

void WaveStageLogTracker::OnCreate()
{
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    _enemyEventChannel = EventHub::Instance()->GetEvent<EnemyEventChannel>();
}

void WaveStageLogTracker::OnEnable()
{
    if (_waveEventChannel) {
        _waveEventChannel->OnWaveStart.Subscribe(this, &WaveStageLogTracker::HandleWaveStart);
        _waveEventChannel->OnBossClear.Subscribe(this, &WaveStageLogTracker::HandleBossClear);
        _waveEventChannel->OnStageClear.Subscribe(this, &WaveStageLogTracker::HandleStageClear);
    }
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &WaveStageLogTracker::HandleLifeDepleted);
    // The callback tests this reference before use, so a lane event that comes after the component
    // is gone does nothing.
    const Engine::Ref<WaveStageLogTracker> self(this);
    SubscribePvpLaneSettled(QuantumViewFrame::Events(), _subscriptions, [self](int32_t lane, bool cleared) {
        if (self)
            self->HandleLaneSettled(lane, cleared);
    });
}

void WaveStageLogTracker::OnDisable()
{
    if (_waveEventChannel) {
        _waveEventChannel->OnWaveStart.Unsubscribe(this, &WaveStageLogTracker::HandleWaveStart);
        _waveEventChannel->OnBossClear.Unsubscribe(this, &WaveStageLogTracker::HandleBossClear);
        _waveEventChannel->OnStageClear.Unsubscribe(this, &WaveStageLogTracker::HandleStageClear);
    }
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &WaveStageLogTracker::HandleLifeDepleted);
    // Drops the lane subscriptions, so enabling again does not add a second set beside the first.
    _subscriptions.clear();
}

void WaveStageLogTracker::Send(std::string_view suffix) const
{
    // Stage 3 gives a display difficulty of 2, so starting its wave 10 logs
    // "stage_02_wave_10_try".
    EventLogSender::SendLog(
        fmt::format("stage_{:02}_wave_{}_{}", _displayDifficulty, _pendingWave, suffix), std::string_view(), true);
}

void WaveStageLogTracker::HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t&)
{
    _displayDifficulty = stage - 1;
    if (OwnLaneSettled()) {
        // Disarmed without a log: the lane's result has already decided the milestone.
        _pendingWave = -1;
        return;
    }
    const bool milestone = wave % 10 == 0 && !MatchSessionType::IsSoloSession();
    // Joining again at wave 20 arms 20 without a second "try"; the start of wave 21 then logs the
    // clear of wave 20.
    if (!_rejoinHandled && PhotonMatchSession::IsRejoinSession()) {
        _rejoinHandled = true;
        if (milestone)
            _pendingWave = wave;
        return;
    }
    _rejoinHandled = true;
    // The old milestone is closed before a new one is armed, as both share _pendingWave.
    if (_pendingWave > 0) {
        Send("clear");
        _pendingWave = -1;
    }
    if (milestone) {
        _pendingWave = wave;
        Send("try");
    }
}

void WaveStageLogTracker::HandleBossClear()
{
    if (_pendingWave > 0)
        Send("clear");
    _pendingWave = -1;
}

void WaveStageLogTracker::HandleLifeDepleted()
{
    if (_pendingWave > 0)
        Send("fail");
    _pendingWave = -1;
}

void WaveStageLogTracker::HandleStageClear(const bool& isClear)
{
    if (isClear && _pendingWave > 0)
        Send("clear");
    _pendingWave = -1;
}

void WaveStageLogTracker::HandleLaneSettled(int32_t lane, bool cleared)
{
    // Lanes count from 0 and player indices from 1, so lane 2 belongs to player 3. Only the first
    // result of the own lane counts.
    if (_ownLaneSettled || lane + 1 != LocalPlayerSlotResolver::UserPlayerIndex().Value)
        return;
    _ownLaneSettled = true;
    if (cleared)
        HandleStageClear(true);
    else
        HandleLifeDepleted();
}

bool WaveStageLogTracker::OwnLaneSettled() const
{
    if (_ownLaneSettled)
        return true;
    if (!MatchSessionType::IsPvpMatch())
        return false;
    // A rejoined player may have missed the lane event, so the rank in the verified frame is read
    // too; nonzero means settled. Without a frame, or with a lane outside 0 to 3, the answer is
    // false.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int lane = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    return frame && lane >= 0 && lane < 4 && Globals(*frame).PvpLaneRank[size_t(lane)] != 0;
}

} // namespace Morvane::Template
