/*
 * Keeps one cell's flags and occupant, and derives its world and view positions from the node on
 * each call. Occupancy is a separate flag beside the occupant reference, and Place and Remove
 * change the two together so that they stay in step.
 */
#include "game/battle/rules/map/MapCell.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/ICellPlaceable.h"

namespace Morvane::Template {
REGISTER_COMPONENT(MapCell);

bool MapCell::IsPlaceable() const
{
    return _isUsable && !_isLocked && !_isBench && !_hasOccupant;
}

bool MapCell::IsAvailable() const
{
    return !_hasOccupant;
}

Engine::Ref<ICellPlaceable> MapCell::Occupant() const
{
    return _hasOccupant && _occupant ? _occupant : Engine::Ref<ICellPlaceable>();
}

glm::vec3 MapCell::WorldPosition() const
{
    return GetNode().Position();
}

glm::vec3 MapCell::ViewPosition() const
{
    const glm::vec3 world = WorldPosition();
    return ViewPositionHelper::CellToView(_areaIndex, world.x, world.y);
}

Engine::Ref<Engine::Node> MapCell::GetViewAnchor()
{
    // The anchor is created on first request and moved only here, so a caller gets the current
    // view position by asking again.
    if (!_viewAnchor)
        _viewAnchor = GetNode().CreateChild("ViewAnchor");
    _viewAnchor->SetPosition(ViewPosition());
    return _viewAnchor;
}

void MapCell::Place(const Engine::Ref<ICellPlaceable>& unit)
{
    _occupant = unit;
    // Placing a null unit leaves the cell free, just as Remove does.
    _hasOccupant = static_cast<bool>(unit);
}

void MapCell::Remove()
{
    _occupant = {};
    _hasOccupant = false;
}

void MapCell::RemoveIfOccupiedBy(const Engine::Ref<ICellPlaceable>& unit)
{
    // A unit that leaves after another has taken the cell must not evict the newcomer, so identity
    // is checked first.
    if (_hasOccupant && _occupant.TryGet() == unit.TryGet())
        Remove();
}

void MapCell::SetOccupied(bool occupied)
{
    if (!occupied)
        Remove();
}

void MapCell::Configure(glm::ivec2 gridPosition, int32_t areaIndex, bool isUsable, bool isLocked, bool isBench)
{
    _gridPosition = gridPosition;
    _areaIndex = areaIndex;
    _isUsable = isUsable;
    _isLocked = isLocked;
    _isBench = isBench;
}

void MapCell::SetCaptainSpawn(bool isCaptainSpawn, int32_t captainSpawnAreaIndex)
{
    _isCaptainSpawn = isCaptainSpawn;
    _captainSpawnAreaIndex = captainSpawnAreaIndex;
}

void MapCell::Unlock()
{
    // The flag changes before the event, so listeners already see the cell unlocked.
    _isLocked = false;
    OnUnlocked.Raise();
}

} // namespace Morvane::Template
