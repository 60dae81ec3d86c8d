/*
 * Runs a bomb that an enemy skill plants on a hero, from choosing the target to the blast. On the
 * cast event the client with authority picks a hero and sends it to the simulation; the targets
 * event then starts a fuse on whichever hero the verified frame names. While the fuse burns, the
 * tracker follows the hero through transformations and the mark shows the seconds left. At the end
 * the exploder sends despawn commands for the bombed hero and its neighbours. One tracker and one
 * mark serve the skill, so a new fuse must cancel the one before it.
 */
#include "game/battle/units/enemies/skills/HeroBombEnemySkill.h"

#include "engine/base/Random.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/commands/EnemySkillTargetsCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemySkillComponent.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroBombEnemySkill);

namespace {

bool ExistsVerified(Lockstep::EntityHandle entity)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    return frame && frame->Exists(entity);
}

int32_t VerifiedTick()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // Real ticks are 0 or more, so -1 can stand for no frame and cannot pass the tracker's
    // same-tick test.
    return frame ? frame->Number() : -1;
}

} // namespace

// --- HeroBombTargetTracker ---

HeroBombTargetTracker::HeroBombTargetTracker(std::shared_ptr<SpecData_HeroDef> specHeroDef)
    : _specHeroDef(std::move(specHeroDef))
{
}

int HeroBombTargetTracker::BaseOf(int heroIdx) const
{
    // Without the hero table each hero counts as its own base, so matching falls back to equal
    // indices.
    return _specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroIdx) : heroIdx;
}

void HeroBombTargetTracker::Begin(Lockstep::EntityHandle entity, int heroIdx, int ownerSlot)
{
    Entity = entity;
    _baseHeroIdx = BaseOf(heroIdx);
    // Events and commands number players from 1, so slot 0 is kept as player 1 for comparison in
    // HandleTransformed.
    _ownerPlayerRef = ownerSlot + 1;
    _despawnTick = -1;
}

void HeroBombTargetTracker::Clear()
{
    Entity = {};
    _baseHeroIdx = 0;
    _ownerPlayerRef = 0;
    _despawnTick = -1;
}

bool HeroBombTargetTracker::HandleDespawned(Lockstep::EntityHandle entity, int32_t tick)
{
    if (!IsTracking() || entity != Entity)
        return false;
    // Entity is kept on purpose: a transformation can show up as a despawn followed by a new
    // entity, and HandleTransformed needs this tick to link the two.
    _despawnTick = tick;
    return true;
}

bool HeroBombTargetTracker::HandleTransformed(Lockstep::EntityHandle oldEntity, Lockstep::EntityHandle newEntity,
    int newHeroIndex, int32_t playerIndex, int32_t tick)
{
    if (!IsTracking())
        return false;
    // Either the event names the tracked entity as the old one, or it must match the recorded
    // despawn in tick, player and base hero. After a despawn at tick 120, a transformation at tick
    // 120 by the same player into the same base is followed; one at tick 121 is not, unless it
    // names the entity directly.
    const bool direct = oldEntity == Entity;
    const bool sameTick = _despawnTick >= 0 && tick == _despawnTick && playerIndex == _ownerPlayerRef
        && BaseOf(newHeroIndex) == _baseHeroIdx;
    if (!direct && !sameTick)
        return false;
    // The new form becomes the reference, so a later transformation is compared with it and the
    // old despawn tick can no longer match.
    Entity = newEntity;
    _baseHeroIdx = BaseOf(newHeroIndex);
    _despawnTick = -1;
    return true;
}

// --- HeroBombExploder ---

HeroBombExploder::HeroBombExploder(
    Engine::Ref<IMapService> mapService, Engine::Ref<EffectEventChannel> effectEventChannel)
    : _mapService(std::move(mapService))
    , _effectEventChannel(std::move(effectEventChannel))
{
}

void HeroBombExploder::Explode(
    Lockstep::EntityHandle bombed, int ownerSlot, const Engine::Ref<MapCell>& centre, EEffectType explosionEffect) const
{
    // Sent before the centre is checked, so the bombed hero is removed even when there is no cell
    // to blast around.
    HeroFormCommands::SendDespawn(bombed, ownerSlot + 1);
    if (!centre)
        return;
    if (_effectEventChannel && explosionEffect != EEffectType::None)
        _effectEventChannel->SpawnEffect(explosionEffect, centre->ViewPosition(), {});
    if (!_mapService)
        return;
    const glm::ivec2 middle = centre->GridPosition();
    // Covers the eight cells around the centre: for a centre at (4, 2), x runs from 3 to 5 and y
    // from 1 to 3. The lookup is confined to the owner's area, and cells outside it or on the
    // bench are skipped.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            const auto cell = _mapService->GetCellInArea(ownerSlot, middle + glm::ivec2(dx, dy));
            if (!cell || cell->IsBench())
                continue;
            const auto hero = Engine::RefCast<HeroController>(cell->Occupant());
            // The centre can be the last cell where the hero stood still, so the bombed hero may
            // by now occupy a neighbour. It must not be despawned twice.
            if (!hero || hero->EntityRef() == bombed)
                continue;
            HeroFormCommands::SendDespawn(hero->EntityRef(), hero->OwnerPlayerIndex() + 1);
        }
}

