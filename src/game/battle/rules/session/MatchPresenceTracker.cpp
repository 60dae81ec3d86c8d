/*
 * Gives the seats of missing players to bots and takes the bots away when the humans return. The
 * master client polls the room: an inactive or departed player is first marked absent, and after a
 * grace DispatchBotTakeover switches the seat and AttachBotAsync builds a bot brain on this
 * device. The simulation's slot mode events come back through HandleSlotControlModeChanged, which
 * attaches or removes brains to match. In PvP the brains follow the master client, so they are
 * dropped and rebuilt when it changes; in co-op they stay where they were attached. Sets of slots
 * keep the polls, events and callbacks from starting the same work twice.
 */
#include "game/battle/rules/session/MatchPresenceTracker.h"

#include "engine/base/Combinators.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/ISlotController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "lockstep/Frame.h"
#include "lockstep/OnlineRunner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <cmath>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(MatchPresenceTracker);

namespace {

constexpr uint8_t ControlModeHuman = 0;
constexpr uint8_t ControlModeBot = 1;
// The simulation's delay from ABSENT to BOT: the grace that the partner's notice gives as well.
constexpr int32_t AbsentGraceSeconds = static_cast<int32_t>(MatchPresenceTracker::INACTIVE_TAKEOVER_GRACE_SECONDS);
constexpr int PvpLaneCount = 4;
constexpr int CoopSlotCount = 2;
// The simulation keeps the speed in fixed point, so a speed read back differs from the one sent by a rounding.
constexpr float SpeedMatchTolerance = 0.01f;

const Lockstep::Frame* AnyFrame()
{
    return QuantumViewFrame::VerifiedOrPredicted();
}

// An active PvP session decides even without a frame; otherwise the frame's configuration does,
// and with neither the match is treated as co-op.
bool IsPvpFrame(const Lockstep::Frame* frame)
{
    if (PvpMatchSession::IsActive())
        return true;
    const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
    return config && config->IsPvpMode;
}

int OwnSlot()
{
    return LocalPlayerSlotResolver::UserGlobalSlot().Value;
}

int SenderSlot()
{
    // An unresolved local slot falls back to 0, so the command still has a sender.
    return std::max(0, LocalPlayerSlotResolver::UserSlot());
}

} // namespace

void MatchPresenceTracker::Initialize(Engine::Ref<QuantumSessionService> session,
    Engine::Ref<Relay::RelayClient> client, Engine::Ref<MapController> mapController,
    Engine::Ref<PvpBotOwnerStore> pvpBotOwnerStore, std::shared_ptr<const BotProfileResolver> profileResolver)
{
    _session = std::move(session);
    _mapController = std::move(mapController);
    _pvpBotOwnerStore = std::move(pvpBotOwnerStore);
    _profileResolver = std::move(profileResolver);
    // The old client is released before the member is overwritten, as it could not be reached
    // afterwards.
    if (_client)
        _client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this));
    _client = std::move(client);
    if (_client)
        _client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this));

    const Engine::Ref<MatchPresenceTracker> self(this);
    _slotModeSubscription = QuantumViewFrame::Events().Subscribe<EventSlotControlModeChanged>(
        [self](const EventSlotControlModeChanged& e) {
            if (self)
                self->HandleSlotControlModeChanged(e.SlotIndex, e.NewMode);
        });
    if (const auto lifecycle = EventHub::Instance()->GetEvent<NetworkLifecycleEventChannel>()) {
        // Each handler is removed before it is added, so a repeated Initialize does not have it
        // called twice per event.
        lifecycle->OnBackgroundEntered.Unsubscribe(this, &MatchPresenceTracker::HandleBackgroundEntered);
        lifecycle->OnForegroundResumed.Unsubscribe(this, &MatchPresenceTracker::HandleForegroundResumed);
        lifecycle->OnBackgroundEntered.Subscribe(this, &MatchPresenceTracker::HandleBackgroundEntered);
        lifecycle->OnForegroundResumed.Subscribe(this, &MatchPresenceTracker::HandleForegroundResumed);
    }
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &MatchPresenceTracker::HandleUserSlotResolvedForRejoin);
    if (PhotonMatchSession::IsRejoinSession()) {
        // The bots can only be reattached once the own slot is known: ReattachBotSlots leaves that
        // slot out, and with a negative value it could not tell it from the others.
        if (OwnSlot() >= 0)
            HandleUserSlotResolvedForRejoin();
        else
            LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(
                this, &MatchPresenceTracker::HandleUserSlotResolvedForRejoin);
    }
}

