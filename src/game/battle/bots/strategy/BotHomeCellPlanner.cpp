/*
 * Turns the lane path into evenly spaced samples and rates a cell by how many of them lie within
 * range. Refresh has to run first: it fixes the cell size, builds the samples from it and empties
 * the coverage cache and the captain's home, which are valid for one wave and path only.
 * GetCoverage, FindBestCell and GetCaptainHome then read that state. The static helpers work on
 * their arguments alone and need no Refresh.
 */
#include "game/battle/bots/strategy/BotHomeCellPlanner.h"

#include "engine/base/Rounding.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/strategy/BotBoardGeometry.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/heroes/HeroController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Morvane::Template {

using BotBoardGeometry::ToPlane;

void BotHomeCellPlanner::Refresh(const BotContext& context)
{
    const int wave = context.Perception.WaveChangeSerial();
    const int pathCount = static_cast<int>(context.Perception.LanePath().size());
    if (wave == _builtWaveSerial && pathCount == _builtPathCount)
        return;
    _builtWaveSerial = wave;
    _builtPathCount = pathCount;
    // Cached coverage and the captain's home were worked out from the old samples, so they must go
    // whenever the samples are rebuilt.
    _coverageCache.clear();
    _captainHome = {};
    _captainHomeResolved = false;
    // Comes before BuildSamples, which derives its step from CellSize. Without a map service the
    // former size stays in use.
    if (context.MapService)
        CellSize = ResolveCellSize(context.MapService->GetCellsForArea(context.PlayerIndex));
    BuildSamples(context.Perception.LanePath());
}

// Takes the smallest distance between any two cells as the cell size, comparing all pairs. Cells
// less than about 0.01 apart count as the same spot, and with no usable pair the size falls back
// to 1.
float BotHomeCellPlanner::ResolveCellSize(const std::vector<Engine::Ref<MapCell>>& cells)
{
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            if (!cells[i] || !cells[j])
                continue;
            const glm::vec3 offset = cells[i]->WorldPosition() - cells[j]->WorldPosition();
            const float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
            if (squared > 0.0001f)
                best = std::min(best, std::sqrt(squared));
        }
    return best == std::numeric_limits<float>::max() ? 1.0f : best;
}

// Walks the path segment by segment and stores each sample with its progress, the share of the
// whole length behind it. Sampling restarts at each corner: with a cell size of 2 the step is 0.5,
// and a segment of length 1.2 gives samples at 0, 0.5 and 1.0. A path with fewer than two points
// or no length leaves no samples, so all coverage is 0.
void BotHomeCellPlanner::BuildSamples(const std::vector<glm::vec2>& path)
{
    _samples.clear();
    _sampleProgress.clear();
    _sampleStep = CellSize * SampleStepInCells;
    // A step of zero would keep the sampling loop from ending; the negated test also catches NaN.
    if (path.size() < 2 || !(_sampleStep > 0))
        return;
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        total += BotBoardGeometry::PlanarDistance(path[i - 1], path[i]);
    if (!(total > 0))
        return;
    float travelled = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = BotBoardGeometry::PlanarDistance(path[i - 1], path[i]);
        // A segment of zero length never enters the loop, so the division by length is not reached
        // for it.
        for (float s = 0.0f; s < length; s += _sampleStep) {
            const float t = std::clamp(s / length, 0.0f, 1.0f);
            _samples.push_back(path[i - 1] + t * (path[i] - path[i - 1]));
            _sampleProgress.push_back((travelled + s) / total);
        }
        travelled += length;
    }
}

float BotHomeCellPlanner::ComputeCoverage(glm::vec2 position, float range, float fromProgress) const
{
    if (range <= 0)
        return 0.0f;
    int covered = 0;
    for (size_t i = 0; i < _samples.size(); ++i)
        if (_sampleProgress[i] >= fromProgress && BotBoardGeometry::PlanarDistance(_samples[i], position) <= range)
            ++covered;
    // Each sample within reach stands for one step of path: 6 samples at a step of 0.5 give a
    // coverage of 3.
    return _sampleStep * static_cast<float>(covered);
}

