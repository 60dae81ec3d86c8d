/*
 * Throws a soda along a curve to a cell and turns it into a zone that buffs whoever its applier
 * finds there. OnSetup reads the parameters and picks the start: hold, flight or zone at once.
 * OnProjectileUpdate runs hold and flight, and EnterZonePhase asks the host skill to accept the
 * zone before a polling loop takes over. Completion removes the buff and detaches from the host.
 */
#include "game/battle/projectiles/RandomSodaProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(RandomSodaProjectile);

namespace {

constexpr float AnyDistance = std::numeric_limits<float>::max();

Engine::Ref<IMapService> MapServiceOfScene()
{
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}

} // namespace

// With no owner, or one that is not cell-placeable, authority is asked for player -1.
bool RandomSodaProjectile::IsLocalAuthority() const
{
    const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner);
    return SlotAuthorityResolver::HasAuthority(placeable ? placeable->OwnerPlayerIndex() : -1, -1);
}

const Engine::Ref<IHero>& RandomSodaProjectile::BuffedHero() const
{
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const Engine::Ref<IHero> none;
    return _buffApplier ? _buffApplier->BuffedHero() : none;
}

void RandomSodaProjectile::OnSetup(glm::vec3, const DamageInfo& damageInfo)
{
    _direction = glm::vec3(0.0f);
    _arrived = false;
    _flying = false;
    _holding = false;
    if (!_buffApplier)
        _buffApplier.emplace(Engine::Ref<IUnit>(Engine::Ref<RandomSodaProjectile>(this)));
    // Indices 0 to 5 are read unconditionally below. A look-alike from ProjectileSyncService
    // carries only two values, so it completes here.
    if (!_values || _values->size() < 6) { // a peer's mirror: every client throws its own soda
        RequestComplete();
        return;
    }
    const std::vector<float>& v = *_values;
    // Clamped because the type indexes SodaBuffTypes; a negative or too large value falls back to
    // the first or last entry.
    _sodaType = std::clamp(Engine::TruncateToInt(v[0]), 0, static_cast<int>(SodaBuffTypes.size()) - 1);
    // The applier is kept across setups, so a buff left from an earlier use is removed before the
    // new type replaces it.
    _buffApplier->Remove();
    _buffApplier->Setup(SodaBuffTypes[static_cast<size_t>(_sodaType)], v[1]);
    // Mode 0 throws the soda, and any other mode opens the zone at once. Mode 2 also pins it to
    // the cell nearest to values 6 and 7, so it does not follow its owner.
    const int mode = Engine::TruncateToInt(v[3]);
    _isFixed = mode == 2;
    _hostSerial = Engine::TruncateToInt(v[4]);
    _hostEntityIndex = Engine::TruncateToInt(v[5]);
    const auto ownerNode = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    const auto handler = ownerNode ? ownerNode->GetComponent<HeroSkillHandler>() : Engine::Ref<HeroSkillHandler>();
    _host = handler ? handler->GetSkill<RandomSodaThrowSkill>() : Engine::Ref<RandomSodaThrowSkill>();
    _lifeTime = 0.0f; // the zone has no time of its own
    _cellResolver.emplace(MapServiceOfScene());
    if (_isFixed) {
        _fixedZoneKey = v.size() >= 9 ? Engine::TruncateToInt(v[8]) : 0;
        const auto map = MapServiceOfScene();
        const glm::vec3 at = v.size() >= 8 ? glm::vec3(v[6], v[7], 0.0f) : glm::vec3(0.0f);
        _targetCell = map ? map->GetNearestCell(at, AnyDistance) : Engine::Ref<MapCell>();
        _targetPosition = _targetCell ? _targetCell->ViewPosition() : GetNode().Position();
    } else {
        ResolveTarget(_cellResolver->GetOwnerCell(damageInfo.Owner));
    }
    ShowOnly(_sodaVisuals, _sodaType);
    ShowOnly(_zoneEffects, -1);
    DeactivateCollider();
    // The hold time in value 2 counts only for a thrown soda; a zone placed directly skips both
    // hold and flight, and its sound.
    if (mode != 0) {
        GetNode().SetPosition(_targetPosition);
        EnterZonePhase(false);
    } else if (v[2] > 0.0f) {
        _holding = true;
        _holdRemaining = v[2];
    } else {
        BeginFlight();
    }
}

// Remembers the owner's cell along with the target derived from it, which lets FollowOwner notice
// a move. Without a target cell the projectile's present position is used.
void RandomSodaProjectile::ResolveTarget(const Engine::Ref<MapCell>& ownerCell)
{
    _ownerCell = ownerCell;
    _targetCell = _cellResolver ? _cellResolver->Resolve(ownerCell) : ownerCell;
    _targetPosition = _targetCell ? _targetCell->ViewPosition() : GetNode().Position();
}

