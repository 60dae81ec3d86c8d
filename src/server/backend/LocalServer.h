#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Relay {
class RelayServer;
}

namespace Backend {

class BackendServer;
class ServerClock;

/// What a test run asks of a `LocalServer`'s relay; a game leaves both alone.
struct LocalRelayOptions {
    /// The relay names its rooms from this seed (see `RelayServerSettings::RoomNameSeed`).
    std::optional<uint64_t> RoomNameSeed;
    /// Its matches keep to the clock that `Relay().SettlePluginClock` moves (`RelayServerSettings::HeldPluginClock`).
    bool HeldMatchClock = false;
};

/// The backend and relay that a game runs inside itself when it is given no server: on loopback ports that the
/// system picks, kept in `dataDir`, which also receives the connection file once both listen.
class LocalServer final {
public:
    /// Starts both; throws what they throw when they cannot.
    LocalServer(const std::filesystem::path& dataDir, const std::filesystem::path& content,
        const LocalRelayOptions& relay = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    const std::filesystem::path& ConnectionFile() const { return _connectionFile; }
    /// The backend's clock.
    ServerClock& Clock();
    /// Starts or ends the backend's maintenance, as its operator would: every call is answered so meanwhile.
    void SetMaintenance(bool on);
    Relay::RelayServer& Relay() { return *_relay; }

private:
    std::unique_ptr<Relay::RelayServer> _relay;
    std::unique_ptr<BackendServer> _backend;
    std::filesystem::path _connectionFile;
};

} // namespace Backend
