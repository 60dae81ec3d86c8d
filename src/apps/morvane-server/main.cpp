#include "engine/assets/ShippedContent.h"
#include "engine/base/Log.h"
#include "server/backend/BackendServer.h"
#include "server/relay/RelayServer.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

// Written by the signal handler and read by the main loop; the handler may touch nothing but a lock-free atomic.
std::atomic<bool> stopRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void HandleSignal(int)
{
    stopRequested = true;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app { "The Morvane backend for several players: HTTPS on SQLite in DIR." };
    std::string dataDir, listen, content, contentDir;
    std::uint16_t port = 0;
    bool development = false;
    app.add_option("--data-dir", dataDir, "folder of the database, certificate, password and connection.json")
        ->required();
    auto* listenOption = app.add_option("--listen", listen, "address to listen on (loopback unless told otherwise)");
    auto* portOption = app.add_option("--port", port, "port to listen on; 0 lets the system pick");
    app.add_option("--content", content, "mail, notices, coupons and products (default DIR/content.json)");
    app.add_option("--content-dir", contentDir, "the game's content folder, for its design tables (default: found)");
    app.add_flag("--development", development,
        "allow logging in by gamer id and reading other players' data; never on a shared server");
    CLI11_PARSE(app, argc, argv);

    // DIR/settings.json first; the command line wins over it.
    Backend::BackendSettings settings;
    settings.dataDir = dataDir;
    try {
        settings.LoadFile(settings.dataDir / "settings.json");
    } catch (const std::exception& error) {
        Engine::Log::Error("Backend", "{}", error.what());
        return 1;
    }
    if (listenOption->count())
        settings.listenAddress = listen;
    if (portOption->count())
        settings.port = port;
    settings.development = settings.development || development;
    if (!content.empty())
        settings.contentFile = std::filesystem::absolute(content);
    if (!contentDir.empty())
        settings.contentDir = std::filesystem::absolute(contentDir);
    else if (settings.contentDir.empty())
        settings.contentDir = Engine::FindShippedContent("tables").value_or(std::filesystem::path());

    // A restart on the same folder listens where the last run did when it can, so that the connection file the
    // players' games hold stays good.
    settings.PreferEarlierPorts(settings.dataDir / "connection.json");

    // A stop asked for while the server starts ends it as one asked for later does, once it has started: whoever
    // read the connection file or its log line may stop it at once.
    std::signal(SIGINT, HandleSignal);
    std::signal(SIGTERM, HandleSignal);
    try {
        // The relay listens beside the backend and admits those who hold the connection file's password.
        Relay::RelayServerSettings relaySettings;
        relaySettings.Address = settings.listenAddress;
        relaySettings.PreferredPort = settings.preferredRelayPort;
        Relay::RelayServer relay(relaySettings);
        relay.Bind();
        settings.relay = relay.Endpoint();
        Backend::BackendServer server(settings);
        // The relay starts before the connection file is written, so that the file names only a pair that both listen.
        server.Start([&relay](const Backend::ConnectionInfo& connection) {
            relay.SetPassword(connection.password);
            relay.Start();
        });
        // A backend or relay whose loop failed has logged why; the other half alone would leave every game waiting.
        while (!stopRequested && server.Serving() && relay.Serving())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const char* ended = stopRequested ? nullptr : relay.Serving() ? "backend" : "relay";
        relay.Stop();
        server.Stop();
        if (ended) {
            Engine::Log::Error("Backend", "The server stops: its {} no longer serves", ended);
            return 1;
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("Backend", "{}", error.what());
        return 1;
    }
    return 0;
}