// --- HeroBombMark ---

HeroBombMark::HeroBombMark(Engine::TemplateRef<BombMarkView> prefab, glm::vec3 offset)
    : _prefab(std::move(prefab))
    , _offset(offset)
{
}

void HeroBombMark::Attach(const Engine::Ref<HeroController>& hero)
{
    if (!_prefab || !hero)
        return;
    // The view is built on first use and then moved from hero to hero until Destroy.
    if (!_instance) {
        _view = _prefab.Instantiate(nullptr);
        if (!_view)
            return;
        _instance = Engine::Ref<Engine::Node>(&_view->GetNode());
    }
    _instance->SetParent(Engine::Ref<Engine::Node>(&hero->GetNode()), false);
    _instance->SetLocalPosition(_offset);
    _instance->SetActive(true);
    AttachedHero = hero;
}

void HeroBombMark::Detach()
{
    // Forgetting the hero makes the fuse loop attach the mark again once the tracker has a new
    // form's view.
    AttachedHero = {};
    if (!_instance)
        return;
    // Taken off the hero's node so that the mark can outlive that hero's view.
    _instance->SetParent(nullptr, false);
    _instance->SetActive(false);
}

void HeroBombMark::Destroy()
{
    AttachedHero = {};
    if (_instance)
        _instance->Destroy();
    // With both references emptied, the next Attach builds a fresh view, so the mark object itself
    // stays usable after a deactivation.
    _instance = {};
    _view = {};
}

void HeroBombMark::SetRemainSeconds(float seconds)
{
    if (_instance && _view)
        _view->SetRemainSeconds(seconds);
}

// --- HeroBombEnemySkill ---

HeroBombEnemySkill::HeroBombEnemySkill() = default;
HeroBombEnemySkill::~HeroBombEnemySkill() = default;

void HeroBombEnemySkill::OnActivate()
{
    // Services and helpers are created once and kept across activations. The map service must be
    // fetched before the exploder, which receives it in its constructor.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
        if (!_mapService)
            _mapService = locator->Get<IMapService>();
        if (!_heroService)
            _heroService = locator->Get<IHeroService>();
    }
    if (!_tracker) {
        std::shared_ptr<SpecData_HeroDef> heroes;
        if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
            heroes = specs->Manager()->GetSpecData<SpecData_HeroDef>();
        _tracker.emplace(std::move(heroes));
    }
    if (!_exploder) {
        Engine::Ref<EffectEventChannel> effects;
        if (const auto hub = EventHub::Instance())
            effects = hub->GetEvent<EffectEventChannel>();
        _exploder.emplace(_mapService, effects);
    }
    if (!_mark)
        _mark.emplace(_bombMarkPrefab, _bombMarkOffset);

    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    Engine::Ref<HeroBombEnemySkill> self(this);
    Listen(events.Subscribe<EventEnemySkillCastEvent>([self](const EventEnemySkillCastEvent& e) {
        // The target is drawn at random, so just the client with authority for the casting player
        // makes the draw. The others learn the result from the targets event.
        if (self && self->IsMine(e.Entity) && IsExecutionAuthority(e.PlayerIndex))
            self->SelectAndSendTarget(e.PlayerIndex);
    }));
    Listen(events.Subscribe<EventEnemySkillTargetsEvent>([self](const EventEnemySkillTargetsEvent& e) {
        if (self && self->IsMine(e.Entity))
            self->HandleTargets(e.PlayerIndex);
    }));
    Listen(events.Subscribe<EventHeroDespawnedEvent>([self](const EventHeroDespawnedEvent& e) {
        // The mark leaves the hero right away, but the tracker keeps its entity in case a
        // transformation follows in the same tick.
        if (self && self->_tracker && self->_tracker->HandleDespawned(e.Entity, VerifiedTick()) && self->_mark)
            self->_mark->Detach();
    }));
    Listen(events.Subscribe<EventHeroTransformedEvent>([self](const EventHeroTransformedEvent& e) {
        if (self && self->_tracker
            && self->_tracker->HandleTransformed(
                e.OldEntity, e.NewEntity, e.NewHeroIndex, e.PlayerIndex, VerifiedTick())
            && self->_mark)
            self->_mark->Detach();
    }));
}

