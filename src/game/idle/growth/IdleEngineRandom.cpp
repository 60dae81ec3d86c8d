/*
 * Forwards each roll to the engine's shared random generator and keeps no state here.
 */
#include "game/idle/growth/IdleEngineRandom.h"

#include "engine/base/Random.h"

namespace Morvane::Template {

int IdleEngineRandom::Range(int minInclusive, int maxExclusive)
{
    return Engine::Random::Shared().Range(minInclusive, maxExclusive);
}

} // namespace Morvane::Template