void MatchPresenceTracker::HandleUserSlotResolvedForRejoin()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &MatchPresenceTracker::HandleUserSlotResolvedForRejoin);
    if (IsMaster() && !IsIdle())
        ReattachBotSlots();
}

void MatchPresenceTracker::OnDestroy()
{
    Unsubscribe();
}

void MatchPresenceTracker::Unsubscribe()
{
    if (_client)
        _client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this));
    _slotModeSubscription.Dispose();
    // At teardown the event hub may already be gone, so it is checked here.
    if (const auto hub = EventHub::Instance())
        if (const auto lifecycle = hub->GetEvent<NetworkLifecycleEventChannel>()) {
            lifecycle->OnBackgroundEntered.Unsubscribe(this, &MatchPresenceTracker::HandleBackgroundEntered);
            lifecycle->OnForegroundResumed.Unsubscribe(this, &MatchPresenceTracker::HandleForegroundResumed);
        }
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &MatchPresenceTracker::HandleUserSlotResolvedForRejoin);
}

bool MatchPresenceTracker::IsIdle() const
{
    // Doubles as the null check of the client: Poll and SweepDeparted use _client unguarded and
    // rely on OnUpdate having asked this first.
    return !_client || GameResultHandler::IsEnded() || (_session && _session->IsShuttingDown());
}

bool MatchPresenceTracker::IsMaster() const
{
    return _client && _client->IsMasterClient();
}

// Maps a relay actor to its seat by the first player the online runner lists for it. The result is
// -1 when there is no frame, no online game, no player for the actor or a seat out of range: seat
// 2 is valid among the 4 of PvP but gives -1 among the 2 of co-op.
int MatchPresenceTracker::ResolveSlot(int32_t actorNumber) const
{
    const Lockstep::Frame* frame = AnyFrame();
    const auto* online = dynamic_cast<const Lockstep::OnlineRunner*>(QuantumViewFrame::RunningGame());
    if (!frame || !online)
        return -1;
    const std::vector<int32_t> players = online->PlayersOfActor(actorNumber);
    if (players.empty())
        return -1;
    const int slot = players.front();
    const int limit = IsPvpFrame(frame) ? PvpLaneCount : CoopSlotCount;
    return slot >= 0 && slot < limit ? slot : -1;
}

bool MatchPresenceTracker::HasLocalBot(int slot) const
{
    // A slot held by another kind of controller counts as having no bot.
    return _session && std::dynamic_pointer_cast<BotSlotController>(_session->SlotRegistry().Get(slot)) != nullptr;
}

void MatchPresenceTracker::OnUpdate()
{
    if (IsIdle() || !IsMaster())
        return;
    _inactivePollElapsed += Engine::Time::UnscaledDeltaTime();
    if (_inactivePollElapsed < INACTIVE_POLL_INTERVAL)
        return;
    // The time really elapsed is handed on, not the nominal interval, so the graces stay right
    // when frames are long.
    const float step = _inactivePollElapsed;
    _inactivePollElapsed = 0.0f;
    Poll(step);
}

