/*
 * Reveals and plays a finger guide once, when the tutorial clears during this component's
 * lifetime. OnCreate hides the guide in every case and subscribes if the tutorial is still open;
 * the handler then drops its own subscription.
 */
#include "game/tutorial/TutorialClearHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/ui/toolkit/animation/UI_FingerGuideMover.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialClearHandler);

void TutorialClearHandler::OnCreate()
{
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _tutorialModel = data->UserTutorialModel();
    if (_fingerGuideMover)
        _fingerGuideMover->GetNode().SetActive(false);
    if (_tutorialModel && !_tutorialModel->IsClearOrSkipped())
        _tutorialModel->OnTutorialCleared.Subscribe(this, &TutorialClearHandler::HandleTutorialCleared);
}

void TutorialClearHandler::OnDestroy()
{
    // Covers destruction before the tutorial clears, when the model would otherwise keep a
    // subscription to a destroyed component.
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Unsubscribe(this, &TutorialClearHandler::HandleTutorialCleared);
}

void TutorialClearHandler::HandleTutorialCleared()
{
    if (_fingerGuideMover) {
        // The node was hidden in OnCreate, so it is activated before the animation is started on
        // it.
        _fingerGuideMover->GetNode().SetActive(true);
        _fingerGuideMover->Play();
    }
    // Makes the handler one-shot: a later clear event would not restart the finger.
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Unsubscribe(this, &TutorialClearHandler::HandleTutorialCleared);
}

} // namespace Morvane::Template
