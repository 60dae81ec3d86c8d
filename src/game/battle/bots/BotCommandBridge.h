#pragma once

#include "lockstep/Fixed.h"

#include <cstdint>

namespace Lockstep {
class Runner;
}

namespace Morvane::Template {

/// The one place where a bot's action becomes a simulation command: the same command a person's control sends,
/// filled from the bot's zero-based slot and handed to the unit-op sender. Nothing is sent while no game runs.
class BotCommandBridge final {
public:
    static int ToOneBased(int playerIndex) { return playerIndex + 1; }
    /// The local user's slot, 0 while it is unresolved.
    static int GetSenderLocalSlot();
    static bool TryGetGame(Lockstep::Runner*& game);

    static void SubmitSpellSummon(int playerIndex, int spellIndex, int skillIndex, Lockstep::Fixed cooldown,
        uint8_t grade, uint8_t element, bool useAuthoritativeCost, int64_t cost, uint8_t costKind, bool shareToPartner,
        int requestId);
    static void SubmitSpellMerge(int playerIndex, int sourceSpellIndex, int resultSpellIndex, int resultSkillIndex,
        Lockstep::Fixed resultCooldown, uint8_t resultGrade, uint8_t resultElement);
    static void SubmitSpellSell(int playerIndex, int spellIndex, int count, int64_t coinPrice, int64_t magicStonePrice);
};

} // namespace Morvane::Template
