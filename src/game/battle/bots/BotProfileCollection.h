#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/BotProfileData.h"

#include <optional>
#include <vector>

namespace Engine {
class Random;
}

namespace Morvane::Template {

/// The bot personas a co-op bot match draws from, matched to the player's level within a tolerance.
struct BotProfileCollection {
    std::vector<BotProfileData> _profiles;
    int _matchTolerance = 2;
    FIELDS(BotProfileCollection, _profiles, _matchTolerance)

    /// A persona within the tolerance of the level (at least 1), drawn at random; else the nearest level, the first
    /// on ties, without a draw; none without personas.
    std::optional<BotProfileData> PickByUserLevel(int userLevel, Engine::Random* random) const;
};

} // namespace Morvane::Template
