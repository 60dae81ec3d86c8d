/*
 * Links the player's in-game model to the difficulty view. While enabled it listens for difficulty
 * changes, and every update takes the same path: the level becomes a title key, then the view gets
 * the key and the level. OnCreate has to fetch the user data before OnEnable can subscribe.
 */
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyViewer.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyDifficultyController);
void UI_LobbyDifficultyController::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_LobbyDifficultyController::OnEnable()
{
    // Without user data or its in-game model nothing is subscribed, and the view keeps what it
    // showed.
    if (!_userDataManager || !_userDataManager->UserInGameModel())
        return;
    _userDataManager->UserInGameModel()->OnDifficultyChanged.Subscribe(
        this, &UI_LobbyDifficultyController::HandleDifficultyChanged);
    // The event reports only later changes, so the current level is applied by hand; this also
    // catches up on a change made while disabled.
    UpdateDifficulty(_userDataManager->UserInGameModel()->Difficulty());
}

void UI_LobbyDifficultyController::OnDisable()
{
    // Mirrors the subscription in OnEnable, so repeated enabling does not add the handler twice.
    if (_userDataManager && _userDataManager->UserInGameModel())
        _userDataManager->UserInGameModel()->OnDifficultyChanged.Unsubscribe(
            this, &UI_LobbyDifficultyController::HandleDifficultyChanged);
}

void UI_LobbyDifficultyController::UpdateDifficulty(EDifficultyLevel difficulty)
{
    if (!_view)
        return;
    _view->UpdateDifficultyText(GetTitleKey(difficulty));
    _view->UpdateDifficultyTile(difficulty);
}

std::string UI_LobbyDifficultyController::GetTitleKey(EDifficultyLevel difficulty)
{
    switch (difficulty) {
    case EDifficultyLevel::Tutorial:
        return "difficulty_title_tutorial";
    case EDifficultyLevel::Normal:
        return "difficulty_title_normal";
    case EDifficultyLevel::Hard:
        return "difficulty_title_hard";
    case EDifficultyLevel::Hell:
        return "difficulty_title_hell";
    // A level outside the four named ones still gets a key, so the title never receives an empty
    // one from here.
    default:
        return "difficulty_title_none";
    }
}

} // namespace Morvane::Template
