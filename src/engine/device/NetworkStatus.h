#pragma once

#include <optional>

namespace Engine {

/// How the device reaches the internet, as a phone would tell it.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

/// The device's network state. On the desktop it is `ViaLocalArea` while any interface other than loopback is up
/// with an address. A simulated state (the developer tools' offline and online steps) overrides what the system
/// says; while it is `NotReachable`, every new HTTP request and relay connection fails at once, and a relay link in use
/// ends, as on a phone in flight mode.
class NetworkStatus final {
public:
    static Reachability Current();
    static void Simulate(std::optional<Reachability> state);
    static std::optional<Reachability> Simulated();
};

} // namespace Engine
