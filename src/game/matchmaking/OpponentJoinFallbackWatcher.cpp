/*
 * Watches the start of a battle and leaves it when no opponent turns up. Begin starts one polling
 * coroutine that first waits for the local player number, then spends the grace period looking for
 * another player's data in the simulation or for an emptied relay room. Without an opponent it
 * ends in TriggerBotFallbackRestart, which clears the session and asks for the lobby, outside
 * friend matches with a bot match set up beforehand where possible. Destroying the component
 * cancels the delays and ends the watch without a fallback.
 */
#include "game/matchmaking/OpponentJoinFallbackWatcher.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/BotMatchingService.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/ui/toolkit/overlay/ReconnectFadeOverlay.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

REGISTER_COMPONENT(OpponentJoinFallbackWatcher);

namespace {

constexpr double PollSeconds = 0.1;

} // namespace

void OpponentJoinFallbackWatcher::Begin()
{
    if (_begun)
        return;
    _begun = true;
    WatchAsync().Forget();
}

Engine::Task<> OpponentJoinFallbackWatcher::WatchAsync()
{
    try {
        double waited = 0;
        // waited adds up the nominal poll length, not measured time, so slow frames can stretch
        // the real wait beyond the time-out.
        while (LocalPlayerSlotResolver::UserPlayerIndex().Value <= 0 && waited < SLOT_RESOLVE_TIMEOUT_SECONDS) {
            co_await Engine::DelayRealtime(PollSeconds, DestroyToken());
            waited += PollSeconds;
        }
        // Without a local number IsOpponentJoined could not tell the local player from an
        // opponent, so the watch goes no further.
        if (LocalPlayerSlotResolver::UserPlayerIndex().Value <= 0) {
            TriggerBotFallbackRestart();
            co_return;
        }
        for (double elapsed = 0; elapsed < _graceSeconds; elapsed += PollSeconds) {
            // Joined is tested before gone: an opponent whose data has arrived ends the watch even
            // if the room is empty by then.
            if (IsOpponentJoined())
                co_return;
            if (IsOpponentGoneFromRoom()) {
                TriggerBotFallbackRestart();
                co_return;
            }
            co_await Engine::DelayRealtime(PollSeconds, DestroyToken());
        }
        // The loop's last step is a delay, so this catches data that arrived during it.
        if (!IsOpponentJoined())
            TriggerBotFallbackRestart();
    } catch (const Engine::OperationCanceled&) {
    }
}

bool OpponentJoinFallbackWatcher::IsOpponentJoined()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return false;
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // Frame players count from 0 and the local number from 1: with local number 1, index 0 is
    // skipped and index 1 is tested.
    for (int32_t player = 0; player < frame->PlayerCount(); ++player)
        if (player + 1 != local && frame->GetPlayerData<RuntimePlayer>(player))
            return true;
    return false;
}

bool OpponentJoinFallbackWatcher::IsOpponentGoneFromRoom()
{
    const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client();
    const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
    const Relay::PlayerInfo* local = client ? client->LocalPlayer() : nullptr;
    // An unknown room state is no proof that the opponent left, so polling goes on.
    if (!room || !local)
        return false;
    // An inactive partner may still come back: only an empty room counts as gone.
    for (const Relay::PlayerInfo& player : room->Players)
        if (player.ActorNumber != local->ActorNumber)
            return false;
    return true;
}

void OpponentJoinFallbackWatcher::TriggerBotFallbackRestart()
{
    if (_triggered)
        return;
    _triggered = true;
    const Engine::Ref<UserDataManager> userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto session = userData ? userData->UserNetworkSessionModel() : nullptr;
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    const auto lifecycle = hub ? hub->GetEvent<NetworkLifecycleEventChannel>() : nullptr;
    // A friend match gets no bot in the partner's place; the player just returns to the lobby with
    // the match's stored state cleared.
    if (MatchSessionType::IsFriendMatch()) {
        if (const auto pending = userData ? userData->UserPendingResultModel() : nullptr)
            pending->Clear();
        if (session)
            session->Clear();
        PhotonMatchingService::ClearPersistentUserId();
        ReconnectFadeOverlay::Show();
        if (lifecycle)
            lifecycle->ReturnToLobbyRequested();
        return;
    }
    // Stays false if no collection resolves, no behaviour profile is set or the set-up fails. The
    // lobby is requested in those cases too; the overlay is what depends on this flag.
    bool prepared = false;
    const std::optional<BotProfileCollection> collection = BotMatchingService::ResolveCollection(_profileCollection);
    if (collection && _fallbackBehaviorProfile) {
        std::optional<BotProfile> profile;
        prepared = BotMatchSession::TrySetupFromCollection(
            *collection, *_fallbackBehaviorProfile, BotMatchingService::ResolveUserLevel(), profile, false);
    }
    if (session)
        session->Clear();
    PhotonMatchingService::ClearPersistentUserId();
    if (prepared)
        ReconnectFadeOverlay::Show();
    if (lifecycle)
        lifecycle->ReturnToLobbyRequested();
}

} // namespace Morvane::Template
