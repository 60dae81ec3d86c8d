/*
 * Passes the simulation's summon, move, attack, swap, transform and despawn events to the hero
 * manager while the component is enabled, and raises a notice for summons. OnCreate fetches the
 * hero table and toast channel that the notice depends on; OnEnable subscribes the handlers and
 * OnDisable disposes them. The two setup methods build the same notice ahead of time, as closures
 * that a caller runs on a toast. Events number players from one, while `MatchHero::owner` and the
 * toast's player argument count from zero, so the code shifts by one where they meet.
 */
#include "game/battle/units/heroes/HeroQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/toolkit/toast/UI_HeroSummonToastController.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

REGISTER_COMPONENT(HeroQuantumCallbacks);

namespace {
// Simulation positions are fixed point with 16 fractional bits, so a raw value of 98304 becomes
// 98304 / 65536 = 1.5. The result stays in simulation units with z at 0; no conversion to the
// view's world happens here.
glm::vec3 ToVector(const FixedVector2& position)
{
    constexpr float RawToFloat = 1.0f / 65536.0f;
    return { float(position.X.Raw) * RawToFloat, float(position.Y.Raw) * RawToFloat, 0 };
}
} // namespace

// Either lookup may find nothing and leave its member null. Hero events still reach the manager
// then, but no summon notice opens.
void HeroQuantumCallbacks::OnCreate()
{
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specHeroDef = specs->GetSpecData<SpecData_HeroDef>();
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    _nicknameResolver.emplace(PvpLaneNicknameResolver::ShippedBotProfiles());
}

// Fills the cached number only while it is still negative, because ShowSummonToast may have read
// it already. A number once cached is not replaced, and it outlives a disable.
void HeroQuantumCallbacks::HandleUserSlotResolved()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
}

// Leaves silently in the two match types without summon notices, after the result is in, when the
// table or channel is missing, and for a hero index without a row. The toast itself is filled by
// the callback given to the channel, not here.
void HeroQuantumCallbacks::ShowSummonToast(int32_t heroIndex, int32_t playerIndex)
{
    const EMatchType match = MatchSessionType::Current();
    if (match == EMatchType::Dungeon || match == EMatchType::BalanceTest || !_specHeroDef || !_toastEventChannel
        || GameResultHandler::IsEnded())
        return;
    const SpecRow<HeroDefData> row = _specHeroDef->GetHeroData(heroIndex);
    if (!row)
        return;
    // A summon can arrive before the slot event has filled the number, so it is read here on
    // demand; the resolver needs it to compare with the summoner's.
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // Every player's summon is shown, the local player's too, under the summoner's name.
    const std::string nickname
        = _nicknameResolver ? _nicknameResolver->Resolve(playerIndex, _localPlayerIndex) : std::string();
    // The callback holds its own copies of the row, name and player, so it does not depend on this
    // call's locals. A toast of another class fails the cast and is left as it is. Player 1 is
    // passed on as 0.
    _toastEventChannel->RequestToastOpen(EToastType::Toast_HeroSummon, _summonTitleLocalKey,
        Callback<void(Engine::Ref<ToastBase>)>(this,
            std::function<void(Engine::Ref<ToastBase>)>([row, nickname, playerIndex](Engine::Ref<ToastBase> toast) {
                if (const auto heroToast = Engine::RefCast<UI_HeroSummonToastController>(toast))
                    heroToast->SetHeroInfo(row, nickname, playerIndex - 1);
            })));
}

// Uses the match type and table checks of ShowSummonToast but needs neither the channel nor a
// running match, since nothing is opened here. Heroes without a row are skipped, so the result can
// be shorter than `heroes` and its positions need not match. The closures capture this component
// for the title key, so it has to outlive them.
std::vector<std::function<void(ToastBase&)>> HeroQuantumCallbacks::SummonToastSetups(
    const std::vector<HeroManager::MatchHero>& heroes)
{
    std::vector<std::function<void(ToastBase&)>> setups;
    const EMatchType match = MatchSessionType::Current();
    if (match == EMatchType::Dungeon || match == EMatchType::BalanceTest || !_specHeroDef)
        return setups;
    // Read afresh rather than through the cached member, which this method leaves untouched.
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    for (const HeroManager::MatchHero& hero : heroes) {
        const SpecRow<HeroDefData> row = _specHeroDef->GetHeroData(hero.heroIdx);
        if (!row)
            continue;
        // A hero that the player owns may be the player's own (owner -1) or a partner's: shown under the player's
        // name, which shrinks no differently.
        const int32_t player = hero.owner >= 0 ? hero.owner + 1 : local;
        const std::string nickname = _nicknameResolver ? _nicknameResolver->Resolve(player, local) : std::string();
        setups.push_back([this, row, nickname, player](ToastBase& toast) {
            // A closure may be handed any toast, so one of another class is passed over.
            // Initialize puts in the title key that RequestToastOpen receives in the live path.
            if (auto* notice = dynamic_cast<UI_HeroSummonToastController*>(&toast)) {
                notice->Initialize(toast.ToastKey(), _summonTitleLocalKey);
                notice->SetHeroInfo(row, nickname, player - 1);
            }
        });
    }
    return setups;
}

