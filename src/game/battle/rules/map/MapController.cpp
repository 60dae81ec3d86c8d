/*
 * Loads a map template, puts an instance into the scene and builds the cell lookups that the
 * queries read. A load runs from ClearMap through the awaited template to AdoptMapInstance, which
 * finds the map's data and calls CollectCells; listeners are told last. Queries branch on the PvP
 * flag: PvP lanes use the authored index, while co-op areas are resolved from the captain spawn
 * cells. Initialize has to run before a load, since loading without a template service throws.
 */
#include "game/battle/rules/map/MapController.h"
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/SimulationMapData.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/core/channels/MapEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/tables/stage/SpecData_Stage.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Morvane::Template {
REGISTER_COMPONENT(MapController);

namespace {

using CellList = std::vector<Engine::Ref<MapCell>>;

float DistanceSquared(glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// Sorts in place, keeping equal cells in their order. The cell comparisons have a tolerance and so are no strict
/// weak order, and the result is protocol (cell indices): an insertion sort gives every client the same order.
template <typename Before> void StableInsertionSort(CellList& cells, Before before)
{
    for (size_t i = 1; i < cells.size(); ++i) {
        // The cell is lifted out, and each neighbour it must precede shifts one slot to the right.
        // The loop stops at the first neighbour it does not precede, which is what keeps equal
        // cells in order.
        Engine::Ref<MapCell> cell = std::move(cells[i]);
        size_t j = i;
        while (j > 0 && before(*cell, *cells[j - 1])) {
            cells[j] = std::move(cells[j - 1]);
            --j;
        }
        cells[j] = std::move(cell);
    }
}

/// Battle cells before bench cells, then the row nearer the board's middle line, then left to right.
bool TopLeftFirst(const MapCell& a, const MapCell& b)
{
    if (a.IsBench() != b.IsBench())
        return !a.IsBench();
    const float centerY = MapController::CellCenterY();
    const float da = std::fabs(a.WorldPosition().y - centerY);
    const float db = std::fabs(b.WorldPosition().y - centerY);
    // Distance from the middle line ignores the side: with the line at y = 4, rows at 3 and 5 are
    // both 1 away and are ordered together by x. Cells that also share x keep their hierarchy
    // order.
    if (std::fabs(da - db) > MapController::ROW_EPSILON)
        return da < db;
    return a.WorldPosition().x < b.WorldPosition().x;
}

/// The higher row first, then left to right.
bool PvpTopFirst(const MapCell& a, const MapCell& b)
{
    const float ya = a.WorldPosition().y;
    const float yb = b.WorldPosition().y;
    // Small height differences do not split a row: 7.05 and 7.0 differ by less than 0.1, so x
    // decides, while 8.0 comes before 7.0.
    if (std::fabs(ya - yb) > MapController::ROW_EPSILON)
        return ya > yb;
    return a.WorldPosition().x < b.WorldPosition().x;
}

Engine::Ref<MapCell> Nearest(const CellList& cells, glm::vec3 position, float limitSquared)
{
    Engine::Ref<MapCell> best;
    float bestDistance = limitSquared;
    for (const Engine::Ref<MapCell>& cell : cells) {
        const float distance = DistanceSquared(cell->WorldPosition(), position);
        // The strict comparison makes the limit exclusive and lets the earlier cell win a tie. An
        // empty list, or one with nothing inside the limit, gives an empty reference.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}

} // namespace

Engine::Task<> MapController::Initialize(Engine::Ref<IPrefabService> prefabService)
{
    _prefabService = std::move(prefabService);
    if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, MapLabel, MapFolder);
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _mapEventChannel = hub->GetEvent<MapEventChannel>();
    co_return;
}

std::string MapController::GetMapKey(int32_t difficultyLevel)
{
    // A missing table, a missing row and an empty key all fall through to the default map.
    if (const auto stages = BattleTable<SpecData_Stage>())
        if (const auto row = stages->GetStageByDifficulty(static_cast<EDifficultyLevel>(difficultyLevel)))
            if (!row->MapKey.empty())
                return row->MapKey;
    return DefaultMapKey;
}

Engine::Task<> MapController::LoadMap(int32_t difficultyLevel)
{
    co_await LoadMapByKey(GetMapKey(difficultyLevel));
}

Engine::Task<> MapController::LoadMapByKey(std::string mapKey)
{
    // Clearing comes before the checks and the await, so queries find no cells while the template
    // loads or after a failure.
    ClearMap();
    if (!_prefabService)
        throw std::runtime_error("The map cannot load - no template service: " + mapKey);
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(mapKey);
    if (!prefab)
        throw std::runtime_error("No map template: " + mapKey);
    // Recorded only once the template has arrived, because ClearMap releases whatever key is
    // stored here.
    _currentMapKey = mapKey;
    Engine::Node* parent = nullptr;
    // With a scene, the new "Map" root becomes the map instance and is later destroyed with
    // everything under it; without one, the template's own root takes that role.
    if (Engine::Scene* scene = GetScene())
        parent = scene->CreateRoot("Map").TryGet();
    const Engine::TemplateInstance instance = prefab->Instantiate(parent);
    AdoptMapInstance(parent ? Engine::Ref<Engine::Node>(parent) : instance.root);
    // Raised after the indexing, so a listener can query cells and spawn points at once.
    if (_mapEventChannel)
        _mapEventChannel->MapLoaded();
}

void MapController::AdoptMapInstance(const Engine::Ref<Engine::Node>& instance)
{
    _currentMapInstance = instance;
    if (!instance)
        return;
    _currentMapData = instance->GetComponentInChildren<SimulationMapData>(true);
    _currentPathData = instance->GetComponentInChildren<EnemyPathData>(true);
    // Must be set before CollectCells, which resolves cell areas through GetCellAreaIndex and so
    // reads this flag.
    _isPvpMap = static_cast<bool>(instance->GetComponentInChildren<PvpEnemyPathData>(true));
    CollectCells();
    _spawnPoints = instance->GetComponentsInChildren<EnemySpawnPoint>();
}

void MapController::CollectCells()
{
    _cells.clear();
    _cellByGrid.clear();
    _cellByAreaGrid.clear();
    _captainSpawnCellAreaA = {};
    _captainSpawnCellAreaB = {};
    _captainSpawnOverrides = {};
    if (!_currentMapInstance)
        return;
    _cells = _currentMapInstance->GetComponentsInChildren<MapCell>();
    // The first pass finds both captain spawn cells, which the second needs to resolve areas;
    // merging the two would file early cells under their authored area. For a repeated grid
    // position the first cell is kept, but for a repeated captain spawn the last one wins.
    for (const Engine::Ref<MapCell>& cell : _cells) {
        const glm::ivec2 grid = cell->GridPosition();
        _cellByGrid.try_emplace({ grid.x, grid.y }, cell);
        if (cell->IsCaptainSpawn())
            (cell->CaptainSpawnAreaIndex() != 0 ? _captainSpawnCellAreaB : _captainSpawnCellAreaA) = cell;
    }
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    for (const Engine::Ref<MapCell>& cell : _cells) {
        const glm::ivec2 grid = cell->GridPosition();
        _cellByAreaGrid.try_emplace({ GetCellAreaIndex(*cell), grid.x, grid.y }, cell);
        // Bench cells are indexed like the others but must not shift the middle line.
        if (cell->IsBench())
            continue;
        const float y = cell->WorldPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // With battle cells from y = 1 to y = 7 the line is at 4. If no battle cell was seen, lowest
    // is still infinite and the line is 0. The value is static, so all controllers share it, and
    // ClearMap leaves it as it is.
    s_cellCenterY = std::isinf(lowest) ? 0.0f : (lowest + highest) / 2.0f;
}

int32_t MapController::GetCellAreaIndex(const MapCell& cell) const
{
    if (_isPvpMap || !_captainSpawnCellAreaA || !_captainSpawnCellAreaB)
        return cell.AreaIndex();
    const float y = cell.WorldPosition().y;
    // With captains at y = 2 and y = 8, a cell at 6 is 4 from A and 2 from B and gets area 1; a
    // cell at 5 is 3 from both and gets 0.
    const float toA = std::fabs(y - _captainSpawnCellAreaA->WorldPosition().y);
    const float toB = std::fabs(y - _captainSpawnCellAreaB->WorldPosition().y);
    return toA <= toB ? 0 : 1;
}

std::vector<Engine::Ref<MapCell>> MapController::Cells() const
{
    return _cells;
}

Engine::Ref<MapCell> MapController::GetCell(glm::ivec2 gridPosition) const
{
    const auto found = _cellByGrid.find({ gridPosition.x, gridPosition.y });
    return found == _cellByGrid.end() ? Engine::Ref<MapCell>() : found->second;
}

Engine::Ref<MapCell> MapController::GetCellInArea(int32_t area, glm::ivec2 gridPosition) const
{
    const auto found = _cellByAreaGrid.find({ area, gridPosition.x, gridPosition.y });
    return found == _cellByAreaGrid.end() ? Engine::Ref<MapCell>() : found->second;
}

std::vector<Engine::Ref<MapCell>> MapController::GetAvailableCells() const
{
    CellList available;
    for (const Engine::Ref<MapCell>& cell : _cells)
        if (cell->IsAvailable())
            available.push_back(cell);
    return available;
}

std::vector<Engine::Ref<EnemySpawnPoint>> MapController::GetSpawnPoints() const
{
    return _spawnPoints;
}

Engine::Ref<MapCell> MapController::GetCaptainSpawnCell(int32_t area) const
{
    if (_isPvpMap)
        return GetPvpCaptainCell(area);
    // The range check guards the two-entry array. Without an override, 0 gives area A's cell and
    // any other number area B's.
    if ((area == 0 || area == 1) && _captainSpawnOverrides[size_t(area)])
        return _captainSpawnOverrides[size_t(area)];
    return area == 0 ? _captainSpawnCellAreaA : _captainSpawnCellAreaB;
}

void MapController::OverrideCaptainSpawnCell(int32_t area, Engine::Ref<MapCell> cell)
{
    if (_isPvpMap)
        throw std::logic_error("PvP 4레인 맵은 지휘관 시작 칸 교체를 지원하지 않음");
    // Other area numbers are ignored without an error.
    if (area == 0 || area == 1)
        _captainSpawnOverrides[size_t(area)] = std::move(cell);
}

Engine::Ref<MapCell> MapController::GetNearestCell(glm::vec3 position, float maxDistance) const
{
    // Distances are compared squared, which spares the root: a limit of 2 becomes 4, and a cell
    // exactly 2 away is not returned.
    return Nearest(_cells, position, maxDistance * maxDistance);
}

std::vector<Engine::Ref<MapCell>> MapController::GetCellsForArea(int32_t area) const
{
    if (_isPvpMap)
        return GetPvpCellsForLane(area);
    // The list is rebuilt and sorted on each call, so changing a cell's position, bench flag or
    // captain spawn cells would change the indices that commands refer to.
    CellList cells;
    for (const Engine::Ref<MapCell>& cell : _cells)
        if (GetCellAreaIndex(*cell) == area)
            cells.push_back(cell);
    StableInsertionSort(cells, TopLeftFirst);
    return cells;
}

Engine::Ref<MapCell> MapController::GetNearestCellInArea(glm::vec3 position, int32_t area) const
{
    if (_isPvpMap)
        return GetPvpNearestCellInLane(position, area);
    CellList cells;
    for (const Engine::Ref<MapCell>& cell : _cells)
        if (GetCellAreaIndex(*cell) == area)
            cells.push_back(cell);
    // There is no distance limit here, so even a far cell is returned as long as the area has one.
    return Nearest(cells, position, std::numeric_limits<float>::infinity());
}

std::vector<Engine::Ref<MapCell>> MapController::GetPvpCellsForLane(int32_t lane) const
{
    CellList cells;
    for (const Engine::Ref<MapCell>& cell : _cells)
        if (cell->AreaIndex() == lane)
            cells.push_back(cell);
    // Lanes sort by height alone and do not depend on the shared middle line or on bench flags.
    StableInsertionSort(cells, PvpTopFirst);
    return cells;
}

Engine::Ref<MapCell> MapController::GetPvpNearestCellInLane(glm::vec3 position, int32_t lane) const
{
    CellList cells;
    for (const Engine::Ref<MapCell>& cell : _cells)
        if (cell->AreaIndex() == lane)
            cells.push_back(cell);
    return Nearest(cells, position, std::numeric_limits<float>::infinity());
}

Engine::Ref<MapCell> MapController::GetPvpCaptainCell(int32_t lane) const
{
    // The first match in hierarchy order wins; a lane without a captain spawn cell gives an empty
    // reference.
    for (const Engine::Ref<MapCell>& cell : _cells)
        if (cell->IsCaptainSpawn() && cell->AreaIndex() == lane)
            return cell;
    return {};
}

void MapController::ClearMap()
{
    _cells.clear();
    _cellByGrid.clear();
    _cellByAreaGrid.clear();
    _spawnPoints.clear();
    _captainSpawnCellAreaA = {};
    _captainSpawnCellAreaB = {};
    _captainSpawnOverrides = {};
    _isPvpMap = false;
    _currentMapData = {};
    _currentPathData = {};
    // The instance goes before its template is released below. An adopted map has no stored key,
    // so it is destroyed here without any release.
    if (_currentMapInstance)
        _currentMapInstance->Destroy();
    _currentMapInstance = {};
    if (_currentMapKey) {
        if (_prefabService)
            _prefabService->ReleasePrefab(*_currentMapKey);
        // Resetting the key keeps a second call, such as the one from OnDestroy, from releasing
        // the same template twice.
        _currentMapKey.reset();
    }
}

void MapController::OnDestroy()
{
    ClearMap();
}

} // namespace Morvane::Template