void HeroBombEnemySkill::OnDeactivate()
{
    // The fuse is stopped before the tracker and the mark it works on are cleared.
    if (_fuseCts)
        _fuseCts->Cancel();
    _fuseCts.reset();
    _heroBuffer.clear();
    if (_tracker)
        _tracker->Clear();
    if (_mark)
        _mark->Destroy();
}

bool HeroBombEnemySkill::SelectAndSendTarget(int ownerSlot)
{
    if (!HasLocalPlayer() || !_mapService)
        return false;
    _heroBuffer.clear();
    // Heroes on the bench cannot be chosen, and with none on the field no command is sent.
    for (const auto& cell : _mapService->GetCellsForArea(ownerSlot))
        if (cell && !cell->IsBench())
            if (const auto hero = Engine::RefCast<HeroController>(cell->Occupant()))
                _heroBuffer.push_back(hero);
    if (_heroBuffer.empty())
        return false;
    const auto index = static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(_heroBuffer.size())));
    auto command = std::make_unique<EnemySkillTargetsCommand>();
    command->Target = _context.Entity;
    // The target is a hero and not a set of cells, so the cell count stays 0 and TargetHero
    // carries the choice.
    command->CellCount = 0;
    command->TargetHero = _heroBuffer[index]->EntityRef();
    _heroBuffer.clear();
    UnitOpCommandSender::Send(std::move(command));
    return true;
}

void HeroBombEnemySkill::HandleTargets(int ownerSlot)
{
    // The target is read from the verified frame, not from the event, so every client uses the
    // hero the simulation accepted.
    const auto* skill = VerifiedSkillComponent();
    if (!skill || !ExistsVerified(skill->BombTargetHero))
        return;
    if (_fuseCts)
        _fuseCts->Cancel();
    // Linked to the lifetime token, so the fuse ends with the skill as well as when a newer fuse
    // replaces it.
    _fuseCts = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ LifetimeToken() }));
    RunFuseAsync(skill->BombTargetHero, ownerSlot, _fuseCts->Token()).Forget();
}

Engine::Task<> HeroBombEnemySkill::RunFuseAsync(
    Lockstep::EntityHandle target, int ownerSlot, Engine::CancellationToken token)
{
    const auto hero = _heroService ? _heroService->GetHeroController(target) : Engine::Ref<HeroController>();
    if (!hero || !_tracker || !_mark)
        co_return;
    _tracker->Begin(target, hero->GetHeroData().HeroIdx, ownerSlot);
    _mark->Attach(hero);
    // Remembered as the blast centre for the case that the hero is being moved when the fuse runs
    // out.
    Engine::Ref<MapCell> lastStationaryCell = hero->CurrentCell();
    // A negative skill value becomes 0, which skips the loop and explodes at once.
    const float fuse = std::max(GetSkillValue(0), 0.0f);
    float elapsed = 0;
    while (elapsed < fuse) {
        // A cancelled fuse leaves the tracker and mark alone, since they may already belong to its
        // successor or have been cleared by OnDeactivate.
        if (token.IsCancellationRequested())
            co_return;
        // Looked up by the tracker's entity on each frame, because a transformation can replace it
        // between frames. If the entity exists but has no view yet, the countdown goes on without
        // moving the mark.
        if (const auto view = _heroService->GetHeroController(_tracker->Entity)) {
            if (_mark->AttachedHero != view)
                _mark->Attach(view);
            if (!view->IsMoving())
                lastStationaryCell = view->CurrentCell();
        } else if (!ExistsVerified(_tracker->Entity)) {
            // The hero left the board for good: the bomb goes with it.
            _mark->Detach();
            _tracker->Clear();
            co_return;
        }
        // With a fuse of 3 seconds and 1.2 elapsed, the mark shows 1.8.
        _mark->SetRemainSeconds(fuse - elapsed);
        elapsed += GameSpeedHelper::DeltaTime();
        if (!co_await Engine::NextFrame(token).SuppressCancellation())
            co_return;
    }
    _mark->Detach();
    // Saved before Clear resets the tracker's entity.
    const Lockstep::EntityHandle bombed = _tracker->Entity;
    _tracker->Clear();
    // The countdown runs on every client that got the event, but the commands come just from the
    // one with authority over the owner's slot.
    if (!ExistsVerified(bombed) || !IsExecutionAuthority(ownerSlot) || !_exploder)
        co_return;
    const auto view = _heroService->GetHeroController(bombed);
    // A hero in motion has no settled cell, so the blast falls back to the last one where it stood
    // still.
    const Engine::Ref<MapCell> centre = view && !view->IsMoving() ? view->CurrentCell() : lastStationaryCell;
    _exploder->Explode(bombed, ownerSlot, centre, _explosionEffect);
}

} // namespace Morvane::Template
