/*
 * Maps a zero-based slot to its captain's configured spawn point; a slot outside 0..3 gives a
 * value-initialised position.
 */
#include "simulation/state/RuntimeConfig.h"

FixedVector2 RuntimeConfig::CaptainSpawn(int32_t slot) const
{
    switch (slot) {
    case 0:
        return CaptainSpawnPlayer0;
    case 1:
        return CaptainSpawnPlayer1;
    case 2:
        return CaptainSpawnPlayer2;
    case 3:
        return CaptainSpawnPlayer3;
    default:
        return {};
    }
}
