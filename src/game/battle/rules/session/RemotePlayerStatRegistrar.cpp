/*
 * Keeps the stat calculator supplied with sources for remote human players and PvP bot lanes. Game
 * start, a joining player and a control mode change lead into one of two registration paths; both
 * seed upgrade levels from the current frame, and upgrade events keep them current afterwards. The
 * map of registered slots owns the source objects while the calculator gets references, so a slot
 * is withdrawn from the calculator before its entry is erased. Dispose undoes the subscriptions of
 * Initialize and every registration made since.
 */
#include "game/battle/rules/session/RemotePlayerStatRegistrar.h"

#include "engine/base/Log.h"
#include "game/battle/bots/PvpBotSlotSourceBinder.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/IQuantumSessionService.h"
#include "game/battle/rules/stats/RemotePlayerStatProvider.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/SlotBonusPayloadWriter.h"
#include "game/battle/rules/stats/SlotOwnerRule.h"
#include "game/battle/rules/stats/SlotUpgradeLevelTracker.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "lockstep/Runner.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {
namespace {

constexpr int32_t FirstUpgradeType = 1;
constexpr int32_t LastSeededUpgradeType = 7;
constexpr uint8_t ControlModeHuman = 0;
constexpr uint8_t ControlModeBot = 1;

// Without a running game no slot counts as local, so false alone does not prove that a slot is
// remote.
bool IsLocalPlayer(int32_t slot)
{
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game)
        return false;
    for (const int32_t player : game->LocalPlayers())
        if (player == slot)
            return true;
    return false;
}

} // namespace

RemotePlayerStatRegistrar::~RemotePlayerStatRegistrar() = default;

void RemotePlayerStatRegistrar::Initialize(Engine::Ref<StatCalculator> statCalculator,
    std::shared_ptr<const SpecData_HeroDef> specHeroDef, Engine::Ref<IQuantumSessionService> session,
    std::shared_ptr<const BotProfileResolver> botProfileResolver, Engine::Ref<PvpBotOwnerStore> pvpBotOwnerStore)
{
    _statCalculator = std::move(statCalculator);
    _specHeroDef = std::move(specHeroDef);
    _session = std::move(session);
    _pvpBotOwnerStore = std::move(pvpBotOwnerStore);
    // Tested before the pointer is moved away below. A missing resolver is only logged, and the
    // binder is still built with null in its place.
    if (!botProfileResolver)
        Engine::Log::Error(
            "Game", "[ RemotePlayerStatRegistrar ] : BotProfileResolver 미할당 - SceneInitializer_Game 인스펙터 확인");
    _pvpBotSlotBinder = std::make_shared<PvpBotSlotSourceBinder>(_statCalculator,
        std::const_pointer_cast<SpecData_HeroDef>(_specHeroDef), std::move(botProfileResolver), _pvpBotOwnerStore);
    if (_pvpBotOwnerStore)
        _pvpBotOwnerStore->OnStateChanged.Subscribe(this, &RemotePlayerStatRegistrar::HandleOwnerStateChanged);
    if (_session)
        _session->OnGameStarted().Subscribe(this, &RemotePlayerStatRegistrar::HandleGameStarted);
    const Engine::Ref<RemotePlayerStatRegistrar> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventPlayerAddedEvent>([self](const EventPlayerAddedEvent& e) {
        if (self)
            self->TryRegisterPlayer(e.PlayerIndex);
    }));
    _subscriptions.push_back(
        events.Subscribe<EventPlayerInGameUpgradeChanged>([self](const EventPlayerInGameUpgradeChanged& e) {
            if (self)
                self->HandleUpgradeChanged(e);
        }));
    _subscriptions.push_back(
        events.Subscribe<EventSlotControlModeChanged>([self](const EventSlotControlModeChanged& e) {
            if (self)
                self->HandleSlotControlChanged(e);
        }));
}

void RemotePlayerStatRegistrar::Dispose()
{
    _subscriptions.clear();
    if (_pvpBotOwnerStore)
        _pvpBotOwnerStore->OnStateChanged.Unsubscribe(this, &RemotePlayerStatRegistrar::HandleOwnerStateChanged);
    if (_session)
        _session->OnGameStarted().Unsubscribe(this, &RemotePlayerStatRegistrar::HandleGameStarted);
    // Takes the first entry afresh on each pass because Unregister erases it, which would
    // invalidate an iterator held across the call.
    while (!_registered.empty())
        Unregister(_registered.begin()->first);
}

void RemotePlayerStatRegistrar::HandleGameStarted()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    for (int32_t slot = 0; slot < frame->PlayerCount(); ++slot)
        TryRegisterPlayer(slot);
    for (int32_t lane = 0; lane < PVP_LANE_COUNT; ++lane)
        TryRegisterPvpBotLane(lane);
}

