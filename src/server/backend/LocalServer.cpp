#include "server/backend/LocalServer.h"

#include "engine/base/Log.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Calls.h"
#include "server/relay/RelayServer.h"

#include <sqlite3.h>
#include <string>

namespace Backend {

namespace {

/// Enough workers for one player's kept-alive connections; the shared server needs far more.
constexpr int LocalServerWorkers = 16;

/// True when SQLite says the file is not a whole database: not one at all, or pages or structure lost. A file that
/// cannot be read for another cause (locked, no access) is not called damaged. Read-only, so that nothing in the file
/// or its log changes before it is set aside.
bool IsDamagedDatabase(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) == 0)
        return false;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string verdict = "ok";
    if (code == SQLITE_OK) {
        code = sqlite3_exec(
            db, "PRAGMA quick_check(1)",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || (code == SQLITE_OK && verdict != "ok");
}

/// Moves a damaged database, with its log, beside itself as backend.sqlite.broken (a number added when that name is
/// taken): never deleted or written over, for whoever wants to recover from it. The game then starts a new account,
/// as with no database at all.
void SetAsideDamagedDatabase(const std::filesystem::path& file)
{
    if (!IsDamagedDatabase(file))
        return;
    auto aside = file;
    aside += ".broken";
    std::error_code error;
    for (int number = 2; std::filesystem::exists(aside, error); ++number) {
        aside = file;
        aside += ".broken" + std::to_string(number);
    }
    std::filesystem::rename(file, aside, error);
    if (error)
        return; // left where it is: the start fails as it would have and says why
    for (const char* part : { "-wal", "-shm" }) {
        auto from = file;
        from += part;
        auto to = aside;
        to += part;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored))
            std::filesystem::rename(from, to, ignored);
    }
    Engine::Log::Warning("Server", "{} is damaged and cannot be read; it was moved to {} and a new account starts.",
        file.string(), aside.string());
}

} // namespace

LocalServer::LocalServer(
    const std::filesystem::path& dataDir, const std::filesystem::path& content, const LocalRelayOptions& relay)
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
    relaySettings.RoomNameSeed = relay.RoomNameSeed;
    relaySettings.HeldPluginClock = relay.HeldMatchClock;
    _relay = std::make_unique<Relay::RelayServer>(relaySettings);
    _relay->Bind();
    settings.relay = _relay->Endpoint();
    SetAsideDamagedDatabase(dataDir / "backend.sqlite");
    _backend = std::make_unique<BackendServer>(settings);
    // The relay starts before the connection file is written, so that the file names only a pair that both listen.
    _backend->Start([this](const ConnectionInfo& connection) {
        _relay->SetPassword(connection.password);
        _relay->Start();
    });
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

void LocalServer::SetMaintenance(bool on)
{
    _backend->Switches().maintenance = on;
}

} // namespace Backend