void MatchPresenceTracker::Poll(float step)
{
    const Relay::RoomState* room = _client->CurrentRoom();
    const Relay::PlayerInfo* self = _client->LocalPlayer();
    if (!room)
        return;
    for (const Relay::PlayerInfo& player : room->Players) {
        if (self && player.ActorNumber == self->ActorNumber)
            continue;
        if (!player.IsInactive) {
            // Coming back clears the count, so the next absence starts with a full grace.
            _inactiveElapsedByActor.erase(player.ActorNumber);
            continue;
        }
        float& inactive = _inactiveElapsedByActor[player.ActorNumber];
        inactive += step;
        const int slot = ResolveSlot(player.ActorNumber);
        // Within the grace the seat is only marked absent; afterwards it goes to a bot. A seat
        // that cannot be resolved keeps its count, so the takeover follows on the first poll that
        // resolves it.
        if (inactive < INACTIVE_TAKEOVER_GRACE_SECONDS) {
            MarkAbsent(slot);
        } else if (slot >= 0) {
            DispatchBotTakeover(slot);
            _inactiveElapsedByActor.erase(player.ActorNumber);
        }
    }
    SweepDeparted(step);
}

// Looks from the seats' side for players who are no longer in the room's list, which the loop over
// that list cannot find. An inactive player is still listed and so counts as present here.
void MatchPresenceTracker::SweepDeparted(float step)
{
    const int own = OwnSlot();
    const Lockstep::Frame* frame = AnyFrame();
    const Relay::RoomState* room = _client->CurrentRoom();
    // Without a frame, ResolveSlot gives -1 for everybody and every other seat would look
    // departed; without the own slot, the local seat could not be left out.
    if (own < 0 || !frame || !room)
        return;
    const int limit = std::min(frame->PlayerCount(), IsPvpFrame(frame) ? PvpLaneCount : CoopSlotCount);
    for (int slot = 0; slot < limit; ++slot) {
        // Seats without player data had no player who could leave, and a seat already handled is
        // not counted again.
        if (slot == own || _departedSweepHandled.count(slot) || !frame->GetPlayerData<RuntimePlayer>(slot))
            continue;
        const bool present = std::any_of(room->Players.begin(), room->Players.end(),
            [&](const Relay::PlayerInfo& player) { return ResolveSlot(player.ActorNumber) == slot; });
        if (present) {
            _departedElapsedBySlot.erase(slot);
            continue;
        }
        float& departed = _departedElapsedBySlot[slot];
        departed += step;
        if (departed < INACTIVE_TAKEOVER_GRACE_SECONDS) {
            MarkAbsent(slot);
        } else {
            _departedSweepHandled.insert(slot);
            _departedElapsedBySlot.erase(slot);
            DispatchBotTakeover(slot);
        }
    }
}

bool MatchPresenceTracker::SendSwitchToBot(int slot, int32_t delaySeconds) const
{
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    // The callers undo their marks when this returns false, so the same seat can be tried again
    // later.
    if (!game)
        return false;
    SwitchSlotControlCommand command;
    command.SlotIndex = slot;
    command.TargetMode = ControlModeBot;
    command.DelaySeconds = delaySeconds;
    game->Send(SenderSlot(), command);
    return true;
}

void MatchPresenceTracker::MarkAbsent(int slot)
{
    // The insert both tests and sets the mark, so the repeated polls of one absence send a single
    // command. The mark is lifted when the slot turns human again.
    if (slot < 0 || !_absentMarkedSlots.insert(slot).second)
        return;
    // The simulation makes the slot ABSENT now and BOT after the delay, unless its human claims it back.
    if (!SendSwitchToBot(slot, AbsentGraceSeconds))
        _absentMarkedSlots.erase(slot);
}

void MatchPresenceTracker::DispatchBotTakeover(int slot)
{
    // The switch sent below comes back as a bot mode event that calls this method again; the
    // attached bot or the in-flight mark ends that round.
    if (HasLocalBot(slot) || !_botAttachInFlight.insert(slot).second)
        return;
    if (IsMaster())
        _client->SetRoomStateAsync(false, false).Forget();
    if (!SendSwitchToBot(slot, 0)) {
        _botAttachInFlight.erase(slot);
        return;
    }
    AttachBotAsync(slot).Forget();
}

