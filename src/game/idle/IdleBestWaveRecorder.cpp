/*
 * Turns wave channel events into progress stored in the season model: the best wave and the wave
 * held by a waiting boss. Handlers run only between RegisterEvent and UnRegisterEvent, which must
 * use the same channel object.
 */
#include "game/idle/IdleBestWaveRecorder.h"

#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/idle/IIdlePatrolService.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"

namespace Morvane::Template {

IdleBestWaveRecorder::IdleBestWaveRecorder(
    Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IIdlePatrolService> patrolService)
    : _userDataManager(std::move(userDataManager))
    , _patrolService(std::move(patrolService))
{
}

void IdleBestWaveRecorder::RegisterEvent()
{
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    if (!_waveEventChannel)
        return;
    _waveEventChannel->OnIdleWaveCleared.Subscribe(this, &IdleBestWaveRecorder::HandleWaveCleared);
    _waveEventChannel->OnIdleBossWaiting.Subscribe(this, &IdleBestWaveRecorder::HandleBossWaiting);
    _waveEventChannel->OnIdleChallengeStarted.Subscribe(this, &IdleBestWaveRecorder::HandleChallengeStarted);
}

void IdleBestWaveRecorder::UnRegisterEvent()
{
    // The channel is null when the hub had none or after an earlier call, so repeating this is
    // harmless.
    if (_waveEventChannel) {
        _waveEventChannel->OnIdleWaveCleared.Unsubscribe(this, &IdleBestWaveRecorder::HandleWaveCleared);
        _waveEventChannel->OnIdleBossWaiting.Unsubscribe(this, &IdleBestWaveRecorder::HandleBossWaiting);
        _waveEventChannel->OnIdleChallengeStarted.Unsubscribe(this, &IdleBestWaveRecorder::HandleChallengeStarted);
    }
    _waveEventChannel.Reset();
}

void IdleBestWaveRecorder::HandleWaveCleared(const int32_t& wave, const bool&)
{
    // Settling must come first: once the best wave rises, the minutes already passed would be
    // counted at the new wave's rate.
    _patrolService->SettleAccrual();
    // The stored value is one above the cleared wave, so clearing wave 7 passes 8.
    _userDataManager->UserIdleSeasonModel()->UpdatePatrolBestWave(wave + 1);
}

void IdleBestWaveRecorder::HandleBossWaiting(const int32_t& wave)
{
    _userDataManager->UserIdleSeasonModel()->SetBossBlockedWave(wave);
}

void IdleBestWaveRecorder::HandleChallengeStarted(const int32_t& wave)
{
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    // Zero means no boss is waiting. With a boss waiting at 10, a challenge at 9 keeps the mark,
    // while one at 10 or above clears it.
    if (model->GetBossBlockedWave() != 0 && wave >= model->GetBossBlockedWave())
        model->SetBossBlockedWave(0);
}

} // namespace Morvane::Template
