#include "game/ui/lobby/main/LobbyRecentMatchHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/match/RecentMatchRecord.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LobbyRecentMatchHandler);

Engine::Task<> LobbyRecentMatchHandler::PrepareAsync(Engine::CancellationToken)
{
    // The PvP popup's rank answer would be fetched here for a PvP return; the lobby has no PvP screens yet.
    co_return;
}

void LobbyRecentMatchHandler::TryHandle()
{
    if (!RecentMatchRecord::HasRecord() || _isPending)
        return;
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    if (!_sceneEventChannel)
        return;
    _isPending = true;
    _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &LobbyRecentMatchHandler::HandleCompleteLoadScene);
}

void LobbyRecentMatchHandler::HandleCompleteLoadScene()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LobbyRecentMatchHandler::HandleCompleteLoadScene);
    _isPending = false;
    HandleRecord();
}

void LobbyRecentMatchHandler::HandleRecord()
{
    const EMatchType matchType = RecentMatchRecord::MatchType();
    const EDifficultyLevel difficulty = RecentMatchRecord::Difficulty();
    RecentMatchRecord::Clear();
    switch (matchType) {
    case EMatchType::Multi:
    case EMatchType::Bot:
        HandleNormalMatchReturn(difficulty);
        break;
    default:
        // PvP and dungeon returns reopen their popups, which this lobby does not have yet.
        break;
    }
}

void LobbyRecentMatchHandler::HandleNormalMatchReturn(EDifficultyLevel difficulty)
{
    if (difficulty != EDifficultyLevel::Hell)
        return;
    if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
        userData->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hell);
    LobbySelectedDifficultyStore::Save(static_cast<int>(EDifficultyLevel::Hell));
}

void LobbyRecentMatchHandler::OnDestroy()
{
    if (_isPending && _sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LobbyRecentMatchHandler::HandleCompleteLoadScene);
}

} // namespace Morvane::Template
