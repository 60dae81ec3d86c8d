/*
 * Disables a scroll view while the player's tutorial is neither cleared nor skipped, and enables
 * it again when the model reports the clear. OnCreate takes the view from its own node if none was
 * wired. Without a tutorial model the view is left enabled, so missing user data does not lock the
 * screen.
 */
#include "game/tutorial/TutorialScrollLock.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialScrollLock);

void TutorialScrollLock::OnCreate()
{
    if (!_scrollRect)
        _scrollRect = GetComponent<Engine::UI::ScrollView>();
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _tutorialModel = data->UserTutorialModel();
    if (!_tutorialModel || _tutorialModel->IsClearOrSkipped()) {
        if (_scrollRect)
            _scrollRect->SetEnabled(true);
        return;
    }
    _tutorialModel->OnTutorialCleared.Subscribe(this, &TutorialScrollLock::HandleTutorialCleared);
    if (_scrollRect) {
        // Leftover momentum is stopped first, so the content rests where it is locked.
        _scrollRect->StopMovement();
        _scrollRect->SetEnabled(false);
    }
}

void TutorialScrollLock::OnDestroy()
{
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Unsubscribe(this, &TutorialScrollLock::HandleTutorialCleared);
}

void TutorialScrollLock::HandleTutorialCleared()
{
    if (_scrollRect)
        _scrollRect->SetEnabled(true);
}

} // namespace Morvane::Template
