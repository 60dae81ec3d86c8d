/*
 * Listens to idle wave events and keeps the failure record in the season model. Time-outs add to
 * it and a sufficiently high clear removes it. It works only between RegisterEvent and
 * UnRegisterEvent.
 */
#include "game/idle/IdleRetryFailRecorder.h"

#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"

namespace Morvane::Template {

IdleRetryFailRecorder::IdleRetryFailRecorder(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

// The channel is kept so that unsubscribing reaches the same object. If there is none, nothing is
// subscribed and UnRegisterEvent has nothing to undo.
void IdleRetryFailRecorder::RegisterEvent()
{
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    if (!_waveEventChannel)
        return;
    _waveEventChannel->OnIdleWaveTimeOver.Subscribe(this, &IdleRetryFailRecorder::HandleWaveTimeOver);
    _waveEventChannel->OnIdleWaveCleared.Subscribe(this, &IdleRetryFailRecorder::HandleWaveCleared);
}

void IdleRetryFailRecorder::UnRegisterEvent()
{
    if (_waveEventChannel) {
        _waveEventChannel->OnIdleWaveTimeOver.Unsubscribe(this, &IdleRetryFailRecorder::HandleWaveTimeOver);
        _waveEventChannel->OnIdleWaveCleared.Unsubscribe(this, &IdleRetryFailRecorder::HandleWaveCleared);
    }
    _waveEventChannel.Reset();
}

void IdleRetryFailRecorder::HandleWaveTimeOver(const int32_t& wave, const bool&)
{
    _userDataManager->UserIdleSeasonModel()->AddRetryFail(wave);
}

void IdleRetryFailRecorder::HandleWaveCleared(const int32_t& wave, const bool&)
{
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    // Wave 0 means no record. With a record at wave 50, clearing 49 keeps it, while clearing 50 or
    // 52 removes it.
    if (model->GetRetryFailWave() != 0 && wave >= model->GetRetryFailWave())
        model->ClearRetryFail();
}

} // namespace Morvane::Template
