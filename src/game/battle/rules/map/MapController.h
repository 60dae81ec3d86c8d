#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/map/IMapService.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class MapEventChannel;

/// The battle scene's map service. See `IMapService`.
class MapController final : public Engine::Component, public IMapService {
    FIELDS(MapController)

public:
    /// Rows closer than this (world units) count as one row.
    static constexpr float ROW_EPSILON = 0.1f;
    static constexpr const char* DefaultMapKey = "Map_Default";
    /// Maps are templates of their own kind, named by their file name.
    static constexpr const char* MapLabel = "Map";
    static constexpr const char* MapFolder = "templates/battle/maps";

    Engine::Task<> Initialize(Engine::Ref<IPrefabService> prefabService) override;
    Engine::Task<> LoadMap(int32_t difficultyLevel) override;
    Engine::Task<> LoadMapByKey(std::string mapKey) override;

    Engine::Ref<SimulationMapData> CurrentMapData() const override { return _currentMapData; }
    Engine::Ref<EnemyPathData> CurrentPathData() const override { return _currentPathData; }
    bool IsPvpMap() const override { return _isPvpMap; }
    std::vector<Engine::Ref<MapCell>> Cells() const override;
    Engine::Ref<MapCell> GetCell(glm::ivec2 gridPosition) const override;
    Engine::Ref<MapCell> GetCellInArea(int32_t area, glm::ivec2 gridPosition) const override;
    std::vector<Engine::Ref<MapCell>> GetAvailableCells() const override;
    std::vector<Engine::Ref<EnemySpawnPoint>> GetSpawnPoints() const override;
    Engine::Ref<MapCell> GetCaptainSpawnCell(int32_t area) const override;
    void OverrideCaptainSpawnCell(int32_t area, Engine::Ref<MapCell> cell) override;
    Engine::Ref<MapCell> GetNearestCell(glm::vec3 position, float maxDistance) const override;
    std::vector<Engine::Ref<MapCell>> GetCellsForArea(int32_t area) const override;
    Engine::Ref<MapCell> GetNearestCellInArea(glm::vec3 position, int32_t area) const override;
    std::vector<Engine::Ref<MapCell>> GetPvpCellsForLane(int32_t lane) const override;
    Engine::Ref<MapCell> GetPvpNearestCellInLane(glm::vec3 position, int32_t lane) const override;
    Engine::Ref<MapCell> GetPvpCaptainCell(int32_t lane) const override;
    void ClearMap() override;

    /// The key of the stage map of a difficulty: the stage row's `MapKey`, else "Map_Default".
    static std::string GetMapKey(int32_t difficultyLevel);
    /// The board's cell-centre line: the midpoint of the lowest and highest non-bench cell of the last map
    /// loaded; 0 without one.
    static float CellCenterY() noexcept { return s_cellCenterY; }
    const Engine::Ref<Engine::Node>& CurrentMapInstance() const noexcept { return _currentMapInstance; }

    /// Indexes a map instance already in the scene, as a load does after instantiating the template.
    void AdoptMapInstance(const Engine::Ref<Engine::Node>& instance);
    /// The resolved area of a cell: on a co-op map that of the captain spawn cell nearer in Y (0 on a tie), or
    /// its authored area when a captain spawn cell is missing; on a PvP map its authored lane.
    int32_t GetCellAreaIndex(const MapCell& cell) const;

protected:
    void OnDestroy() override;

private:
    void CollectCells();

    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<MapEventChannel> _mapEventChannel;
    Engine::Ref<Engine::Node> _currentMapInstance;
    Engine::Ref<SimulationMapData> _currentMapData;
    Engine::Ref<EnemyPathData> _currentPathData;
    std::optional<std::string> _currentMapKey;
    std::vector<Engine::Ref<MapCell>> _cells;
    std::map<std::pair<int32_t, int32_t>, Engine::Ref<MapCell>> _cellByGrid;
    std::map<std::tuple<int32_t, int32_t, int32_t>, Engine::Ref<MapCell>> _cellByAreaGrid;
    std::vector<Engine::Ref<EnemySpawnPoint>> _spawnPoints;
    Engine::Ref<MapCell> _captainSpawnCellAreaA;
    Engine::Ref<MapCell> _captainSpawnCellAreaB;
    std::array<Engine::Ref<MapCell>, 2> _captainSpawnOverrides;
    bool _isPvpMap = false;

    static inline float s_cellCenterY = 0;
};

} // namespace Morvane::Template
