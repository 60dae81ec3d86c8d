#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Backend {

/// How a backend is started. The program fills it from its command line and DIR/settings.json; the game fills it
/// for the backend it runs inside itself.
struct BackendSettings {
    std::filesystem::path dataDir;
    std::string listenAddress = "127.0.0.1";
    /// 0 lets the system pick a free port.
    std::uint16_t port = 0;
    /// While `port` is 0, ports tried before the system picks: those an earlier run on the same data folder
    /// listened on (see `PreferEarlierPorts`), so that clients holding its connection file find it after a restart.
    std::uint16_t preferredPort = 0;
    std::uint16_t preferredRelayPort = 0;
    /// Allows logging in by gamer id and reading other players' documents. Never on a shared server.
    bool development = false;

    /// Every call is answered with the maintenance code while this is set.
    bool maintenance = false;
    std::string maintenanceKey = "server_maintenance";
    /// Clients older than this must update; newer than `latestVersion` is a review build.
    std::string requiredVersion = "0.0.0";
    std::string latestVersion = "0.0.0";
    bool pvpMaintenance = false;
    bool idleMaintenance = false;
    /// Moves the backend's clock this many milliseconds from the system's, so that a test run sees a moment of its
    /// choosing (a season's middle, say) whatever the hour it runs at. 0 on a real server.
    std::int64_t clockOffsetMs = 0;

    /// Folder of design-table overrides, one `<TableName>.json` each; relative to `dataDir`.
    std::filesystem::path balanceDir = "balance";
    /// Mail, notices, coupons and products; relative to `dataDir`. When missing, the shipped one under
    /// `contentDir` serves; when that is missing too, there are none.
    std::filesystem::path contentFile = "content.json";
    /// The game's shipped content folder (design tables, backend content); empty for none.
    std::filesystem::path contentDir;

    /// Largest request body accepted, in bytes.
    std::size_t maxRequestBytes = 4u << 20;
    /// Most workers at once; each kept-alive connection holds one while it idles, so a shared backend needs one per
    /// player. They start as connections come, so a backend with few players holds few; the game's own backend, with
    /// one player, needs few.
    int workerThreads = 1024;

    std::string relay; ///< host:port of the relay, empty until one runs

    /// Reads DIR/settings.json over the current values when it exists. Throws on a file that does not parse.
    void LoadFile(const std::filesystem::path& file);
    /// Takes the preferred ports from the connection file an earlier run wrote, or, where there is none, from the one
    /// a start set aside beside it (`SetAsideFile`); nothing when neither is there, it cannot be read (logged) or it
    /// does not parse.
    void PreferEarlierPorts(const std::filesystem::path& connectionFile);
    /// Where a start sets aside the connection file of the run before it: FILE.old.
    static std::filesystem::path SetAsideFile(const std::filesystem::path& connectionFile);
};

} // namespace Backend