Engine::Task<> MatchPresenceTracker::AttachBotAsync(int slot)
{
    // Clears the in-flight mark on every way out of the coroutine, exceptions included; a mark
    // left behind would block later attempts for this seat.
    struct InFlight {
        MatchPresenceTracker* tracker;
        int slot;
        ~InFlight() { tracker->_botAttachInFlight.erase(slot); }
    } inFlight { this, slot };
    if (!_profileResolver) {
        RLog::LogError("[Reconnect] BotProfileResolver 미할당 - 봇 대체 실패", "Reconnect");
        co_return;
    }
    const Lockstep::Frame* frame = AnyFrame();
    const bool pvp = IsPvpFrame(frame);
    const BotBehaviorProfile& profile
        = pvp ? _profileResolver->GetProfileForPvp() : _profileResolver->GetProfileForHumanFill();
    std::optional<BotProfileData> persona;
    if (pvp) {
        const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
        // The persona is chosen from the slot and the seed in the match configuration, with 0 as
        // the seed when there is no such configuration.
        persona = _profileResolver->GetPvpProfileDataForSlot(slot, config ? config->PvpBotProfileSeed : 0);
    }
    if (profile._profileName.empty() && profile._enabledDecisions.empty()) {
        RLog::LogError("[Reconnect] 봇 행동 프로필 미할당 - 봇 대체 실패", "Reconnect");
        co_return;
    }
    if (pvp && _pvpBotOwnerStore) {
        // Fetched again instead of reusing the frame above, and not kept across the wait, during
        // which the simulation moves on.
        if (const Lockstep::Frame* now = AnyFrame()) {
            _pvpBotOwnerStore->Ensure(*now, slot);
            if (!co_await Engine::SuppressCancellation(
                    _pvpBotOwnerStore->WaitSettledAsync(slot, PVP_BOT_OWNER_WAIT_SECONDS, DestroyToken())))
                co_return;
        }
        // The master client may have changed during the wait, and in PvP only the master attaches
        // the bot.
        if (!IsMaster())
            co_return;
    }
    const Engine::Ref<BotBrainController> brain
        = GetNode().CreateChild(fmt::format("Bot_Slot{}", slot))->AddComponent<BotBrainController>();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    try {
        co_await brain->Initialize(
            profile, slot, tables ? tables->Manager() : nullptr, _mapController, {}, persona, true);
    } catch (...) {
        // A brain that could not start leaves no object behind.
        if (brain)
            brain->GetNode().Destroy();
        throw;
    }
    auto controller = std::make_shared<BotSlotController>(brain);
    // Starting the brain takes time too, so the conditions are checked once more: the component or
    // session may be gone, or in PvP the master role lost. The unused controller is then disposed
    // of instead of registered. Co-op does not ask for the master role here.
    if (!IsDestroyed() && _session && (!pvp || IsMaster()))
        _session->SlotRegistry().Register(slot, controller);
    else
        controller->Dispose();
}

void MatchPresenceTracker::RemoveLocalBot(int slot)
{
    if (!_session)
        return;
    if (const auto bot = std::dynamic_pointer_cast<BotSlotController>(_session->SlotRegistry().Get(slot))) {
        // Taken out of the registry before it is disposed of, so the registry does not hand out a
        // disposed controller; the local pointer keeps it alive in between.
        _session->SlotRegistry().Unregister(slot);
        bot->Dispose();
    }
}

// Ends the bot's play for a returning human and, outside PvP, takes back a speed boost that the
// bot raised. The bot's memory has to be read before RemoveLocalBot disposes of it. Without a
// local bot nothing happens.
void MatchPresenceTracker::HandBackToHuman(int slot)
{
    if (!_session)
        return;
    const auto bot = std::dynamic_pointer_cast<BotSlotController>(_session->SlotRegistry().Get(slot));
    const BotContext* context = bot && bot->Brain() ? bot->Brain()->Context() : nullptr;
    if (context && !context->IsPvp) {
        const float boost = context->Memory.MembershipBoostSpeed;
        const float speed = GameSpeedHelper::CurrentSpeed();
        // Only the boost itself: a crisis slow-down, or a speed somebody set since, is left as it runs. A boost sent
        // just before the player came back may not be in the match yet, which then still runs at the 1x it was raised
        // from: the 1x sent now comes after it. At 1x already, the command changes nothing.
        const auto runs = [speed](float wanted) { return std::abs(speed - wanted) < SpeedMatchTolerance; };
        // With a boost of 2, a speed read back as 1.995 is within the tolerance of 0.01 and is set
        // to 1x, while a speed of 1.5 matches neither value and is left alone.
        if (boost > 1.0f && !context->Memory.CrisisSpeedReduced && (runs(boost) || runs(1.0f)))
            BotCommandBridge::SubmitGameSpeed(1.0f);
    }
    RemoveLocalBot(slot);
}

