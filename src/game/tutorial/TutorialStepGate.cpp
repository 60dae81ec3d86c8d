/*
 * Decides once, from the saved tutorial progress, whether a scene node is shown, and otherwise
 * waits for the tutorial to catch up. While enabled and still unrevealed, it listens to step
 * starts on the tutorial channel and to the saved model's cleared event. Either one leads to
 * Reveal, which is one-way: it shows the target and drops both subscriptions.
 */
#include "game/tutorial/TutorialStepGate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialStepGate);

void TutorialStepGate::OnCreate()
{
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _tutorialModel = data->UserTutorialModel();
    _eventChannel = EventHub::Instance()->GetEvent<TutorialEventChannel>();
    if (!_eventChannel) {
        RLog::LogError("EventChannelManager에 TutorialEventChannel이 등록되지 않음", "TutorialStepGate");
        SetEnabled(false);
        return;
    }
    // With a reveal index of 5, a saved index of 5 or 7 shows the target at once and 4 hides it.
    // Without a model the target starts hidden.
    _revealed
        = _tutorialModel && (_tutorialModel->IsClearOrSkipped() || _tutorialModel->TutorialIndex() >= _revealStepIndex);
    if (_target)
        _target->SetActive(_revealed);
}

void TutorialStepGate::OnEnable()
{
    if (_revealed || !_eventChannel)
        return;
    _eventChannel->OnStepStarted.Subscribe(this, &TutorialStepGate::HandleStepStarted);
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Subscribe(this, &TutorialStepGate::HandleTutorialCleared);
}

void TutorialStepGate::OnDisable()
{
    Unsubscribe();
}

void TutorialStepGate::Unsubscribe()
{
    if (_eventChannel)
        _eventChannel->OnStepStarted.Unsubscribe(this, &TutorialStepGate::HandleStepStarted);
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Unsubscribe(this, &TutorialStepGate::HandleTutorialCleared);
}

void TutorialStepGate::HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step)
{
    // At or past the number counts, so a gate at 5 also opens when step 6 starts without 5 having
    // been seen.
    if (step && step->StepIndex >= _revealStepIndex && !_revealed)
        Reveal();
}

void TutorialStepGate::HandleTutorialCleared()
{
    if (!_revealed)
        Reveal();
}

void TutorialStepGate::Reveal()
{
    // Set before the target is activated: if that enables this component, OnEnable sees the flag
    // and subscribes to nothing.
    _revealed = true;
    if (_target)
        _target->SetActive(true);
    Unsubscribe();
}

} // namespace Morvane::Template
