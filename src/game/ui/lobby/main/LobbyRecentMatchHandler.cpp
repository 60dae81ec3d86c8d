/*
 * Carries the player from a finished match back to the matching lobby state, driven by the static
 * match record. PrepareAsync reads the record and may store a PvP rank ahead of time; TryHandle
 * subscribes to the end of the scene load, whose handler unsubscribes and acts on the record.
 * Acting clears the record, so PrepareAsync has to run before that to have any effect.
 */
#include "game/ui/lobby/main/LobbyRecentMatchHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/match/RecentMatchRecord.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/lobby/pvp/PvpPopupOpener.h"

#include <utility>

namespace Morvane::Template {

REGISTER_COMPONENT(LobbyRecentMatchHandler);

Engine::Task<> LobbyRecentMatchHandler::PrepareAsync(
    std::optional<CX::PvpGetRankResponse> preloadedRank, Engine::CancellationToken cancellation)
{
    if (!RecentMatchRecord::HasRecord() || RecentMatchRecord::MatchType() != EMatchType::PvP)
        co_return;
    // A rank the caller already has spares the request.
    if (preloadedRank) {
        _preloadedPvpRank = std::move(preloadedRank);
        co_return;
    }
    if (!_pvpPopupOpener)
        _pvpPopupOpener = Engine::New<PvpPopupOpener>();
    _preloadedPvpRank
        = co_await _pvpPopupOpener->FetchRankAsync(static_cast<float>(PVP_RANK_FETCH_TIMEOUT_SECONDS), cancellation);
}

void LobbyRecentMatchHandler::TryHandle()
{
    if (!RecentMatchRecord::HasRecord() || _isPending)
        return;
    // Without the channel the pending flag stays false, so a later call can try again.
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    if (!_sceneEventChannel)
        return;
    _isPending = true;
    _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &LobbyRecentMatchHandler::HandleCompleteLoadScene);
}

void LobbyRecentMatchHandler::HandleCompleteLoadScene()
{
    // Unsubscribing first makes this a one-time handler; otherwise later scene loads would call it
    // again.
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LobbyRecentMatchHandler::HandleCompleteLoadScene);
    _isPending = false;
    HandleRecord();
}

void LobbyRecentMatchHandler::HandleRecord()
{
    const EMatchType matchType = RecentMatchRecord::MatchType();
    const EDifficultyLevel difficulty = RecentMatchRecord::Difficulty();
    // The type and difficulty are copied out above because clearing drops the record. Clearing
    // before the handling means the same match is not acted on again.
    RecentMatchRecord::Clear();
    switch (matchType) {
    case EMatchType::Multi:
    case EMatchType::Bot:
        HandleNormalMatchReturn(difficulty);
        break;
    case EMatchType::PvP:
        HandlePvpReturn();
        break;
    default:
        break;
    }
}

void LobbyRecentMatchHandler::HandlePvpReturn()
{
    // The opener is missing here if PrepareAsync did not run or was given a rank, so it is made on
    // demand.
    if (!_pvpPopupOpener)
        _pvpPopupOpener = Engine::New<PvpPopupOpener>();
    // The exchange hands over the stored rank and leaves the member empty, so a later return
    // cannot show an old rank.
    _pvpPopupOpener->Open(
        EventHub::Instance()->GetEvent<PopupEventChannel>(), std::exchange(_preloadedPvpRank, {}), true);
}

void LobbyRecentMatchHandler::HandleNormalMatchReturn(EDifficultyLevel difficulty)
{
    if (difficulty != EDifficultyLevel::Hell)
        return;
    // The in-game model covers the running session and the store below keeps the choice for the
    // next seed; the store is written even when there is no user data.
    if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
        userData->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hell);
    LobbySelectedDifficultyStore::Save(static_cast<int>(EDifficultyLevel::Hell));
}

void LobbyRecentMatchHandler::OnDestroy()
{
    // A handler destroyed before the scene load completes must leave the channel, which would
    // otherwise still hold a callback to it.
    if (_isPending && _sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LobbyRecentMatchHandler::HandleCompleteLoadScene);
}

} // namespace Morvane::Template
