#include "server/backend/LocalServer.h"

#include "server/backend/BackendServer.h"
#include "server/relay/RelayServer.h"

namespace Backend {

namespace {

/// Enough workers for one player's kept-alive connections; the shared server needs far more.
constexpr int LocalServerWorkers = 16;

} // namespace

LocalServer::LocalServer(const std::filesystem::path& dataDir, const std::filesystem::path& content)
{
    BackendSettings settings;
    settings.dataDir = dataDir;
    settings.LoadFile(dataDir / "settings.json");
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.workerThreads = LocalServerWorkers;
    if (settings.contentDir.empty())
        settings.contentDir = content;
    Relay::RelayServerSettings relaySettings;
    relaySettings.Address = settings.listenAddress;
    _relay = std::make_unique<Relay::RelayServer>(relaySettings);
    _relay->Bind();
    settings.relay = _relay->Endpoint();
    _backend = std::make_unique<BackendServer>(settings);
    _backend->Start();
    _relay->SetPassword(_backend->Connection().password);
    _relay->Start();
    _connectionFile = dataDir / "connection.json";
}

LocalServer::~LocalServer()
{
    _relay->Stop();
    _backend->Stop();
}

ServerClock& LocalServer::Clock()
{
    return _backend->Clock();
}

} // namespace Backend
