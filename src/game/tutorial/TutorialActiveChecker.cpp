/*
 * Switches an object on or off by whether the tutorial is still open. OnCreate applies the present
 * state once, and the subscription it makes for an open tutorial applies the opposite state on
 * clearing.
 */
#include "game/tutorial/TutorialActiveChecker.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialActiveChecker);

void TutorialActiveChecker::OnCreate()
{
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _tutorialModel = data->UserTutorialModel();
    // A missing model counts as cleared: the object then takes its after-tutorial state and
    // nothing is subscribed, which is also why the model can be used unchecked below.
    const bool clear = !_tutorialModel || _tutorialModel->IsClearOrSkipped();
    if (!clear)
        _tutorialModel->OnTutorialCleared.Subscribe(this, &TutorialActiveChecker::HandleTutorialCleared);
    Apply(!clear);
}

void TutorialActiveChecker::OnDestroy()
{
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Unsubscribe(this, &TutorialActiveChecker::HandleTutorialCleared);
}

void TutorialActiveChecker::HandleTutorialCleared()
{
    Apply(false);
}

void TutorialActiveChecker::Apply(bool isTutorialActive)
{
    if (_isEnable) {
        if (_targetObject)
            _targetObject->SetActive(isTutorialActive);
        return;
    }
    GetNode().SetActive(!isTutorialActive);
}

} // namespace Morvane::Template
