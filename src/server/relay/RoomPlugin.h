#pragma once

#include "relay/Protocol.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Relay {

/// What the relay offers the plugin of one room: sending to its members and knowing who they are. The server stamps
/// every message a plugin receives with the sending actor, so a plugin never trusts an identity the message claims.
class RoomContext {
public:
    virtual void SendTo(int32_t actor, std::vector<std::byte> payload) = 0;
    virtual std::string UserIdOf(int32_t actor) const = 0;
    /// Drops a misbehaving actor's connection; it turns inactive like any other disconnect.
    virtual void Disconnect(int32_t actor, DisconnectCause cause) = 0;

protected:
    ~RoomContext() = default;
};

/// Server-side logic that runs inside one room, on the relay's thread. Created with the room and destroyed with it.
class RoomPlugin {
public:
    virtual ~RoomPlugin() = default;
    /// A plugin message from an actor of the room; false marks it garbage and disconnects the sender.
    virtual bool OnMessage(RoomContext& room, int32_t actor, std::span<const std::byte> payload) = 0;
    virtual void OnActorJoined(RoomContext&, int32_t /*actor*/) { }
    virtual void OnActorLeft(RoomContext&, int32_t /*actor*/, bool /*inactive*/) { }
    /// Called often (about every millisecond) with the plugins' clock in seconds, from 0 when the relay is
    /// made (`RelayServerSettings::PluginClockRate`).
    virtual void Update(RoomContext&, double /*now*/) { }
};

} // namespace Relay