// The control point is the midpoint, raised by the arc height and pushed sideways. From (0, 0) to
// (4, 0) with height 2 and side offset 1 it is (2, 3). Duration uses the straight distance: 4 at
// speed 8 takes 0.5 seconds. The floors avoid division by zero.
void RandomSodaProjectile::BeginFlight()
{
    _flightStart = GetNode().Position();
    const glm::vec3 line = _targetPosition - _flightStart;
    const float distance = std::sqrt(line.x * line.x + line.y * line.y);
    const glm::vec3 u = distance > 1e-5f ? glm::vec3(line.x / distance, line.y / distance, 0.0f) : glm::vec3(0.0f);
    _flightControl = (_flightStart + _targetPosition) * 0.5f
        + glm::vec3(-u.y * _arcSideOffset, _arcHeight + u.x * _arcSideOffset, 0.0f);
    _flightDuration = std::max(distance / std::max(_speed, 0.01f), 0.0001f);
    _flightElapsed = 0.0f;
    _flying = true;
}

void RandomSodaProjectile::OnProjectileUpdate()
{
    if (_arrived)
        return;
    const float dt = GameSpeedHelper::DeltaTime();
    if (_holding) {
        _holdRemaining -= dt;
        if (_holdRemaining > 0.0f)
            return;
        _holding = false;
        // It leaves from wherever its hero stands now.
        if (const auto owner = _damageInfo.Owner ? _damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
            owner && owner->IsActiveInHierarchy())
            GetNode().SetPosition(owner->Position());
        // Only the start is taken anew; the target is still the one chosen in OnSetup. The
        // flight's first step follows in this same update.
        BeginFlight();
    }
    if (!_flying)
        return;
    _flightElapsed += dt;
    const float t = std::clamp(_flightElapsed / _flightDuration, 0.0f, 1.0f);
    GetNode().SetPosition(CalculateBezier(_flightStart, _flightControl, _targetPosition, t));
    if (t >= 1.0f) {
        _flying = false;
        // Lands exactly on the target, whatever rounding the curve left.
        GetNode().SetPosition(_targetPosition);
        EnterZonePhase(true);
    }
}

void RandomSodaProjectile::EnterZonePhase(bool playSound)
{
    // Set first, so OnProjectileUpdate does nothing more even if the host refuses the zone.
    _arrived = true;
    const Engine::Ref<RandomSodaProjectile> self(this);
    const bool accepted = _host
        && (_isFixed ? _host->TryAttachSelfZone(self, _hostSerial, _hostEntityIndex, _fixedZoneKey)
                     : _host->TryAttachZone(self, _hostSerial, _hostEntityIndex));
    if (!accepted) {
        // Dropped before ending, so that OnCompleted does not detach a zone the host never
        // accepted.
        _host = {};
        EndZone();
        return;
    }
    ShowOnly(_sodaVisuals, -1);
    ShowOnly(_zoneEffects, _sodaType);
    if (playSound && SoundService())
        SoundService()->Play(ESoundType::SFX_Hero_SparklingBear_Throw);
    // The generation ties the loop to this setup: once the projectile is set up again, the old
    // loop stops instead of polling beside the new one.
    ZoneLoopAsync(SetupGeneration()).Forget();
}

Engine::Task<> RandomSodaProjectile::ZoneLoopAsync(int32_t generation)
{
    while (_isActive && generation == SetupGeneration()) {
        // Moves first, so the occupant check looks at the owner's current surroundings and not the
        // previous cell.
        FollowOwner();
        if (_buffApplier)
            _buffApplier->UpdateOccupant(_targetCell);
        co_await GameSpeedHelper::DelayGameTime(OccupantPollInterval, DestroyToken());
    }
}

void RandomSodaProjectile::FollowOwner()
{
    if (_isFixed || !_cellResolver)
        return;
    const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner);
    const auto cell = placeable ? placeable->CurrentCell() : Engine::Ref<MapCell>();
    // An owner without a cell leaves the zone where it is, and an unchanged cell needs no new
    // target.
    if (!cell || cell == _ownerCell)
        return;
    ResolveTarget(cell);
    GetNode().SetPosition(_targetPosition);
}

void RandomSodaProjectile::EndZone()
{
    if (_buffApplier)
        _buffApplier->Remove();
    ShowOnly(_zoneEffects, -1);
    RequestComplete();
}

void RandomSodaProjectile::OnCompleted()
{
    if (_buffApplier)
        _buffApplier->Remove();
    ShowOnly(_sodaVisuals, -1);
    ShowOnly(_zoneEffects, -1);
    // The member is emptied before the call, so if detaching leads back here the host is not told
    // twice.
    if (const auto host = _host) {
        _host = {};
        host->DetachZone(Engine::Ref<RandomSodaProjectile>(this));
    }
}

// An index of -1 matches no entry and hides them all; empty entries are skipped.
void RandomSodaProjectile::ShowOnly(std::vector<Engine::Ref<Engine::Node>>& nodes, int index)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i])
            nodes[i]->SetActive(static_cast<int>(i) == index);
}

} // namespace Morvane::Template
