#pragma once

#include "game/battle/rules/match/EMatchType.h"

namespace Morvane::Template {

/// Resolves the static session flags into one kind of match. A match start sets its own flag and clears those it
/// could collide with; a stale lower flag is harmless while a higher one is set.
class MatchSessionType final {
public:
    /// The first flag set of BalanceTest, Idle, Dungeon, Tutorial, Bot, PvP; Multi when none is.
    static EMatchType Current();
    /// The simulation runs on this device alone: every kind but Multi and PvP.
    static bool IsLocalSession();
    /// No partner, not even a bot: Tutorial, Dungeon, BalanceTest or Idle.
    static bool IsSoloSession();
    /// The relay room held for the match carries the "host" property, as friend rooms do.
    static bool IsFriendMatch();
    /// The PvP flag, or else the running simulation's configuration: a rejoined match may not have the flag yet.
    static bool IsPvpMatch();
};

} // namespace Morvane::Template
