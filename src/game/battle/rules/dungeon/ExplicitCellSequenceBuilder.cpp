/*
 * Indexes the area's cells by grid position, then walks the authored list, so the result follows
 * the list's order and not the area's.
 */
#include "game/battle/rules/dungeon/ExplicitCellSequenceBuilder.h"

#include "game/battle/rules/map/MapCell.h"

#include <map>
#include <utility>

namespace Morvane::Template {

std::vector<Engine::Ref<MapCell>> ExplicitCellSequenceBuilder::Build(
    const std::vector<Engine::Ref<MapCell>>& areaCells, const std::vector<glm::ivec2>& gridSequence)
{
    std::vector<Engine::Ref<MapCell>> result;
    if (areaCells.empty() || gridSequence.empty())
        return result;
    std::map<std::pair<int, int>, Engine::Ref<MapCell>> byPosition;
    for (const Engine::Ref<MapCell>& cell : areaCells) {
        if (!cell || cell->IsCaptainSpawn())
            continue;
        const glm::ivec2 grid = cell->GridPosition();
        // emplace leaves an existing entry alone, so a later cell on the same position is ignored.
        byPosition.emplace(std::pair(grid.x, grid.y), cell);
    }
    for (const glm::ivec2 position : gridSequence) {
        const auto found = byPosition.find(std::pair(position.x, position.y));
        if (found == byPosition.end())
            continue;
        result.push_back(found->second);
        // Removing the match makes a repeated position harmless: (1,2), (1,2), (3,4) gives two
        // cells.
        byPosition.erase(found);
    }
    return result;
}

} // namespace Morvane::Template
