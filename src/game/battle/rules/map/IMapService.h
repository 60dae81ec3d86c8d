#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Morvane::Template {

class EnemyPathData;
class EnemySpawnPoint;
class IPrefabService;
class MapCell;
class SimulationMapData;

/// The battle's map: loads it by key, indexes its cells by grid position and by area (co-op) or lane (PvP), keeps
/// the captain spawn cells and answers nearest-cell queries. Area and lane numbers are zero-based slots. The order
/// of `GetCellsForArea` is protocol: a cell's place in it (0..63) names the cell in the tile-unlock commands, the
/// simulation's unlock flags and the action log, so every client derives it alike from the same map.
class IMapService {
public:
    virtual Engine::Task<> Initialize(Engine::Ref<IPrefabService> prefabService) = 0;
    /// Loads the stage map of the difficulty, "Map_Default" when the stage names none.
    virtual Engine::Task<> LoadMap(int32_t difficultyLevel) = 0;
    /// Clears the current map first; a failed load faults the task and leaves no map.
    virtual Engine::Task<> LoadMapByKey(std::string mapKey) = 0;

    virtual Engine::Ref<SimulationMapData> CurrentMapData() const = 0;
    virtual Engine::Ref<EnemyPathData> CurrentPathData() const = 0;
    virtual bool IsPvpMap() const = 0;
    /// All active cells in hierarchy order.
    virtual std::vector<Engine::Ref<MapCell>> Cells() const = 0;
    /// The first cell at the grid position.
    virtual Engine::Ref<MapCell> GetCell(glm::ivec2 gridPosition) const = 0;
    virtual Engine::Ref<MapCell> GetCellInArea(int32_t area, glm::ivec2 gridPosition) const = 0;
    /// Every cell with nobody recorded on it, in hierarchy order.
    virtual std::vector<Engine::Ref<MapCell>> GetAvailableCells() const = 0;
    virtual std::vector<Engine::Ref<EnemySpawnPoint>> GetSpawnPoints() const = 0;
    virtual Engine::Ref<MapCell> GetCaptainSpawnCell(int32_t area) const = 0;
    /// Co-op only (areas 0 and 1); a null cell clears the override. Throws `std::logic_error` on a PvP map.
    virtual void OverrideCaptainSpawnCell(int32_t area, Engine::Ref<MapCell> cell) = 0;
    /// The nearest cell strictly closer than `maxDistance`; earlier cells win ties.
    virtual Engine::Ref<MapCell> GetNearestCell(glm::vec3 position, float maxDistance) const = 0;
    /// The cells of an area in the protocol order: battle cells before bench cells, rows outward from the board's
    /// middle line, then left to right.
    virtual std::vector<Engine::Ref<MapCell>> GetCellsForArea(int32_t area) const = 0;
    virtual Engine::Ref<MapCell> GetNearestCellInArea(glm::vec3 position, int32_t area) const = 0;
    /// A PvP lane's cells, top row first, then left to right.
    virtual std::vector<Engine::Ref<MapCell>> GetPvpCellsForLane(int32_t lane) const = 0;
    virtual Engine::Ref<MapCell> GetPvpNearestCellInLane(glm::vec3 position, int32_t lane) const = 0;
    virtual Engine::Ref<MapCell> GetPvpCaptainCell(int32_t lane) const = 0;
    virtual void ClearMap() = 0;

protected:
    ~IMapService() = default;
};

} // namespace Morvane::Template
