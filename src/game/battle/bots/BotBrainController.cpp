/*
 * Runs one bot slot of a battle. Initialize gathers the profile, persona, stats and starting
 * inventory into a BotContext, builds decisions and missions on it, and hands it to a BotTickLoop
 * that OnUpdate advances. Simulation events feed the same context: enemy deaths credit the
 * inventory, and bounty kills go to the missions. _isActive gates updates and event handling, and
 * turns false once the loop stops. WantedHeroes repeats a small part of the setup on a temporary
 * context, to learn which heroes a bot would use.
 */
#include "game/battle/bots/BotBrainController.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotInteractionCacheBuilder.h"
#include "game/battle/bots/BotLedgerSync.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotRelicEconomySender.h"
#include "game/battle/bots/BotSlotStatSources.h"
#include "game/battle/bots/BotSummonSpendTracker.h"
#include "game/battle/bots/BotTickLoop.h"
#include "game/battle/bots/decisions/BotDecisionAssembler.h"
#include "game/battle/bots/decisions/BotProfileApplier.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/bots/replay/BotReplayGuideBinder.h"
#include "game/battle/bots/replay/BotReplayOwnerMapper.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(BotBrainController);

BotBrainController::BotBrainController() = default;
// Defined here, where the types that the members point to are complete, as deleting them requires.
BotBrainController::~BotBrainController() = default;

// The body has no co_await, so once started it runs to its end without suspending. The setup order
// matters: the context comes first because nearly all later steps take it or its inventory, and
// _isActive is set last.
Engine::Task<> BotBrainController::Initialize(BotBehaviorProfile profile, int botSlot,
    std::shared_ptr<SpecDataManager> specManager, Engine::Ref<MapController> mapController,
    Engine::Ref<StatCalculator> statCalculator, std::optional<BotProfileData> persona, bool seedFromSimBalance)
{
    _profile = std::move(profile);
    _specManager = std::move(specManager);
    _botPlayerIndex = botSlot;
    // A persona passed in wins over the one held by the match session.
    _profileData = persona ? std::move(persona) : BotMatchSession::ActiveProfileData();
    if (mapController)
        _mapController = std::move(mapController);
    if (statCalculator)
        _statCalculator = std::move(statCalculator);
    // The calculator comes from the argument, else from the value already held, else from the
    // HeroManager in the scene. With none of them, setup fails here, before any state is built on
    // it.
    if (!_statCalculator)
        if (const Engine::Ref<HeroManager> heroes = Engine::SceneManager::FindObjectOfType<HeroManager>(true))
            _statCalculator = heroes->GetStatCalculator();
    if (!_statCalculator)
        throw std::logic_error("BotBrainController: StatCalculator 미주입(HeroManager에서도 찾지 못함)");

    BotLedgerSync ledgerSync(botSlot);
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    auto replayBinder = std::make_unique<BotReplayGuideBinder>(
        botSlot, locator ? locator->Get<PvpBotOwnerStore>() : Engine::Ref<PvpBotOwnerStore>());
    BotMemory memory;
    // Staggers the bots by slot: with a stagger of 0.5 seconds, slot 0 starts at once and slot 3
    // starts 1.5 seconds later. This is set before memory is passed to the context.
    memory.GameStartTime = BotContext::Now() + _profile->BotStartStaggerSeconds() * static_cast<float>(botSlot);
    BotInventory inventory = ledgerSync.CreateSeededInventory(_initialCoin, _initialMagicStone, seedFromSimBalance);
    // 20 percent stands in when there is no persona. WantedHeroes uses the same fallback, and the
    // two need to agree for its answer to match the real bot.
    const int intelligence = _profileData ? _profileData->_intelligencePercent : 20;
    _context = std::make_unique<BotContext>(botSlot, *_profile, BotPerception(botSlot), std::move(inventory), memory,
        _specManager, Engine::Ref<IMapService>(_mapController), _statCalculator, ResolveDeterministicSeed(botSlot),
        intelligence);
    // Held as a member because OnDestroy has to unregister these sources again.
    _statSources = std::make_unique<BotSlotStatSources>(_statCalculator, botSlot);
    // A PvP lane's recorded owner is bound by the remote-player registrar instead.
    const std::shared_ptr<const BotReplayOwnerData> owner
        = PvpMatchSession::IsActive() ? nullptr : BotReplayOwnerMapper::FromStage(BotMatchSession::ReplayOwner());
    _statSources->Register(_context->Inventory, _profileData, owner,
        _specManager ? _specManager->GetSpecData<SpecData_HeroDef>() : nullptr);
    // Shared between the controller, which disposes it in OnDestroy, and the context.
    _spendTracker = std::make_shared<BotSummonSpendTracker>(_context->Inventory, botSlot);
    _context->AttachSpendTracker(_spendTracker);
    // Not awaited, so setup goes on without it. The destroy token ties the task to this
    // component's lifetime.
    BotRelicEconomySender::SendAsync(_statCalculator, botSlot, DestroyToken()).Forget();

    BotProfileApplier applier(*_context, _profileData, _specManager, botSlot);
    applier.BuildPreferredHeroIndices();
    applier.BuildPlayType();
    BotDecisionAssembler assembler(*_context);
    assembler.BuildDecisions(_decisions);
    assembler.BuildMoveRestraint();
    assembler.BuildProtectedSpellIndices();
    // The binder is asked about its script here, while this function still owns it; it is moved
    // into the tick loop below.
    assembler.BuildCoopStrategy(replayBinder->HasAssignedScript());
    // Has to come before OnEnable, which subscribes the missions only if the context already has
    // them.
    BuildMissions();
    // The VIP roll is the first draw of the bot's generator; every later one belongs to the ticks.
    applier.RollBotMembership();
    // An OnEnable that ran before the context existed couldn't subscribe the missions. Calling it
    // again adds them, and its guards keep the enemy-death event from being subscribed twice.
    OnEnable();

    BotInteractionCacheBuilder(*_context, _specManager, *replayBinder).BuildAsync().Forget();

    // Stays null when the profile has no rhythm, and the tick loop is then built without one.
    std::unique_ptr<BotActionRhythm> rhythm;
    if (_context->Profile.RhythmProfile())
        rhythm = std::make_unique<BotActionRhythm>(_context->Profile.RhythmProfile(), _context->Profile, _specManager);
    _tickLoop = std::make_unique<BotTickLoop>(*_context, _decisions, ledgerSync, botSlot, std::move(rhythm));
    _tickLoop->DecisionExecuted.Subscribe(this, &BotBrainController::RelayDecisionExecuted);
    // The move leaves the local replayBinder null, so any use of it belongs above this line.
    _tickLoop->SetReplayBinder(std::move(replayBinder));
    // Until this point OnUpdate and the event handlers return early, so they never work on a
    // half-built bot.
    _isActive = true;
    co_return;
}

