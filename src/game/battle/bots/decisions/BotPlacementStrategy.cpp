/*
 * Chooses a cell for a new hero by first gathering the free, usable cells of the bot's area and
 * then applying the requested strategy. The gathered list is rebuilt on each pick, in the order
 * the map service gives.
 */
#include "game/battle/bots/decisions/BotPlacementStrategy.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/strategy/BotBoardGeometry.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"

#include <limits>

namespace Morvane::Template {

bool BotPlacementStrategy::CollectAvailableCells(const BotContext& context)
{
    _availableCellsCache.clear();
    if (!context.MapService)
        return false;
    for (const Engine::Ref<MapCell>& cell : context.MapService->GetCellsForArea(context.PlayerIndex))
        if (cell && cell->IsAvailable() && cell->IsUsable())
            _availableCellsCache.push_back(cell);
    return !_availableCellsCache.empty();
}

Engine::Ref<MapCell> BotPlacementStrategy::PickCell(
    BotContext& context, SummonHeroDecisionParameters::PlacementStrategy strategy)
{
    using Strategy = SummonHeroDecisionParameters::PlacementStrategy;
    if (!CollectAvailableCells(context))
        return {};
    switch (strategy) {
    case Strategy::BackRow:
        // Back and front refer to the order of the gathered list; no position is compared.
        return _availableCellsCache.back();
    case Strategy::Random:
        return _availableCellsCache[size_t(context.Random.Range(0, static_cast<int32_t>(_availableCellsCache.size())))];
    case Strategy::Spread:
        return PickSpreadCell(context);
    default:
        return _availableCellsCache.front();
    }
}

// Finds the cell whose nearest hero is farthest away. It relies on a list that PickCell has just
// filled and found not empty.
Engine::Ref<MapCell> BotPlacementStrategy::PickSpreadCell(const BotContext& context) const
{
    const auto& heroes = context.Perception.HeroSnapshots();
    if (heroes.empty())
        return _availableCellsCache.front();
    Engine::Ref<MapCell> best;
    // Starting below zero lets the first cell win even when a hero stands right on it.
    float bestDistance = -1.0f;
    for (const Engine::Ref<MapCell>& cell : _availableCellsCache) {
        const glm::vec2 position = BotBoardGeometry::ToPlane(cell->WorldPosition());
        float nearest = std::numeric_limits<float>::max();
        for (const HeroSnapshot& hero : heroes) {
            const glm::vec2 offset = position - BotBoardGeometry::ToPlane(hero.Position);
            // Squared distances rank the same as real ones, so no root is needed.
            nearest = std::min(nearest, offset.x * offset.x + offset.y * offset.y);
        }
        // On a tie the earlier cell stays: nearest squared distances of 4, 9 and 9 pick the second
        // cell.
        if (nearest > bestDistance) {
            bestDistance = nearest;
            best = cell;
        }
    }
    return best;
}

} // namespace Morvane::Template
