/*
 * Records which local slot and player belong to this device's human and which to its bot, from
 * confirmations handed in one by one or read from a running game. All state is static, so it must
 * be reset between sessions.
 */
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Runner.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

void LocalPlayerSlotResolver::Forget() noexcept
{
    _userSlot = -1;
    _botSlot = -1;
    _userPlayerRef = PlayerNumber();
    _botPlayerRef = PlayerNumber();
}

void LocalPlayerSlotResolver::Initialize()
{
    Forget();
    _listening = true;
}

void LocalPlayerSlotResolver::Shutdown()
{
    _listening = false;
    Forget();
}

void LocalPlayerSlotResolver::HandleLocalPlayerAdded(int32_t localSlot, int32_t enginePlayer)
{
    if (!_listening || localSlot < 0 || enginePlayer < 0)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // Without a frame or player data the player counts as human, since only a set IsBot flag leads
    // to the bot side.
    const RuntimePlayer* player = frame ? frame->GetPlayerData<RuntimePlayer>(enginePlayer) : nullptr;
    const PlayerNumber number(enginePlayer + 1);
    if (player && player->IsBot) {
        if (_botSlot < 0) {
            _botSlot = localSlot;
            _botPlayerRef = number;
        }
        return;
    }
    if (_userSlot >= 0)
        return;
    // Both fields are set before the event is raised, so listeners can already read them.
    _userSlot = localSlot;
    _userPlayerRef = number;
    OnUserSlotResolved.Raise();
}

void LocalPlayerSlotResolver::ForceResolveFromGame(Lockstep::Runner& game)
{
    if (IsResolved())
        return;
    const bool listening = _listening;
    // Confirmations are ignored while not listening, so listening is switched on for the loop and
    // then put back. The index is the local slot, the value the engine player; negative ones are
    // skipped.
    _listening = true;
    const auto& players = game.LocalPlayers();
    for (size_t slot = 0; slot < players.size(); ++slot)
        if (players[slot] >= 0)
            HandleLocalPlayerAdded(int32_t(slot), players[slot]);
    _listening = listening;
}

} // namespace Morvane::Template
