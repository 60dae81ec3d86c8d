#pragma once

#include "game/tables/enums/EDifficultyLevel.h"

#include <string_view>

namespace Morvane::Template {

/// Counts the non-tutorial matches this installation has started, in the device preferences. A player's first Normal
/// stages draw recorded bot scripts by this count rather than by their own try count.
class FirstPlayBotScriptTracker final {
public:
    static constexpr std::string_view CountKey = "bot_script_nontutorial_play_count";

    int Count() const;
    /// Counts a started match above the tutorial, saved at once.
    void IncrementIfNotTutorial(EDifficultyLevel difficulty) const;
    /// The try count to ask a bot script for: the stored count for a Normal stage within the first try, else
    /// `stageTryCount`.
    int ResolveScriptTryCount(EDifficultyLevel difficulty, int stageTryCount) const;
    /// Forgets the count, saved at once (the account was deleted).
    void Reset() const;
};

} // namespace Morvane::Template
