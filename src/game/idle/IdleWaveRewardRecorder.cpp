/*
 * Passes idle wave clears from the event channel on to the reward service, between RegisterEvent
 * and UnRegisterEvent.
 */
#include "game/idle/IdleWaveRewardRecorder.h"

#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/idle/IIdleWaveRewardService.h"

namespace Morvane::Template {

IdleWaveRewardRecorder::IdleWaveRewardRecorder(Engine::Ref<IIdleWaveRewardService> waveRewardService)
    : _waveRewardService(std::move(waveRewardService))
{
}

void IdleWaveRewardRecorder::RegisterEvent()
{
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    // Without a channel, registration does nothing, and UnRegisterEvent tolerates that too.
    if (_waveEventChannel)
        _waveEventChannel->OnIdleWaveCleared.Subscribe(this, &IdleWaveRewardRecorder::HandleWaveCleared);
}

void IdleWaveRewardRecorder::UnRegisterEvent()
{
    if (_waveEventChannel)
        _waveEventChannel->OnIdleWaveCleared.Unsubscribe(this, &IdleWaveRewardRecorder::HandleWaveCleared);
    _waveEventChannel.Reset();
}

void IdleWaveRewardRecorder::HandleWaveCleared(const int32_t& wave, const bool&)
{
    // The result is ignored: false merely means there was nothing new to claim.
    _waveRewardService->TryClaim(wave);
}

} // namespace Morvane::Template
