#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Morvane::Template {

/// The view points of the enemies' road that a projectile patrols for a player: in PvP that player's lane from the
/// running match's configuration, otherwise the map's path (player 0 walks area B's path, any other player area A's).
/// A road of fewer than two points counts as none.
namespace EnemyLanePath {

/// Fills `points` (emptied first); leaves it empty without a usable road.
void Build(int playerIndex, std::vector<glm::vec3>& points);

/// The index of the point nearest to `position` (squared distance, the first of a tie); 0 for no points.
int32_t NearestIndex(const std::vector<glm::vec3>& points, glm::vec3 position);
/// One step along `count` points, turning back at either end: past the last the direction becomes -1 and the index
/// the second to last, below the first the direction +1 and the index 1.
void PingPong(int32_t& index, int32_t& direction, int32_t count);

} // namespace EnemyLanePath

} // namespace Morvane::Template
