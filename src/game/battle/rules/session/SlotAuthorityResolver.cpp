#include "game/battle/rules/session/SlotAuthorityResolver.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "lockstep/Frame.h"
#include "relay/RelayClient.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {
namespace {

/// Whether this client is the relay room's master; nothing without a client or a local player.
std::optional<bool> IsMasterClient()
{
    const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client();
    if (!client || !client->LocalPlayer())
        return std::nullopt;
    return client->IsMasterClient();
}

} // namespace

bool SlotAuthorityResolver::HasAuthority(int32_t slotIndex, int32_t localSlotOverride)
{
    if (MatchSessionType::IsLocalSession())
        return true;
    if (slotIndex < 0)
        return false;
    const int32_t localSlot
        = localSlotOverride >= 0 ? localSlotOverride : LocalPlayerSlotResolver::UserGlobalSlot().Value;
    // A device that does not know its own slot yet acts for nobody: it would take the partner's heroes, already
    // shown, for its own, send their skills' commands a second time and take them back once its slot shows.
    if (localSlot < 0)
        return false;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return true;

    const uint8_t mode = PlayerResourceMutation::ReadSlotControlMode(*frame, slotIndex);
    if (slotIndex == localSlot)
        return mode == ControlModeHuman || !HasOtherDelegate(*frame, localSlot);
    if (mode == ControlModeHuman)
        return false;
    if (MatchSessionType::IsPvpMatch())
        if (const auto master = IsMasterClient())
            return *master;
    return true;
}

bool SlotAuthorityResolver::HasOtherDelegate(const Lockstep::Frame& frame, int32_t localSlot)
{
    if (MatchSessionType::IsPvpMatch()) {
        const auto master = IsMasterClient();
        return master && !*master;
    }
    // Only slots that a player joined count: an unused slot reads as human control too, and would make every away
    // player wait for a partner who is not there.
    for (int32_t slot = 0; slot < frame.PlayerCount(); ++slot) {
        if (slot == localSlot || !frame.GetPlayerData<RuntimePlayer>(slot))
            continue;
        if (PlayerResourceMutation::ReadSlotControlMode(frame, slot) == ControlModeHuman)
            return true;
    }
    return false;
}

} // namespace Morvane::Template
