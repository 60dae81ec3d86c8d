/*
 * Turns the lanes that a battle-point action may strike into tappable markers. ShowTargets first
 * hides every marker, then asks the service about lanes 0 to 3 and has ShowOne place a marker for
 * each targetable one; a tap comes back through HandleMarkerClicked and leaves as OnLaneSelected.
 * Initialize has to run first, since without the service or the map nothing is shown. Markers stay
 * in _markers by lane and are reused, so hiding only silences and deactivates them.
 */
#include "game/battle/rules/pvp/PvpBattlePointTargetSpawner.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"
#include "game/battle/rules/pvp/PvpBattleTargetMarker.h"
#include "game/battle/rules/view/ViewPositionHelper.h"

#include <algorithm>
#include <limits>

namespace Morvane::Template {
REGISTER_COMPONENT(PvpBattlePointTargetSpawner);

void PvpBattlePointTargetSpawner::Initialize(
    const PvpBattlePointService* battlePointService, Engine::Ref<IMapService> mapService)
{
    _service = battlePointService;
    _mapService = std::move(mapService);
}

bool PvpBattlePointTargetSpawner::ShowTargets(int actionIdx)
{
    HideAll();
    if (!_service)
        return false;
    bool any = false;
    for (int lane = 0; lane < 4; ++lane)
        if (_service->IsTargetableLane(lane, actionIdx))
            any |= ShowOne(lane);
    return any;
}

bool PvpBattlePointTargetSpawner::ShowOne(int lane)
{
    if (!_mapService)
        return false;
    const auto cells = _mapService->GetPvpCellsForLane(lane);
    if (cells.empty())
        return false;
    // The box starts inverted, so the first cell sets both corners: cells at view x 2 and 6 give
    // low 2, high 6 and centre 4. The bounds are taken after CellToView because the marker is
    // placed in view space.
    glm::vec2 low(std::numeric_limits<float>::infinity());
    glm::vec2 high(-std::numeric_limits<float>::infinity());
    for (const auto& cell : cells) {
        const glm::vec3 world = cell->WorldPosition();
        const glm::vec3 view = ViewPositionHelper::CellToView(lane, world.x, world.y);
        low = glm::min(low, glm::vec2(view));
        high = glm::max(high, glm::vec2(view));
    }
    const glm::vec3 center((low.x + high.x) / 2, (low.y + high.y) / 2, 0);
    // A reference into the array, so that a marker instantiated below is kept for the next call.
    Engine::Ref<PvpBattleTargetMarker>& marker = _markers[size_t(lane)];
    if (!marker) {
        marker = _markerPrefab.Instantiate(&GetNode());
        if (!marker)
            return false;
        marker->GetNode().SetName(Engine::Format("PvpBattleTarget_{0}", lane));
    }
    marker->GetNode().SetPosition(center + _offset);
    // Leaves one subscription on a reused marker, so a tap reports its lane once.
    marker->ClearListeners();
    marker->Setup(lane);
    marker->OnClicked.Subscribe(this, &PvpBattlePointTargetSpawner::HandleMarkerClicked);
    marker->GetNode().SetActive(true);
    return true;
}

void PvpBattlePointTargetSpawner::HideAll()
{
    for (const auto& marker : _markers) {
        if (!marker)
            continue;
        marker->ClearListeners();
        marker->GetNode().SetActive(false);
    }
}

} // namespace Morvane::Template