// Derives the seed from the match seed and the slot, so each bot of a match gets its own
// repeatable sequence. With Seed 1 and slot 0 it is 397 ^ 7919 = 8034. The added 7919 keeps the
// slot term from being zero for slot 0.
int32_t BotBrainController::ResolveDeterministicSeed(int botSlot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
    if (config)
        return (config->Seed * 397) ^ (botSlot * 7919 + 7919);
    // The engine's real clock, which a scripted run steps itself, so that a seeded run draws alike each time.
    const auto sinceStart = static_cast<int64_t>(Engine::Time::RealTime() * 1000.0);
    // Used when no frame or no RuntimeConfig is at hand. Multiplication binds tighter than ^, so
    // 2000 ms and slot 1 give 794000 ^ 1 = 794001.
    return static_cast<int32_t>(sinceStart) * 397 ^ botSlot;
}

// Answers before a bot is set up, using a context with an empty inventory, no map and seed 0. The
// preferred heroes and play type are built in the same order as in Initialize, so a change there
// needs to be made here too. Without a stat calculator the list is empty.
std::vector<int> BotBrainController::WantedHeroes(const BotBehaviorProfile& profile,
    std::optional<BotProfileData> persona, std::shared_ptr<SpecDataManager> specManager,
    Engine::Ref<StatCalculator> statCalculator, int botSlot)
{
    if (!statCalculator)
        return {};
    // Read before persona is moved into the applier below.
    const int intelligence = persona ? persona->_intelligencePercent : 20;
    BotContext context(botSlot, profile, BotPerception(botSlot), BotInventory(), BotMemory(), specManager, {},
        std::move(statCalculator), 0, intelligence);
    BotProfileApplier applier(context, std::move(persona), specManager, botSlot);
    applier.BuildPreferredHeroIndices();
    applier.BuildPlayType();
    const BotReplayGuideBinder replayBinder(botSlot, Engine::Ref<PvpBotOwnerStore>());
    return BotInteractionCacheBuilder(context, std::move(specManager), replayBinder).CollectSeeds();
}