void RemotePlayerStatRegistrar::TryRegisterPvpBotLane(int32_t lane)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
    // Lanes count from zero while the owner rule takes the number plus one, so lane 2 is asked
    // about as 3. These tests come before Unregister, so a human-owned slot that passes to a bot
    // keeps the sources of its player.
    if (!config || !config->IsPvpMode || !_statCalculator || SlotOwnerRule::IsHumanOwnedSlot(*frame, lane + 1)
        || PlayerResourceMutation::ReadSlotControlMode(*frame, lane) != ControlModeBot)
        return;
    // Kept for HandleOwnerStateChanged, which receives only a lane and no configuration.
    _pvpBotSeed = config->PvpBotProfileSeed;
    // The old entry has to go first: emplace leaves an existing key untouched, so the calculator
    // would be left with references to sources that no entry owns.
    Unregister(lane);
    Sources sources;
    sources.upgrades = Engine::New<SlotUpgradeLevelTracker>();
    // Events report only changes, so levels reached before registration come from the frame. If
    // type 3 stands at 4 now, the tracker starts with 4, and an event with NewLevel 5 then
    // overwrites it.
    for (int32_t type = FirstUpgradeType; type <= LastSeededUpgradeType; ++type)
        sources.upgrades->SetUpgradeLevel(
            static_cast<EInGameUpgradeType>(type), GetInGameUpgradeLevel(*frame, lane, type));
    _statCalculator->RegisterProvider(lane, Engine::Ref<IUpgradeLevelProvider>(sources.upgrades.Get()));
    _registered.emplace(lane, std::move(sources));
    if (_pvpBotOwnerStore)
        _pvpBotOwnerStore->Ensure(*frame, lane);
    if (_pvpBotSlotBinder)
        _pvpBotSlotBinder->Bind(lane, _pvpBotSeed);
}

// Binds again with the seed saved by the latest lane registration, or 0 if there has been none.
void RemotePlayerStatRegistrar::HandleOwnerStateChanged(const int32_t& lane)
{
    if (_pvpBotSlotBinder)
        _pvpBotSlotBinder->Bind(lane, _pvpBotSeed);
}

// Can run more than once for a slot, since game start, joining and a return to human control all
// lead here; a repeat replaces the earlier sources. If the player's record is not there yet,
// nothing changes and a later call may succeed.
void RemotePlayerStatRegistrar::TryRegisterPlayer(int32_t slot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame || !_statCalculator || slot < 0 || IsLocalPlayer(slot)
        || !SlotOwnerRule::IsHumanOwnedSlot(*frame, slot + 1))
        return;
    const auto* player = frame->GetPlayerData<RuntimePlayer>(slot);
    if (!player)
        return;
    Unregister(slot);
    Sources sources;
    sources.upgrades = Engine::New<SlotUpgradeLevelTracker>();
    for (int32_t type = FirstUpgradeType; type <= LastSeededUpgradeType; ++type)
        sources.upgrades->SetUpgradeLevel(
            static_cast<EInGameUpgradeType>(type), GetInGameUpgradeLevel(*frame, slot, type));
    // One object answers for both hero and spell levels, and the bonus source below needs it too,
    // so it is created first.
    sources.levels = Engine::New<RemotePlayerStatProvider>(*player, _specHeroDef);
    sources.bonus = Engine::New<RemoteSlotBonusSource>(
        SlotBonusPayloadWriter::Read(*player), Engine::Ref<IHeroLevelProvider>(sources.levels.Get()));
    _statCalculator->RegisterProvider(slot, Engine::Ref<IUpgradeLevelProvider>(sources.upgrades.Get()));
    _statCalculator->RegisterHeroLevelProvider(slot, Engine::Ref<IHeroLevelProvider>(sources.levels.Get()));
    _statCalculator->RegisterSpellLevelProvider(slot, Engine::Ref<ISpellLevelProvider>(sources.levels.Get()));
    _statCalculator->RegisterSlotBonusSource(slot, sources.bonus.Get());
    _registered.emplace(slot, std::move(sources));
    // Comes last so that whoever reacts finds all four registrations in place and IsRegistered
    // already true.
    _statCalculator->NotifySlotSourcesRegistered(slot);
}

void RemotePlayerStatRegistrar::Unregister(int32_t slot)
{
    const auto found = _registered.find(slot);
    if (found == _registered.end())
        return;
    if (_statCalculator) {
        const Sources& sources = found->second;
        // Each call names the exact object this entry supplied, so a source that has since taken
        // its place is left alone.
        _statCalculator->UnregisterProviderIfMatches(slot, Engine::Ref<IUpgradeLevelProvider>(sources.upgrades.Get()));
        _statCalculator->UnregisterHeroLevelProviderIfMatches(
            slot, Engine::Ref<IHeroLevelProvider>(sources.levels.Get()));
        _statCalculator->UnregisterSpellLevelProviderIfMatches(
            slot, Engine::Ref<ISpellLevelProvider>(sources.levels.Get()));
        _statCalculator->UnregisterSlotBonusSourceIfMatches(slot, sources.bonus.Get());
    }
    // Destroys the sources, so it must follow the calls that withdraw them from the calculator.
    _registered.erase(found);
}

void RemotePlayerStatRegistrar::HandleUpgradeChanged(const EventPlayerInGameUpgradeChanged& e)
{
    const auto found = _registered.find(e.PlayerIndex);
    // Events for slots without an entry are dropped; a later registration reads the level from the
    // frame instead.
    if (found != _registered.end())
        found->second.upgrades->SetUpgradeLevel(static_cast<EInGameUpgradeType>(e.UpgradeType), e.NewLevel);
}

void RemotePlayerStatRegistrar::HandleSlotControlChanged(const EventSlotControlModeChanged& e)
{
    // A player who comes back from a bot phase is registered anew; a lane that turns to a bot gets its owner.
    if (e.NewMode == ControlModeHuman)
        TryRegisterPlayer(e.SlotIndex);
    else if (e.NewMode == ControlModeBot)
        TryRegisterPvpBotLane(e.SlotIndex);
}

} // namespace Morvane::Template
