/*
 * Mirrors the simulation's pentagram slots in the hero views. Each update takes the verified frame
 * and Sync compares every slot with a cached handle; a difference first runs Leave for the old
 * hero, then Enter for the new one. Either can answer Wait when the hero's view is not available
 * yet, and the slot is then tried again on the next update. The original scales are shared between
 * the two: Enter stores them and Leave restores them. A local hero that leaves gets a cell here
 * and the simulation is told by command, while a remote hero follows the simulation's position.
 */
#include "game/battle/rules/pentagram/PentagramHeroCoordinator.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/PopupOpenOnTouch.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PentagramHeroCoordinator);

namespace {
// Raw fixed-point values have 16 fractional bits, so a raw 98304 becomes 1.5.
constexpr float RawToFloat = 1.0f / 65536.0f;
}

void PentagramHeroCoordinator::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _trailEventChannel = hub->GetEvent<TrailEffectEventChannel>();
}

Engine::Ref<IHeroService> PentagramHeroCoordinator::HeroService()
{
    // Looked up again on each call until the locator yields a service, then kept.
    if (!_heroService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _heroService = locator->Get<IHeroService>();
    return _heroService;
}

Engine::Ref<Engine::Node> PentagramHeroCoordinator::MapEntrance()
{
    if (!_entranceLookedUp) {
        // Set before the search, so a scene without an entrance is searched once and not on every
        // update.
        _entranceLookedUp = true;
        for (const Engine::Ref<PopupOpenOnTouch>& entrance :
            Engine::SceneManager::FindObjectsOfType<PopupOpenOnTouch>())
            if (entrance && entrance->PopupType() == EPopupType::Popup_InGamePentagramSpace) {
                _mapEntrance = Engine::Ref<Engine::Node>(&entrance->GetNode());
                break;
            }
    }
    return _mapEntrance;
}

void PentagramHeroCoordinator::OnUpdate()
{
    // Verified frames hold confirmed state, so views do not jump for a predicted slot change that
    // is later rolled back.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const Engine::Ref<IHeroService> heroes = HeroService();
    if (frame && heroes)
        Sync(*frame, heroes->LocalPlayerIndex());
}

void PentagramHeroCoordinator::Sync(const Lockstep::Frame& frame, int32_t localPlayerIndex)
{
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    if (!config)
        return;
    if (!config->IsPentagramActive) {
        // A match without the pentagram hides its way in: touched, it would open a popup with no boss to show.
        if (const Engine::Ref<Engine::Node> entrance = MapEntrance(); entrance && entrance->IsActiveSelf())
            entrance->SetActive(false);
        return;
    }
    // With an unknown local player no slot would count as own, and every hero would be sent to the
    // right-hand anchors.
    if (localPlayerIndex < 0)
        return;
    const auto& slots = Globals(frame).PentagramHeroSlots;
    for (int32_t slot = 0; slot < TOTAL_SLOTS; ++slot) {
        const Lockstep::EntityHandle now = slots[size_t(slot)];
        Lockstep::EntityHandle& cached = _slotCache[size_t(slot)];
        if (now == cached) {
            _slotSynced[size_t(slot)] = true;
            continue;
        }
        // On Wait the cache keeps the old handle, so the next pass repeats this Leave before the
        // new hero may enter.
        if (cached && Leave(frame, cached, slot, localPlayerIndex) == Outcome::Wait)
            continue;
        // Emptied before Enter: if Enter has to wait, the next pass does not run Leave a second
        // time for a hero already gone.
        cached = {};
        if (!now) {
            _slotSynced[size_t(slot)] = true;
            continue;
        }
        // The synced flag is still false on the first look at a slot, which suppresses the trail.
        // It also stays false while Enter waits, so a hero whose view arrives late is still placed
        // without one.
        if (Enter(frame, now, slot, localPlayerIndex, _slotSynced[size_t(slot)]) == Outcome::Wait)
            continue;
        cached = now;
        _slotSynced[size_t(slot)] = true;
    }
}

PentagramHeroCoordinator::Outcome PentagramHeroCoordinator::Enter(
    const Lockstep::Frame& frame, Lockstep::EntityHandle entity, int32_t slot, int32_t localPlayerIndex, bool playTrail)
{
    const Engine::Ref<IHeroService> heroes = HeroService();
    const Engine::Ref<HeroController> hero = heroes ? heroes->GetHeroController(entity) : Engine::Ref<HeroController>();
    // An entity that exists without a view is worth waiting for. One that no longer exists counts
    // as done, so its handle is cached and the slot is not retried until it changes.
    if (!hero)
        return frame.Exists(entity) ? Outcome::Wait : Outcome::Done;
    // Read before the hero is moved, because the trail starts from the old position.
    const glm::vec3 from = hero->GetNode().Position();
    if (const Engine::Ref<MapCell> cell = hero->CurrentCell())
        cell->RemoveIfOccupiedBy(Engine::Ref<ICellPlaceable>(hero));
    hero->UnregisterFromCell();

    // Slots 0 to 2 belong to player 0 and 3 to 5 to player 1. Slot 4 gives 4 / 3 = 1 for the owner
    // and 4 % 3 = 1 for the anchor.
    const bool own = slot / SLOTS_PER_PLAYER == localPlayerIndex;
    const auto& anchors = own ? _leftHeroAnchors : _rightHeroAnchors;
    const size_t position = size_t(slot % SLOTS_PER_PLAYER);
    if (position < anchors.size() && anchors[position])
        hero->SetPosition(anchors[position]->Position() + _heroSpawnOffset);
    // The scale is multiplied once per stored entry. Doing it again with the default factor of 2
    // would give four times the size and overwrite the original needed by Leave.
    if (!_originalHeroScales.contains(entity)) {
        const glm::vec3 scale = hero->GetNode().LocalScale();
        _originalHeroScales[entity] = scale;
        hero->GetNode().SetLocalScale(scale * _heroScaleMultiplier);
    }
    if (playTrail && _trailEventChannel)
        if (const Engine::Ref<Engine::Node> entrance = MapEntrance())
            _trailEventChannel->RequestPentagramEnterTrail(from, entrance->Position());
    return Outcome::Done;
}

PentagramHeroCoordinator::Outcome PentagramHeroCoordinator::Leave(
    const Lockstep::Frame& frame, Lockstep::EntityHandle entity, int32_t slot, int32_t localPlayerIndex)
{
    const Engine::Ref<IHeroService> heroes = HeroService();
    const Engine::Ref<HeroController> hero = heroes ? heroes->GetHeroController(entity) : Engine::Ref<HeroController>();
    if (!hero) {
        // While the entity exists its view may still turn up and need its scale back; once it is
        // gone, the stored scale is dropped with it.
        if (frame.Exists(entity))
            return Outcome::Wait;
        _originalHeroScales.erase(entity);
        return Outcome::Done;
    }
    if (const auto scale = _originalHeroScales.find(entity); scale != _originalHeroScales.end()) {
        hero->GetNode().SetLocalScale(scale->second);
        _originalHeroScales.erase(scale);
    }
    // Only the owner's device picks a cell and sends a command; a hero of the other player is just
    // displayed where the simulation has it.
    if (slot / SLOTS_PER_PLAYER == localPlayerIndex)
        ReturnToBoard(*hero, localPlayerIndex);
    else if (frame.Exists(entity))
        PlaceRemote(frame, *hero, entity);
    return Outcome::Done;
}

void PentagramHeroCoordinator::ReturnToBoard(HeroController& hero, int32_t localPlayerIndex)
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IMapService> map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    if (map)
        for (const Engine::Ref<MapCell>& cell : map->GetCellsForArea(localPlayerIndex)) {
            // PlaceOnCell stands last because it acts on the hero: it must not run for a cell that
            // is missing or not placeable. The first cell that accepts the hero ends the search.
            if (!cell || !cell->IsPlaceable() || !hero.PlaceOnCell(cell))
                continue;
            // The view already stands on the cell; this command brings the simulation to the same
            // place.
            auto move = std::make_unique<HeroMoveCommand>();
            move->HeroEntity = hero.EntityRef();
            move->PlayerIndex = hero.OwnerPlayerIndex();
            const glm::vec3 world = cell->WorldPosition();
            move->NewPosition = DeterministicFP::FromVector2(world.x, world.y);
            UnitOpCommandSender::Send(std::move(move));
            return;
        }
    // No free cell: the hero goes back in.
    auto enter = std::make_unique<PentagramHeroEnterCommand>();
    enter->HeroEntity = hero.EntityRef();
    UnitOpCommandSender::Send(std::move(enter));
}

void PentagramHeroCoordinator::PlaceRemote(
    const Lockstep::Frame& frame, HeroController& hero, Lockstep::EntityHandle entity)
{
    const auto* transform = frame.TryGet<Lockstep::Transform2D>(entity);
    if (!transform)
        return;
    const float x = float(transform->Position.X.Raw) * RawToFloat;
    const float y = float(transform->Position.Y.Raw) * RawToFloat;
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IMapService> map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    const Engine::Ref<MapCell> cell
        = map ? map->GetNearestCellInArea({ x, y, 0 }, hero.OwnerPlayerIndex()) : Engine::Ref<MapCell>();
    // Snapping to a cell is preferred; without a cell that takes the hero, its view is set to the
    // converted simulation position.
    if (cell && hero.PlaceOnCell(cell))
        return;
    hero.SetPosition(ViewPositionHelper::QuantumToView(x, y));
}

} // namespace Morvane::Template