// Takes bare hero indices because the title depends on the row alone, so no player number or
// nickname is worked out. As above, rows that are not found add no closure and the closures refer
// back to this component.
std::vector<std::function<void(ToastBase&)>> HeroQuantumCallbacks::SummonTitleSetups(const std::vector<int32_t>& heroes)
{
    std::vector<std::function<void(ToastBase&)>> setups;
    const EMatchType match = MatchSessionType::Current();
    if (match == EMatchType::Dungeon || match == EMatchType::BalanceTest || !_specHeroDef)
        return setups;
    for (const int32_t hero : heroes)
        if (const SpecRow<HeroDefData> row = _specHeroDef->GetHeroData(hero))
            setups.push_back([this, row](ToastBase& toast) {
                if (auto* notice = dynamic_cast<UI_HeroSummonToastController*>(&toast)) {
                    notice->Initialize(toast.ToastKey(), _summonTitleLocalKey);
                    notice->SetHeroTitle(row);
                }
            });
    return setups;
}

// Subscriptions are kept in `_subscriptions` so that OnDisable can end them. Each handler checks
// `_heroManager` when its event arrives, not when it subscribes.
void HeroQuantumCallbacks::OnEnable()
{
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    // The summon is a live one, hence false for the rejoin flag. The view is made by a task that
    // nobody awaits, so the notice is requested without waiting for it, and even when there is no
    // hero manager.
    _subscriptions.push_back(events.Subscribe<EventHeroSummonedEvent>([this](const EventHeroSummonedEvent& e) {
        if (_heroManager)
            _heroManager->OnHeroSummoned(e.Entity, e.HeroIndex, e.PlayerIndex, false).Forget();
        ShowSummonToast(e.HeroIndex, e.PlayerIndex);
    }));
    _subscriptions.push_back(events.Subscribe<EventHeroMovedEvent>([this](const EventHeroMovedEvent& e) {
        if (_heroManager)
            _heroManager->OnHeroMoved(e.Entity, e.PlayerIndex, ToVector(e.NewPosition));
    }));
    _subscriptions.push_back(
        events.Subscribe<EventHeroAttackExecutedEvent>([this](const EventHeroAttackExecutedEvent& e) {
            if (_heroManager)
                _heroManager->OnHeroAttackExecuted(e.Entity, e.TargetEntity, e.SkillIndex, e.PlayerIndex);
        }));
    _subscriptions.push_back(events.Subscribe<EventUnitSwappedEvent>([this](const EventUnitSwappedEvent& e) {
        if (_heroManager)
            _heroManager->OnUnitSwapped(
                e.EntityA, e.EntityB, e.PlayerIndexA, e.PlayerIndexB, ToVector(e.PositionA), ToVector(e.PositionB));
    }));
    // Like a summon, the transform runs as a task that is not awaited, so later events can be
    // handled while it is still under way.
    _subscriptions.push_back(events.Subscribe<EventHeroTransformedEvent>([this](const EventHeroTransformedEvent& e) {
        if (_heroManager)
            _heroManager->OnHeroTransformed(e.OldEntity, e.NewEntity, e.NewHeroIndex, e.PlayerIndex).Forget();
    }));
    _subscriptions.push_back(events.Subscribe<EventHeroDespawnedEvent>([this](const EventHeroDespawnedEvent& e) {
        if (_heroManager)
            _heroManager->OnHeroDespawned(e.Entity, e.PlayerIndex);
    }));
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &HeroQuantumCallbacks::HandleUserSlotResolved);
}

// Undoes OnEnable in full. The handlers capture this component, and any left subscribed would run
// while it is disabled and a second time for each event after it is enabled again.
void HeroQuantumCallbacks::OnDisable()
{
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroQuantumCallbacks::HandleUserSlotResolved);
}

} // namespace Morvane::Template
