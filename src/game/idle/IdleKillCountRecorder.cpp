/*
 * Counts enemy deaths for the idle score while a challenge is running. A challenge start decides
 * whether its kills count, each death then updates the season model, and a cleared wave stops the
 * counting until the next start. Entering the infinite phase changes both that decision and the
 * way kills are stored.
 */
#include "game/idle/IdleKillCountRecorder.h"

#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"

namespace Morvane::Template {

IdleKillCountRecorder::IdleKillCountRecorder(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

void IdleKillCountRecorder::RegisterEvent()
{
    const auto hub = EventHub::Instance();
    _waveEventChannel = hub->GetEvent<WaveEventChannel>();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    // Each channel is checked separately, so one missing from the hub does not stop the other from
    // being used.
    if (_waveEventChannel) {
        _waveEventChannel->OnInfiniteWaveEntered.Subscribe(this, &IdleKillCountRecorder::HandleInfiniteWaveEntered);
        _waveEventChannel->OnIdleChallengeStarted.Subscribe(this, &IdleKillCountRecorder::HandleChallengeStarted);
        _waveEventChannel->OnIdleWaveCleared.Subscribe(this, &IdleKillCountRecorder::HandleWaveCleared);
    }
    if (_enemyEventChannel)
        _enemyEventChannel->OnEnemyDeath.Subscribe(this, &IdleKillCountRecorder::HandleEnemyDeath);
}

void IdleKillCountRecorder::UnRegisterEvent()
{
    if (_waveEventChannel) {
        _waveEventChannel->OnInfiniteWaveEntered.Unsubscribe(this, &IdleKillCountRecorder::HandleInfiniteWaveEntered);
        _waveEventChannel->OnIdleChallengeStarted.Unsubscribe(this, &IdleKillCountRecorder::HandleChallengeStarted);
        _waveEventChannel->OnIdleWaveCleared.Unsubscribe(this, &IdleKillCountRecorder::HandleWaveCleared);
    }
    if (_enemyEventChannel)
        _enemyEventChannel->OnEnemyDeath.Unsubscribe(this, &IdleKillCountRecorder::HandleEnemyDeath);
    _waveEventChannel.Reset();
    _enemyEventChannel.Reset();
}

void IdleKillCountRecorder::HandleInfiniteWaveEntered()
{
    // This does not start counting by itself; a challenge start does. If an attempt is already
    // being counted, its next kills are added to the total.
    _isInfinite = true;
}

void IdleKillCountRecorder::HandleChallengeStarted(const int32_t& wave)
{
    _attemptKillCount = 0;
    // With a best wave of 8, an attempt at wave 8 counts and a replay of wave 5 does not; in the
    // infinite phase the wave does not matter.
    _isCounting = _isInfinite || wave == _userDataManager->UserIdleSeasonModel()->GetPatrolBestWave();
}

void IdleKillCountRecorder::HandleWaveCleared(const int32_t&, const bool&)
{
    _isCounting = false;
}

void IdleKillCountRecorder::HandleEnemyDeath(const Engine::Ref<IEnemy>&)
{
    if (!_isCounting)
        return;
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    if (_isInfinite) {
        // Here the model gets an increment of one, whereas the branch below passes the attempt's
        // running total: the third kill sends 3.
        model->AddChallengeKillCount(1);
        return;
    }
    ++_attemptKillCount;
    model->UpdateChallengeKillCount(_attemptKillCount);
}

} // namespace Morvane::Template
