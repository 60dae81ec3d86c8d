#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IBountyService.h"
#include "game/battle/rules/session/PlayerSlot.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/battle/units/common/IDebuffHandler.h"
#include "game/battle/units/common/UnitEffectHandler.h"
#include "game/battle/units/common/UnitExtensions.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/RemoteDebuffOwner.h"
#include "game/core/channels/DpmEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Runner.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyQuantumCallbacks);

namespace {
// Fixed values carry 16 fractional bits, so a raw 98304 becomes 98304 / 65536 = 1.5.
constexpr float RawToFloat = 1.0f / 65536.0f;
float ToFloat(Lockstep::Fixed value)
{
    return static_cast<float>(value.Raw) * RawToFloat;
}
} // namespace

void EnemyQuantumCallbacks::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    _dpmEventChannel = hub->GetEvent<DpmEventChannel>();
}

Engine::Ref<IBountyService> EnemyQuantumCallbacks::BountyService()
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IBountyService>() : Engine::Ref<IBountyService>();
}

// Keeps the service after the first successful lookup. A failed lookup leaves the field empty, so
// the next event tries again.
Engine::Ref<IEnemyService> EnemyQuantumCallbacks::EnemyService()
{
    if (!_enemyService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _enemyService = locator->Get<IEnemyService>();
    return _enemyService;
}

// The handlers capture `this`, so their subscriptions are kept in `_subscriptions` for OnDisable
// to end.
void EnemyQuantumCallbacks::OnEnable()
{
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventEnemySpawnedEvent>([this](const EventEnemySpawnedEvent& e) {
        // The bounty is registered before the enemy service hears of the spawn, so the
        // registration is already in place when work on the view starts.
        if (const auto bounties = BountyService())
            bounties->TryRegisterBountyEntity(e.Entity);
        if (const auto service = EnemyService())
            service->OnEnemySpawned(e.Entity, e.EnemyIndex, e.PlayerIndex);
    }));
    _subscriptions.push_back(events.Subscribe<EventEnemyDamagedEvent>([this](const EventEnemyDamagedEvent& e) {
        const float damage = ToFloat(e.Damage);
        // Health is rounded up: an enemy left with 0.2 is reported with 1, and 0 is reported only
        // when nothing remains.
        if (const auto service = EnemyService())
            service->OnEnemyDamaged(e.Entity, damage, e.CurrentHp.CeilingToInt(), bool(e.IsCritical),
                glm::vec2(ToFloat(e.HitPosition.X), ToFloat(e.HitPosition.Y)));
        // A negative player index credits no one. The fraction is cut off for the channel, so a
        // hit of 12.75 counts as 12, while the enemy service above gets the full float.
        if (e.PlayerIndex >= 0 && _dpmEventChannel)
            _dpmEventChannel->DamageDealt({}, e.PlayerIndex, Engine::TruncateToInt<int64_t>(damage));
    }));
    _subscriptions.push_back(events.Subscribe<EventEnemyDiedEvent>([this](const EventEnemyDiedEvent& e) {
        if (const auto bounties = BountyService())
            bounties->OnEnemyDied(e.Entity, e.PlayerIndex);
        if (const auto service = EnemyService())
            service->OnEnemyDied(e.Entity, e.EnemyIndex, e.PlayerIndex, e.Gold, e.MagicStone);
    }));
    _subscriptions.push_back(events.Subscribe<EventDebuffAppliedEvent>(
        [this](const EventDebuffAppliedEvent& e) { HandleDebuffApplied(e); }));
    _subscriptions.push_back(
        events.Subscribe<EventEnemyStunReleasedEvent>([this](const EventEnemyStunReleasedEvent& e) {
            const auto service = EnemyService();
            const Engine::Ref<IEnemy> view = service ? service->GetView(e.Entity) : Engine::Ref<IEnemy>();
            // The service may still hold a view whose node is inactive; its effects are left
            // alone.
            if (!view || !view->GetTransform() || !view->GetTransform()->IsActiveInHierarchy())
                return;
            if (const auto effects = view->EffectHandler())
                effects->SetDebuffEffect(EDebuffType::Stun, false);
        }));
    _subscriptions.push_back(events.Subscribe<EventEnemyReachedGoalEvent>([this](const EventEnemyReachedGoalEvent& e) {
        if (const auto service = EnemyService())
            service->OnEnemyRemoved(e.Entity);
    }));
    _subscriptions.push_back(events.Subscribe<EventLifeChangedEvent>([this](const EventLifeChangedEvent& e) {
        if (_enemyEventChannel)
            _enemyEventChannel->UpdateLife(e.CurrentLife, e.CurrentShield, e.MaxLife);
    }));
    _subscriptions.push_back(events.Subscribe<EventLifeDepletedEvent>([this](const EventLifeDepletedEvent&) {
        if (_enemyEventChannel)
            _enemyEventChannel->LifeDepleted();
    }));
    _subscriptions.push_back(
        events.Subscribe<EventBountyCooldownStartedEvent>([](const EventBountyCooldownStartedEvent& e) {
            if (const auto bounties = BountyService())
                bounties->OnBountyCooldownStarted(e.PlayerIndex, static_cast<float>(e.CoolTime.Raw) / 65536.0f);
        }));
    _subscriptions.push_back(events.Subscribe<EventBountyTimedOutEvent>([this](const EventBountyTimedOutEvent& e) {
        if (const auto bounties = BountyService())
            bounties->OnBountyTimedOut(e.Entity, e.BountyIdx, e.PlayerIndex);
        // A timed-out bounty leaves by the death path, not by OnEnemyRemoved, with zero gold and
        // magic stone so that the death reports no reward.
        if (const auto service = EnemyService())
            service->OnEnemyDied(e.Entity, 0, e.PlayerIndex, 0, 0);
    }));
    _subscriptions.push_back(
        events.Subscribe<EventEnemySkillInjectedEvent>([this](const EventEnemySkillInjectedEvent& e) {
            if (const auto service = EnemyService())
                service->OnEnemySkillInjected(e.Entity, e.SkillIndex);
        }));
}

