/*
 * Fills the record from a wave row; the emptiness test guards front(), which is undefined on an
 * empty list.
 */
#include "game/battle/units/enemies/EnemyData.h"

#include "game/tables/stage/SpecData_WaveSpawn.h"

namespace Morvane::Template {

EnemyData::EnemyData(const WaveSpawnData& row)
    : EnemyIndex(row.EnemyIndex.empty() ? 0 : row.EnemyIndex.front())
    , EnemyHp(row.EnemyHp)
    , EnemyGold(row.EnemyGold)
    , SpawnTerm(row.SpawnTerm)
{
}

} // namespace Morvane::Template
