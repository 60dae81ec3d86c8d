#pragma once

#include "engine/base/Event.h"
#include "game/battle/rules/session/PlayerSlot.h"

#include <cstdint>

namespace Lockstep {
class Runner;
}

namespace Morvane::Template {

/// Which of this device's local slots (0 for the human, 1 for the local bot of a bot match) and which simulation
/// players belong to this device. Everything is unresolved (-1) until the simulation confirms the local player;
/// once resolved it stays so for the session.
class LocalPlayerSlotResolver final {
public:
    /// Drops the old state; from now on the session service hands over each confirmed local player.
    static void Initialize();
    /// Forgets everything and ignores confirmations until the next `Initialize`.
    static void Shutdown();
    /// Resolves over the game's local players at once, when the user slot is still unresolved.
    static void ForceResolveFromGame(Lockstep::Runner& game);
    /// Handles one confirmed local player (engine player number, zero-based): a bot fills the bot side, anyone else
    /// the user side, each only once.
    static void HandleLocalPlayerAdded(int32_t localSlot, int32_t enginePlayer);

    /// The engine's local slot of this device's human; -1 while unresolved.
    static int32_t UserSlot() noexcept { return _userSlot; }
    static int32_t BotSlot() noexcept { return _botSlot; }
    /// The one-based player of this device's human.
    static PlayerNumber UserPlayerIndex() noexcept { return _userPlayerRef; }
    static PlayerNumber BotPlayerIndex() noexcept { return _botPlayerRef; }
    /// The zero-based global slot (the lane in PvP) of this device's human: `UserPlayerIndex - 1`.
    static PlayerSlot UserGlobalSlot() noexcept { return _userPlayerRef.ToSlot(); }
    static bool IsResolved() noexcept { return _userSlot >= 0; }

    /// Raised once, when the user slot is resolved.
    static inline Engine::Event<> OnUserSlotResolved;

private:
    static void Forget() noexcept;

    static inline int32_t _userSlot = -1;
    static inline int32_t _botSlot = -1;
    static inline PlayerNumber _userPlayerRef;
    static inline PlayerNumber _botPlayerRef;
    static inline bool _listening = false;
};

} // namespace Morvane::Template
