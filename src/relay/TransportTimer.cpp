#include "relay/TransportTimer.h"

#include <algorithm>
#include <cstdint>
#include <enet/time.h>
#include <optional>

namespace Relay {

namespace {

/// When the transport next acts on its own for this peer: the oldest reliable command that is not acknowledged is
/// resent (or the peer times out) once both the peer's timeout mark and that command's round trip time-out have
/// passed; a connected peer with nothing in flight pings once it has heard nothing for its ping interval.
std::optional<uint32_t> PeerDue(const ENetPeer& peer)
{
    if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.state == ENET_PEER_STATE_ZOMBIE)
        return std::nullopt;
    if (!enet_list_empty(&peer.sentReliableCommands)) {
        std::optional<uint32_t> resend;
        for (ENetListIterator it = enet_list_begin(&peer.sentReliableCommands);
            it != enet_list_end(&peer.sentReliableCommands); it = enet_list_next(it)) {
            const auto& command = *reinterpret_cast<const ENetOutgoingCommand*>(it);
            const uint32_t due = command.sentTime + command.roundTripTimeout;
            if (!resend || ENET_TIME_LESS(due, *resend))
                resend = due;
        }
        return ENET_TIME_LESS(*resend, peer.nextTimeout) ? peer.nextTimeout : *resend;
    }
    if (peer.state == ENET_PEER_STATE_CONNECTED && enet_list_empty(&peer.outgoingCommands))
        return peer.lastReceiveTime + peer.pingInterval;
    return std::nullopt;
}

} // namespace

int MillisecondsToTransportTimer(const ENetHost& host)
{
    uint32_t due = host.bandwidthThrottleEpoch + ENET_HOST_BANDWIDTH_THROTTLE_INTERVAL;
    for (size_t i = 0; i < host.peerCount; ++i)
        if (const std::optional<uint32_t> peerDue = PeerDue(host.peers[i]); peerDue && ENET_TIME_LESS(*peerDue, due))
            due = *peerDue;
    return std::max(1, int(int32_t(due - enet_time_get())));
}

} // namespace Relay
