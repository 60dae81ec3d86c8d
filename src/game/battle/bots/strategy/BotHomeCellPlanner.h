#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

namespace Morvane::Template {

class BotContext;
class BotPerception;
class MapCell;

/// Scores board cells by how much of the enemies' lane path a unit on them covers within a range: the path is
/// sampled every quarter cell, and a cell's coverage is the length of sampled path within reach.
class BotHomeCellPlanner final {
public:
    static constexpr float SampleStepInCells = 0.25f;
    static constexpr float TieEpsilonInCells = 0.05f;

    /// Rebuilds the samples when the wave or the path changed.
    void Refresh(const BotContext& context);
    /// Whole-path coverage, cached per cell and range.
    float GetCoverage(const MapCell& cell, float range);
    /// Coverage of the path from the given progress on, uncached.
    float GetSegmentCoverage(const MapCell& cell, float range, float fromProgress) const;
    /// The usable cell, not held by a movement-locked hero, that covers clearly most; none when no cell covers more
    /// than the tie margin.
    Engine::Ref<MapCell> FindBestCell(const std::vector<Engine::Ref<MapCell>>& cells, float range, float fromProgress);
    /// The captain's home cell, found once per rebuild.
    Engine::Ref<MapCell> GetCaptainHome(const std::vector<Engine::Ref<MapCell>>& cells, float range);

    static Engine::Ref<MapCell> FindOwnCaptainCell(const std::vector<Engine::Ref<MapCell>>& cells, int playerIndex);
    static Engine::Ref<MapCell> FindNearestUsableCell(const std::vector<Engine::Ref<MapCell>>& cells, float x, float y);
    static bool HasEnemyInRange(const BotPerception& perception, glm::vec2 position, float range);
    static int GridDistance(const MapCell& a, const MapCell& b);
    /// The cell is held by a hero that may not be moved now.
    static bool IsHeldByLockedHero(const MapCell& cell);

    float CellSize = 1.0f;
    size_t SampleCount() const { return _samples.size(); }

private:
    static float ResolveCellSize(const std::vector<Engine::Ref<MapCell>>& cells);
    void BuildSamples(const std::vector<glm::vec2>& path);
    float ComputeCoverage(glm::vec2 position, float range, float fromProgress) const;

    std::vector<glm::vec2> _samples;
    std::vector<float> _sampleProgress;
    std::map<int64_t, float> _coverageCache;
    int _builtWaveSerial = -1;
    int _builtPathCount = -1;
    float _sampleStep = 0.25f;
    Engine::Ref<MapCell> _captainHome;
    bool _captainHomeResolved = false;
};

} // namespace Morvane::Template
