/*
 * Carries out the pause, resume and speed requests that arrive over event channels. Two values are
 * kept apart: the engine's time scale, which Pause and Resume switch between 0 and 1, and the
 * channel's CurrentScale, which holds the chosen game speed. Subscriptions last only while the
 * component is enabled.
 */
#include "game/services/TimeScaleManager.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TimeScaleManager);

void TimeScaleManager::OnCreate()
{
    _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
    _timeScaleEventChannel = EventHub::Instance()->GetEvent<TimeScaleEventChannel>();
}

void TimeScaleManager::OnEnable()
{
    if (_timeScaleEventChannel) {
        _timeScaleEventChannel->OnSetGameSpeed.Subscribe(this, &TimeScaleManager::HandleSetGameSpeed);
        _timeScaleEventChannel->OnPause.Subscribe(this, &TimeScaleManager::Pause);
        _timeScaleEventChannel->OnResume.Subscribe(this, &TimeScaleManager::Resume);
    }
    if (_serviceEventChannel)
        _serviceEventChannel->OnSceneInitializeComplete.Subscribe(this, &TimeScaleManager::Initialize);
}

void TimeScaleManager::OnDisable()
{
    // Mirrors OnEnable; each subscription added there needs its removal here.
    if (_timeScaleEventChannel) {
        _timeScaleEventChannel->OnSetGameSpeed.Unsubscribe(this, &TimeScaleManager::HandleSetGameSpeed);
        _timeScaleEventChannel->OnPause.Unsubscribe(this, &TimeScaleManager::Pause);
        _timeScaleEventChannel->OnResume.Unsubscribe(this, &TimeScaleManager::Resume);
    }
    if (_serviceEventChannel)
        _serviceEventChannel->OnSceneInitializeComplete.Unsubscribe(this, &TimeScaleManager::Initialize);
}

float TimeScaleManager::CurrentScale() const
{
    // Without a channel the speed reads as normal, 1.
    return _timeScaleEventChannel ? _timeScaleEventChannel->CurrentScale : 1.0f;
}

void TimeScaleManager::SetGameSpeed(float speed)
{
    // Only the channel's value changes, so setting a speed during a pause does not end the pause.
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->CurrentScale = speed;
}

void TimeScaleManager::Pause()
{
    if (Engine::Time::TimeScale() != 0.0f)
        Engine::Time::SetTimeScale(0.0f);
}

void TimeScaleManager::Resume()
{
    // Acts only on a full stop and returns to 1, not to an earlier scale; a scale of 0.5 would be
    // left as it is.
    if (Engine::Time::TimeScale() == 0.0f)
        Engine::Time::SetTimeScale(1.0f);
}

bool TimeScaleManager::IsPaused() const
{
    return Engine::Time::TimeScale() == 0.0f;
}

void TimeScaleManager::Initialize()
{
    // Runs after each completed scene initialization and hands the helper's current speed to the
    // channel.
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->SyncGameSpeed(GameSpeedHelper::CurrentSpeed());
}

} // namespace Morvane::Template
