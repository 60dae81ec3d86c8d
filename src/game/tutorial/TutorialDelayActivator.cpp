/*
 * Applies a fixed active state to a target some time after one particular step starts. The channel
 * found in OnCreate is subscribed to while the component is enabled, and a matching step launches
 * a separate waiting task.
 */
#include "game/tutorial/TutorialDelayActivator.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/events/EventHub.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialDelayActivator);

void TutorialDelayActivator::OnCreate()
{
    _eventChannel = EventHub::Instance()->GetEvent<TutorialEventChannel>();
}

void TutorialDelayActivator::OnEnable()
{
    if (_eventChannel)
        _eventChannel->OnStepStarted.Subscribe(this, &TutorialDelayActivator::HandleStepStarted);
}

void TutorialDelayActivator::OnDisable()
{
    if (_eventChannel)
        _eventChannel->OnStepStarted.Unsubscribe(this, &TutorialDelayActivator::HandleStepStarted);
}

void TutorialDelayActivator::HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step)
{
    // The wait is bound to destruction, not to disabling: once begun, it still switches the target
    // if this component is disabled meanwhile. A repeated start of the step begins another wait
    // beside the first.
    if (step && step->StepIndex == _targetStepIndex)
        ApplyAfterDelay(DestroyToken()).Forget();
}

Engine::Task<> TutorialDelayActivator::ApplyAfterDelay(Engine::CancellationToken token)
{
    // A delay of 0 or less skips the await, so the target switches within the step event itself.
    if (_delay > 0) {
        if (_useUnscaledTime)
            co_await Engine::DelayUnscaled(_delay, token);
        else
            co_await Engine::Delay(_delay, token);
    }
    if (_target)
        _target->SetActive(_activate);
}

} // namespace Morvane::Template
