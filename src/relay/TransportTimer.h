#pragma once

#include <enet/enet.h>

namespace Relay {

/// How many milliseconds a transport host may be left alone when nothing arrives and nothing is queued: until it must
/// resend a reliable command that is not acknowledged (or time its peer out), ping a quiet peer or throttle its
/// bandwidth, as servicing the host at that moment would. At least one, since the transport counts whole milliseconds
/// and a moment it has just let pass must not make a loop spin.
int MillisecondsToTransportTimer(const ENetHost& host);

} // namespace Relay