void EnemyQuantumCallbacks::OnDisable()
{
    // Each subscription is ended before the list is emptied, so no handler can run on a disabled
    // component and the next OnEnable starts from an empty list.
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
}

// Makes one owner per player slot on first need and returns the same one afterwards, so repeated
// debuffs of a player share a source. An index outside the array gives an empty reference, which
// the caller must handle.
Engine::Ref<IUnit> EnemyQuantumCallbacks::GetRemoteDebuffOwner(int32_t playerIndex)
{
    if (playerIndex < 0 || playerIndex >= RemoteOwnerCount)
        return {};
    Engine::Owned<RemoteDebuffOwner>& owner = _remoteOwners[size_t(playerIndex)];
    if (!owner)
        owner = Engine::New<RemoteDebuffOwner>(NodeRef());
    return Engine::Ref<IUnit>(owner);
}

// Applies to the view only debuffs cast by players who are not local to this runner; those of
// local players end at the early return.
void EnemyQuantumCallbacks::HandleDebuffApplied(const EventDebuffAppliedEvent& e)
{
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    // A raw duration below 1 is zero or negative, so there is nothing to apply; the shortest that
    // passes is 1/65536.
    if (!game || e.Duration.Raw < 1)
        return;
    // The event names a zero-based slot; the runner's local players are engine player numbers, one per slot.
    const int32_t enginePlayer = PlayerSlot(e.PlayerIndex).ToPlayer().Value - 1;
    if (enginePlayer >= 0 && std::ranges::find(game->LocalPlayers(), enginePlayer) != game->LocalPlayers().end())
        return;
    const auto service = EnemyService();
    const Engine::Ref<IEnemy> view = service ? service->GetView(e.Entity) : Engine::Ref<IEnemy>();
    if (!view || !view->GetTransform() || !view->GetTransform()->IsActiveInHierarchy())
        return;
    const Engine::Ref<IDebuffHandler> handler = UnitExtensions::TryGetStatusHandler(Engine::Ref<IUnit>(view));
    if (!handler)
        return;
    DebuffInfo info;
    info.Type = static_cast<EDebuffType>(e.DebuffType);
    info.Duration = ToFloat(e.Duration);
    info.Value0 = ToFloat(e.Value0);
    info.Value1 = ToFloat(e.Value1);
    // A second value of exactly zero counts as not given: values 0.3 and 0 yield a count of 1,
    // values 0.3 and 2 a count of 2.
    info.ValueCount = e.Value1.Raw != 0 ? 2 : 1;
    info.Stack = e.Stack;
    info.MaxStack = e.MaxStack;
    info.IsExclusive = false;
    info.IsRemote = true;
    Engine::Ref<IUnit> owner = GetRemoteDebuffOwner(e.PlayerIndex);
    // With no owner for the slot, the enemy itself stands as the source, so the debuff is still
    // applied.
    if (!owner)
        owner = Engine::Ref<IUnit>(view);
    handler->ApplyDebuff(owner, info);
}

} // namespace Morvane::Template
