#pragma once

namespace Morvane::Template {

/// The match time of the running battle, in seconds of game time since the match began.
class IBattleGameClock {
public:
    virtual float ElapsedGameSec() = 0;

protected:
    ~IBattleGameClock() = default;
};

} // namespace Morvane::Template