float BotHomeCellPlanner::GetCoverage(const MapCell& cell, float range)
{
    // The cell's id fills the upper half of the key and the range in hundredths the lower, so 2.5
    // becomes 250. Ranges that round to the same hundredth share one entry. The cast to uint32_t
    // keeps a negative number from spreading its sign into the id.
    const int64_t key = (cell.InstanceId() << 32) | int64_t(uint32_t(Engine::RoundHalfEvenToInt(range * 100.0f)));
    const auto found = _coverageCache.find(key);
    if (found != _coverageCache.end())
        return found->second;
    const float coverage = ComputeCoverage(ToPlane(cell.WorldPosition()), range, 0.0f);
    _coverageCache.emplace(key, coverage);
    return coverage;
}

float BotHomeCellPlanner::GetSegmentCoverage(const MapCell& cell, float range, float fromProgress) const
{
    return ComputeCoverage(ToPlane(cell.WorldPosition()), range, fromProgress);
}

bool BotHomeCellPlanner::IsHeldByLockedHero(const MapCell& cell)
{
    const auto hero = Engine::RefCast<HeroController>(cell.Occupant());
    return hero && hero->IsMovementLocked();
}

// A later cell must beat the best so far by the tie margin, so near ties go to the earlier cell
// and the result depends on the order of the list. With a cell size of 2 the margin is 0.1: after
// a score of 3.0, 3.05 does not win but 3.2 does.
Engine::Ref<MapCell> BotHomeCellPlanner::FindBestCell(
    const std::vector<Engine::Ref<MapCell>>& cells, float range, float fromProgress)
{
    Engine::Ref<MapCell> best;
    float bestScore = 0.0f;
    for (const Engine::Ref<MapCell>& cell : cells) {
        if (!cell || !cell->IsUsable() || IsHeldByLockedHero(*cell))
            continue;
        const float score
            = fromProgress <= 0 ? GetCoverage(*cell, range) : GetSegmentCoverage(*cell, range, fromProgress);
        if (score > bestScore + CellSize * TieEpsilonInCells) {
            best = cell;
            bestScore = score;
        }
    }
    return best;
}

Engine::Ref<MapCell> BotHomeCellPlanner::GetCaptainHome(const std::vector<Engine::Ref<MapCell>>& cells, float range)
{
    // The flag is separate from the cell because finding none is a valid result that should not be
    // searched for again. The range of the first call after a rebuild decides the home until the
    // next one.
    if (!_captainHomeResolved) {
        _captainHome = FindBestCell(cells, range, 0.0f);
        _captainHomeResolved = true;
    }
    return _captainHome;
}

Engine::Ref<MapCell> BotHomeCellPlanner::FindOwnCaptainCell(
    const std::vector<Engine::Ref<MapCell>>& cells, int playerIndex)
{
    for (const Engine::Ref<MapCell>& cell : cells) {
        if (!cell)
            continue;
        const auto captain = Engine::RefCast<CaptainController>(cell->Occupant());
        if (captain && captain->OwnerPlayerIndex() == playerIndex)
            return cell;
    }
    return {};
}

// Returns null if no cell is usable; of equally near cells the first in the list wins.
Engine::Ref<MapCell> BotHomeCellPlanner::FindNearestUsableCell(
    const std::vector<Engine::Ref<MapCell>>& cells, float x, float y)
{
    Engine::Ref<MapCell> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Engine::Ref<MapCell>& cell : cells) {
        if (!cell || !cell->IsUsable())
            continue;
        const float distance = BotBoardGeometry::PlanarDistance(ToPlane(cell->WorldPosition()), { x, y });
        if (distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

bool BotHomeCellPlanner::HasEnemyInRange(const BotPerception& perception, glm::vec2 position, float range)
{
    for (const Lockstep::FixedVector2& enemy : perception.EnemyPositions())
        if (BotBoardGeometry::PlanarDistance(ToPlane(enemy), position) <= range)
            return true;
    return false;
}

// Counts a diagonal step as one: offsets of 2 and -3 give a distance of 3.
int BotHomeCellPlanner::GridDistance(const MapCell& a, const MapCell& b)
{
    const glm::ivec2 delta = a.GridPosition() - b.GridPosition();
    return std::max(std::abs(delta.x), std::abs(delta.y));
}

} // namespace Morvane::Template
