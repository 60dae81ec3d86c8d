#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/flow/IBattleGameClock.h"

namespace Morvane::Template {

/// Reads the match time from the simulation: the verified frame, else the predicted one. It holds its last reading
/// once the match has ended or while no frame exists, so a report built after the end sees the end's time.
class BattleGameClock final : public Engine::Object, public IBattleGameClock {
public:
    float ElapsedGameSec() override;

private:
    float _lastElapsedGameSec = 0.0f;
};

} // namespace Morvane::Template