// Null until Initialize has built the tick loop.
IBotDecision* BotBrainController::LastExecutedDecision() const
{
    return _tickLoop ? _tickLoop->LastExecutedDecision() : nullptr;
}

// Before the tick loop exists, the label says that the bot isn't initialized yet.
std::string BotBrainController::ModeLabel() const
{
    return _tickLoop ? _tickLoop->ModeLabel() : "초기화 전";
}

// Missions are attached only if the profile wants them, a frame exists and the slot isn't a
// person's. A slot without player data counts as the bot's and gets missions.
void BotBrainController::BuildMissions()
{
    if (!_context->Profile.UseBotMissions())
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    // A person's slot being covered keeps that person's missions.
    if (const RuntimePlayer* player = frame->GetPlayerData<RuntimePlayer>(_botPlayerIndex); player && !player->IsBot)
        return;
    _context->AttachMissions(std::make_shared<BotMissionTracker>(*_context, _botPlayerIndex, _statCalculator));
}

// Can be called repeatedly: each group of subscriptions is skipped while it is active.
void BotBrainController::OnEnable()
{
    if (!_enemyDiedSub.IsActive()) {
        // The handler captures a Ref and tests it on each event, so a late event does nothing once
        // this component is gone.
        const Engine::Ref<BotBrainController> self(this);
        _enemyDiedSub = QuantumViewFrame::Events().Subscribe<EventEnemyDiedEvent>([self](const EventEnemyDiedEvent& e) {
            if (self)
                self->HandleEnemyDied(e.PlayerIndex, e.Gold, e.MagicStone);
        });
    }
    SubscribeMissions();
}

// _missionEnemyDiedSub serves as the marker for the whole group, including the upgrade and bounty
// subscriptions made after it.
void BotBrainController::SubscribeMissions()
{
    if (!_context || !_context->Missions || _missionEnemyDiedSub.IsActive())
        return;
    const Engine::Ref<Engine::Object> self(this);
    _missionEnemyDiedSub = _context->Missions->SubscribeEnemyDied(self);
    _missionUpgradeSub = _context->Missions->SubscribeUpgradeChanged(self);
    if (EventHub::HasInstance())
        _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    if (_bountyEventChannel)
        _bountyEventChannel->OnAnyLaneBountyKilled.Subscribe(this, &BotBrainController::HandleAnyLaneBountyKilled);
}

// Disposing makes the guards in OnEnable pass again, so enabling the component restores the
// subscriptions. The bounty channel is dropped too and looked up afresh.
void BotBrainController::OnDisable()
{
    _enemyDiedSub.Dispose();
    _missionEnemyDiedSub.Dispose();
    _missionUpgradeSub.Dispose();
    if (_bountyEventChannel)
        _bountyEventChannel->OnAnyLaneBountyKilled.Unsubscribe(this, &BotBrainController::HandleAnyLaneBountyKilled);
    _bountyEventChannel = {};
}

void BotBrainController::HandleAnyLaneBountyKilled(const int32_t& bountyIdx, const int32_t& lane)
{
    if (_isActive && _context && _context->Missions)
        _context->Missions->HandleBountyKilled(bountyIdx, lane);
}

// When the loop reports that it stopped, the flag turns off the event handlers too, so a finished
// bot earns nothing more.
void BotBrainController::OnUpdate()
{
    if (!_isActive || !_tickLoop)
        return;
    _tickLoop->Advance();
    if (_tickLoop->IsStopped())
        _isActive = false;
}

// Each member is checked because the component can be destroyed before Initialize has created it.
void BotBrainController::OnDestroy()
{
    if (_statSources)
        _statSources->Unregister();
    _enemyDiedSub.Dispose();
    if (_spendTracker)
        _spendTracker->Dispose();
}

// Passes the loop's event on, so listeners can subscribe to the controller before the loop exists.
void BotBrainController::RelayDecisionExecuted(IBotDecision* const& decision)
{
    OnDecisionExecuted.Raise(decision);
}

// Credits only kills of the bot's own slot. For slot 2, an event with player index 2, gold 10 and
// magic stone 1 adds 10 coins and 1 stone; the same event for player 1 is ignored.
void BotBrainController::HandleEnemyDied(int32_t playerIndex, int32_t gold, int32_t magicStone)
{
    if (!_isActive || !_context || playerIndex != _botPlayerIndex)
        return;
    _context->Inventory.EarnCoin(gold);
    _context->Inventory.EarnMagicStone(magicStone);
}

} // namespace Morvane::Template
