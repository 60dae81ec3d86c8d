/*
 * Follows the player's chosen difficulty and dresses the lobby to match. While enabled it listens
 * to the in-game model; each change picks a resource set, switches that set's scene roots and
 * hands the set to the viewer for sprites and colour.
 */
#include "game/ui/lobby/environment/UI_LobbyEnvironmentController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/lobby/environment/UI_LobbyEnvironmentViewer.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyEnvironmentController);

void UI_LobbyEnvironmentController::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_LobbyEnvironmentController::OnEnable()
{
    if (!_userDataManager || !_userDataManager->UserInGameModel())
        return;
    _userDataManager->UserInGameModel()->OnDifficultyChanged.Subscribe(
        this, &UI_LobbyEnvironmentController::HandleDifficultyChanged);
    // The event reports changes only, so the current difficulty is applied by hand. This also
    // catches up on a change made while the component was disabled.
    UpdateEnvironment(_userDataManager->UserInGameModel()->Difficulty());
}

void UI_LobbyEnvironmentController::OnDisable()
{
    if (_userDataManager && _userDataManager->UserInGameModel())
        _userDataManager->UserInGameModel()->OnDifficultyChanged.Unsubscribe(
            this, &UI_LobbyEnvironmentController::HandleDifficultyChanged);
}

// Null only when no sets are authored. The pointer leads into `_resourceSets`, so it must not be
// kept across a change to that vector.
const LobbyEnvironmentResourceSet* UI_LobbyEnvironmentController::FindResourceSet(EDifficultyLevel difficulty) const
{
    for (const auto& set : _resourceSets)
        if (set._difficulty == difficulty)
            return &set;
    return _resourceSets.empty() ? nullptr : &_resourceSets.front();
}

void UI_LobbyEnvironmentController::UpdateEnvironment(EDifficultyLevel difficulty)
{
    const LobbyEnvironmentResourceSet* set = FindResourceSet(difficulty);
    if (!set)
        return;
    UpdateEnvironmentRoots(*set);
    if (_view)
        _view->ApplyResourceSet(*set);
}

// Roots that the set names in neither list keep their state from the previous set, so a set has to
// hide what another one shows. Hiding runs last: a root in both lists ends up inactive.
void UI_LobbyEnvironmentController::UpdateEnvironmentRoots(const LobbyEnvironmentResourceSet& set)
{
    SetRootsActive(set._showEnvironmentRoots, true);
    SetRootsActive(set._hideEnvironmentRoots, false);
}

void UI_LobbyEnvironmentController::SetRootsActive(const std::vector<Engine::Ref<Engine::Node>>& roots, bool active)
{
    for (const auto& root : roots)
        if (root)
            root->SetActive(active);
}

} // namespace Morvane::Template
