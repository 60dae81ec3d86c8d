#pragma once

#include "engine/base/Object.h"
#include "game/idle/growth/IIdleRandom.h"

namespace Morvane::Template {

/// The idle summon's rolls from the engine's shared generator, which the game does not seed.
class IdleUnityRandom final : public Engine::Object, public IIdleRandom {
public:
    int Range(int minInclusive, int maxExclusive) override;
};

} // namespace Morvane::Template
