/*
 * Listens on the tutorial channel while enabled and fires its action list when the started step's
 * index equals the wired one. The channel is fetched once in OnCreate, before the first
 * subscription. A step that starts while the component is disabled is missed, not replayed later.
 */
#include "game/tutorial/TutorialStepAction.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/events/EventHub.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialStepAction);

void TutorialStepAction::OnCreate()
{
    _eventChannel = EventHub::Instance()->GetEvent<TutorialEventChannel>();
}

void TutorialStepAction::OnEnable()
{
    if (_eventChannel)
        _eventChannel->OnStepStarted.Subscribe(this, &TutorialStepAction::HandleStepStarted);
}

void TutorialStepAction::OnDisable()
{
    if (_eventChannel)
        _eventChannel->OnStepStarted.Unsubscribe(this, &TutorialStepAction::HandleStepStarted);
}

void TutorialStepAction::HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step)
{
    if (step && step->StepIndex == _targetStepIndex && !_onStepStarted.IsEmpty())
        _onStepStarted.Invoke();
}

} // namespace Morvane::Template
