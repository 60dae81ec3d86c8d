/*
 * Passes the bounds unchanged to the engine's shared generator and returns its number.
 */
#include "game/idle/growth/IdleUnityRandom.h"

#include "engine/base/Random.h"

namespace Morvane::Template {

int IdleUnityRandom::Range(int minInclusive, int maxExclusive)
{
    return Engine::Random::Shared().Range(minInclusive, maxExclusive);
}

} // namespace Morvane::Template