void MatchPresenceTracker::OnPlayerLeftRoom(const Relay::PlayerInfo& player)
{
    // A player who is only inactive may still return and is left to the grace in Poll; one who
    // left for good is replaced at once.
    if (IsIdle() || !IsMaster() || player.IsInactive)
        return;
    if (const int slot = ResolveSlot(player.ActorNumber); slot >= 0)
        DispatchBotTakeover(slot);
}

void MatchPresenceTracker::OnMasterClientSwitched(const Relay::PlayerInfo&)
{
    if (IsIdle())
        return;
    if (!IsMaster()) {
        // In PvP the new master runs the bots, so this device gives up its own. Without this, two
        // brains could play the same seat.
        if (IsPvpFrame(AnyFrame()))
            for (int slot = 0; slot < PvpLaneCount; ++slot)
                RemoveLocalBot(slot);
        return;
    }
    const Relay::RoomState* room = _client->CurrentRoom();
    const Relay::PlayerInfo* self = _client->LocalPlayer();
    const Lockstep::Frame* frame = AnyFrame();
    if (room && frame)
        for (const Relay::PlayerInfo& player : room->Players) {
            if (!player.IsInactive || (self && player.ActorNumber == self->ActorNumber))
                continue;
            const int slot = ResolveSlot(player.ActorNumber);
            // Only seats already in bot mode get a brain here, as theirs ran on the former master.
            // Inactive players whose seat is not yet a bot's go through the grace in Poll.
            if (slot >= 0 && !HasLocalBot(slot)
                && PlayerResourceMutation::ReadSlotControlMode(*frame, slot) == ControlModeBot)
                DispatchBotTakeover(slot);
        }
    // Also reaches PvP seats whose player is no longer in the room's list. A seat dispatched by
    // the loop above is not started twice, because DispatchBotTakeover checks for it.
    ReattachBotSlots();
}

void MatchPresenceTracker::ReattachBotSlots()
{
    const Lockstep::Frame* frame = AnyFrame();
    if (!frame || !IsPvpFrame(frame))
        return;
    const int own = OwnSlot();
    for (int slot = 0; slot < PvpLaneCount; ++slot)
        if (slot != own && !HasLocalBot(slot)
            && PlayerResourceMutation::ReadSlotControlMode(*frame, slot) == ControlModeBot)
            DispatchBotTakeover(slot);
}

void MatchPresenceTracker::HandleSlotControlModeChanged(int32_t slot, uint8_t mode)
{
    if (!_client || GameResultHandler::IsEnded())
        return;
    if (mode == ControlModeHuman) {
        // Lifting the mark lets MarkAbsent send its command again at the next absence.
        _absentMarkedSlots.erase(slot);
        HandBackToHuman(slot);
    } else if (mode == ControlModeBot && IsMaster()) {
        // A bot mode event for the own seat while the app is in the foreground must not put a
        // brain beside the human. In the background, the own seat is treated like any other and
        // gets one.
        if (slot == OwnSlot() && !_isSelfInBackground)
            HandBackToHuman(slot); // the human is back
        else
            DispatchBotTakeover(slot);
    }
}

void MatchPresenceTracker::HandleBackgroundEntered(const EMatchPhase&)
{
    _isSelfInBackground = true;
}

void MatchPresenceTracker::HandleForegroundResumed(const EMatchPhase&, const double&)
{
    _isSelfInBackground = false;
    // Removes the bot that this device may have run for its own seat while away, without waiting
    // for the slot's mode event.
    if (const int own = OwnSlot(); own >= 0)
        HandBackToHuman(own);
}

} // namespace Morvane::Template
