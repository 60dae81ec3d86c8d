/*
 * GetOwnerCell finds the cell a unit belongs to, and Resolve reflects that cell vertically across
 * the middle of the board unless a PvP match is active. The reflection needs the board's lowest
 * and highest cell heights, which EnsureBounds measures once and keeps, so cells that move later
 * are not taken into account.
 */
#include "game/battle/projectiles/SodaZoneCellResolver.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/IUnit.h"

#include <algorithm>
#include <limits>

namespace Morvane::Template {

namespace {
constexpr float AnyDistance = std::numeric_limits<float>::max();
}

Engine::Ref<MapCell> SodaZoneCellResolver::GetOwnerCell(const Engine::Ref<IUnit>& owner) const
{
    if (!owner)
        return {};
    // The cell a unit reports wins; its position is consulted only when it reports none.
    if (const auto placeable = Engine::RefCast<ICellPlaceable>(owner))
        if (const auto cell = placeable->CurrentCell())
            return cell;
    const auto node = owner->GetTransform();
    if (!node || !_mapService)
        return {};
    const glm::vec3 position = node->Position();
    return _mapService->GetNearestCell(ViewPositionHelper::ViewToCellQuantum(position.x, position.y), AnyDistance);
}

void SodaZoneCellResolver::EnsureBounds()
{
    if (_hasBounds || !_mapService)
        return;
    const auto cells = _mapService->Cells();
    // An empty board leaves the bounds unset, so a later call measures again.
    if (cells.empty())
        return;
    float lowest = std::numeric_limits<float>::max();
    // lowest() rather than min(), which is the smallest positive float and would beat every
    // negative height.
    float highest = std::numeric_limits<float>::lowest();
    for (const auto& cell : cells) {
        const float y = cell->WorldPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // Heights from -4 to 2 give a sum of -2, so a cell at 1 is mirrored to -2 - 1 = -3.
    _mirrorSumY = highest + lowest;
    _hasBounds = true;
}

Engine::Ref<MapCell> SodaZoneCellResolver::Resolve(const Engine::Ref<MapCell>& ownCell)
{
    if (!ownCell || PvpMatchSession::IsActive() || !_mapService)
        return ownCell;
    EnsureBounds();
    const glm::vec3 own = ownCell->WorldPosition();
    const auto mirrored = _mapService->GetNearestCell(glm::vec3(own.x, _mirrorSumY - own.y, own.z), AnyDistance);
    return mirrored ? mirrored : ownCell;
}

} // namespace Morvane::Template
