#include "server/backend/BackendServer.h"

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/FolderLock.h"
#include "game/backend/CavrixCrypto.h"
#include "server/backend/BackendContent.h"
#include "server/backend/BackendSchema.h"
#include "server/backend/Calls.h"
#include "server/backend/Database.h"
#include "server/backend/TlsIdentity.h"
#include "server/backend/WorkerPool.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <httplib.h>
#include <mutex>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace Backend {

namespace {

constexpr std::string_view LogTag = "Backend";
constexpr std::string_view CookieName = "MVSESSION";
constexpr std::size_t HeaderLimit = 256;

/// The connections a backend serves, each found by its TLS session. A stop ends the reading side of each one: the
/// library's worker on a kept-alive connection looks for a stop only between requests, so an idle one would hold the
/// stop for the whole keep-alive time (its workers are joined before the listening loop ends); with its reading side
/// ended it sees the end of the connection at once. An answer being written still goes out.
/// The library hands out no accepted socket, so its worker tells us of it as the session's handshake begins, and
/// again as the session is freed, which comes before the socket is closed. Both happen under the lock that a stop
/// takes too, so a stop never touches a descriptor after its worker has closed it (when the system may already have
/// given its number to another file of this process).
class OpenConnections {
public:
    OpenConnections() = default;
    OpenConnections(const OpenConnections&) = delete;
    OpenConnections& operator=(const OpenConnections&) = delete;

    /// Follows the sessions made from `context` from now on. This object outlives every one of them.
    void Follow(SSL_CTX* context)
    {
        SSL_CTX_set_ex_data(context, ContextSlot(), this);
        SSL_CTX_set_info_callback(context, &OpenConnections::OnInfo);
    }

    void EndReads()
    {
        std::lock_guard lock(_mutex);
        for (const auto& [session, socket] : _sockets)
            ::shutdown(socket, SHUT_RD);
    }

private:
    static int ContextSlot()
    {
        static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return slot;
    }
    /// A session's own slot names the set that follows it; it is freed with the session, and so leaves the set.
    static int SessionSlot()
    {
        static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &OpenConnections::OnFree);
        return slot;
    }

    static void OnInfo(const SSL* session, int where, int)
    {
        if (!(where & SSL_CB_HANDSHAKE_START))
            return;
        auto* self = static_cast<OpenConnections*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(session), ContextSlot()));
        const int socket = SSL_get_fd(session);
        if (!self || socket < 0)
            return;
        std::lock_guard lock(self->_mutex);
        if (SSL_set_ex_data(const_cast<SSL*>(session), SessionSlot(), self) == 1)
            self->_sockets[session] = socket;
    }

    static void OnFree(void* session, void* follower, CRYPTO_EX_DATA*, int, long, void*)
    {
        if (auto* self = static_cast<OpenConnections*>(follower)) {
            std::lock_guard lock(self->_mutex);
            self->_sockets.erase(static_cast<const SSL*>(session));
        }
    }

    std::mutex _mutex;
    std::unordered_map<const SSL*, int> _sockets;
};

struct Answer {
    int code = Codes::Ok;
    std::string message;
    std::string localizeKey;
    Json data = Json::object();
};

std::string Envelope(const Answer& answer, std::int64_t nowMs)
{
    Json envelope = Json::object();
    envelope["code"] = answer.code;
    envelope["message"] = answer.message.empty() ? Json(nullptr) : Json(answer.message);
    envelope["localizeKey"] = answer.localizeKey.empty() ? Json(nullptr) : Json(answer.localizeKey);
    envelope["hasError"] = answer.code != Codes::Ok;
    envelope["utcTime"] = nowMs;
    envelope["data"] = answer.data;
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Header(const httplib::Request& request, const char* name)
{
    auto value = request.get_header_value(name);
    if (value.size() > HeaderLimit)
        value.resize(HeaderLimit);
    return value;
}

/// The value of our session cookie in a "Cookie" header, empty when absent.
std::string SessionCookie(const std::string& header)
{
    std::string_view rest = header;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        auto part = rest.substr(0, end);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        if (part.size() > CookieName.size() && part.starts_with(CookieName) && part[CookieName.size()] == '=')
            return std::string(part.substr(CookieName.size() + 1));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

/// A handler whose failure is an error of its one request: logged with the path, answered 500 with no word of the
/// cause. The library would answer the cause itself, paths of this machine included, and log nothing.
template <typename Handler> httplib::Server::Handler Guarded(Handler handler)
{
    return [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const std::exception& error) {
            Engine::Log::Error(LogTag, "{} failed: {}", request.path, error.what());
            response = httplib::Response();
            response.status = 500;
        }
    };
}

bool IsWildcard(const std::string& address)
{
    return address == "0.0.0.0" || address == "::" || address.empty();
}

std::string HostForUrl(const std::string& address)
{
    std::string host = address;
    if (IsWildcard(address)) {
        char name[256] = {};
        host = gethostname(name, sizeof name - 1) == 0 && name[0] ? name : "127.0.0.1";
    }
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

} // namespace

struct BackendServer::Impl {
    Impl(BackendSettings s, ThreadStart start)
        : settings(std::move(s))
        , startThread(std::move(start))
    {
    }

    BackendSettings settings;
    ThreadStart startThread;
    /// Held from Start() until destruction, past the database's closing.
    std::optional<Engine::FolderLock> folder;
    ServerClock clock;
    BackendSwitches switches;
    ConnectionInfo connection;
    std::uint16_t port = 0;
    std::unique_ptr<Database> database;
    BackendContent content;
    std::unique_ptr<BackendState> state;
    CallTable calls;
    /// Before the server, which frees the last of the sessions it follows.
    OpenConnections openConnections;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::mutex stopMutex;
    std::condition_variable stopped;
    bool running = false;

    void Open(const std::function<void(const ConnectionInfo&)>& whenListening);
    void Serve(const httplib::Request& request, httplib::Response& response);
    void ServeImage(const std::string& name, httplib::Response& response);
    Answer Run(const CallRoute& route, const std::string& path, const Json& body, const CallHeaders& headers,
        const std::string& cookie, std::int64_t nowMs, std::string& newCookie);
    std::int64_t ResolveSession(const std::string& cookie, std::string_view path);
};

BackendServer::BackendServer(BackendSettings settings, ThreadStart start)
    : _impl(std::make_unique<Impl>(std::move(settings), std::move(start)))
{
    _impl->clock.Advance(_impl->settings.clockOffsetMs);
}

BackendServer::~BackendServer()
{
    Stop();
}

void BackendServer::Start(const std::function<void(const ConnectionInfo&)>& whenListening)
{
    try {
        _impl->Open(whenListening);
    } catch (...) {
        // What a failed start opened is closed again: nothing runs or stays open after it.
        Stop();
        _impl->server.reset();
        _impl->state.reset();
        _impl->database.reset();
        _impl->folder.reset();
        _impl->port = 0;
        throw;
    }
}

void BackendServer::Impl::Open(const std::function<void(const ConnectionInfo&)>& whenListening)
{
    auto& impl = *this;
    auto& settings = impl.settings;
    if (settings.dataDir.empty())
        throw std::runtime_error("The backend needs a data folder");
    // A client that hangs up while its answer is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::filesystem::create_directories(settings.dataDir);
    std::filesystem::permissions(settings.dataDir, std::filesystem::perms::owner_all);
    // Two backends on one folder would share its database with neither knowing the other's sessions and matches,
    // and each would write the connection file over the other's.
    impl.folder = Engine::FolderLock::TryTake(settings.dataDir);
    if (!impl.folder) {
        const auto holder = Engine::FolderLock::HolderOf(settings.dataDir);
        throw std::runtime_error(fmt::format("The data folder {} is in use by another running server{}",
            settings.dataDir.string(), holder ? fmt::format(" (process {})", *holder) : ""));
    }
    // With the folder held, a connection file in it is the last run's, which listens no more: it is set aside, so
    // that a reader finds none until this run listens (or none at all, should this start fail), and its ports are
    // still preferred by the next start.
    const auto connectionFile = settings.dataDir / "connection.json";
    if (std::filesystem::exists(connectionFile))
        std::filesystem::rename(connectionFile, BackendSettings::SetAsideFile(connectionFile));
    impl.switches.maintenance = settings.maintenance;
    impl.switches.pvpMaintenance = settings.pvpMaintenance;
    impl.switches.idleMaintenance = settings.idleMaintenance;

    std::vector<std::string> hosts { "127.0.0.1", "::1", "localhost" };
    if (!IsWildcard(settings.listenAddress))
        hosts.push_back(settings.listenAddress);
    else
        hosts.push_back(HostForUrl(settings.listenAddress));
    const auto identity = TlsIdentity::LoadOrCreate(settings.dataDir, hosts);

    impl.database = std::make_unique<Database>(settings.dataDir / "backend.sqlite", impl.startThread);
    CreateSchema(*impl.database);
    const auto resolve = [&](const std::filesystem::path& p) { return p.is_absolute() ? p : settings.dataDir / p; };
    auto contentFile = resolve(settings.contentFile);
    if (!std::filesystem::exists(contentFile) && !settings.contentDir.empty())
        contentFile = settings.contentDir / "settings" / "BackendContent.json";
    impl.content = BackendContent::Load(contentFile);
    const auto tablesDir = settings.contentDir.empty() ? std::filesystem::path() : settings.contentDir / "tables";
    impl.state = std::make_unique<BackendState>(BackendState {
        *impl.database, impl.clock, settings, impl.content, impl.switches, resolve(settings.balanceDir), tablesDir });

    AddAccountCalls(impl.calls);
    AddGameDataCalls(impl.calls);
    AddServerCalls(impl.calls);
    AddMailCalls(impl.calls);
    AddMatchCalls(impl.calls);
    AddRankingCalls(impl.calls);
    AddIdleCalls(impl.calls);
    AddShopCalls(impl.calls);

    impl.server = std::make_unique<httplib::SSLServer>(identity.certificateFile.c_str(), identity.keyFile.c_str());
    if (!impl.server->is_valid())
        throw std::runtime_error("The backend's TLS set-up failed");
    auto& server = *impl.server;
    impl.openConnections.Follow(server.ssl_context());
    // Up to that many workers, each started as the connections come: a backend that few play on holds few threads.
    const int threads = std::max(2, settings.workerThreads);
    // Made as the loop begins; its first worker may fail to start, which ends the loop.
    auto workersReady = std::make_shared<std::atomic<bool>>(false);
    server.new_task_queue = [threads, &impl, workersReady] {
        auto* pool = new WorkerPool(size_t(threads), impl.startThread);
        *workersReady = true;
        return pool;
    };
    // Above our own limit, so that an oversized body still gets an envelope.
    server.set_payload_max_length(settings.maxRequestBytes * 2);
    server.set_keep_alive_max_count(1000);
    // A kept-alive connection holds a worker while it idles, so idle ones are let go soon.
    server.set_keep_alive_timeout(5);
    server.set_tcp_nodelay(true);
    // Our own socket options: no SO_REUSEPORT, so a second process can never share the port; and the listening
    // socket kept for a longer backlog than the library's five, which drops connections under a burst of logins.
    auto listenSocket = std::make_shared<int>(-1);
    server.set_socket_options([listenSocket](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (*listenSocket < 0)
            *listenSocket = socket;
    });
    server.set_read_timeout(10);
    server.set_write_timeout(10);
    server.Post(R"(/v1/.*)", Guarded([&impl](const httplib::Request& q, httplib::Response& r) { impl.Serve(q, r); }));
    server.Get(R"(/images/([A-Za-z0-9_-][A-Za-z0-9_.-]*))",
        Guarded([&impl](const httplib::Request& q, httplib::Response& r) { impl.ServeImage(q.matches[1].str(), r); }));
    // The clock's fallback reads the "Date" header of a HEAD request: answer it with the backend's own time.
    server.Get("/", Guarded([&impl](const httplib::Request&, httplib::Response& r) {
        r.set_header("Date", ServerClock::ToHttpDate(impl.clock.NowMs()));
        r.set_content("", "text/plain");
    }));

    int port = -1;
    if (settings.port != 0)
        port = server.bind_to_port(settings.listenAddress, settings.port) ? settings.port : -1;
    else if (settings.preferredPort != 0 && server.bind_to_port(settings.listenAddress, settings.preferredPort))
        port = settings.preferredPort;
    if (settings.port == 0 && port <= 0) {
        *listenSocket = -1; // the socket of the refused port is closed
        port = server.bind_to_any_port(settings.listenAddress);
    }
    if (port <= 0)
        throw std::runtime_error(
            fmt::format("The backend cannot listen on {}:{}", settings.listenAddress, settings.port));
    if (*listenSocket >= 0)
        ::listen(*listenSocket, SOMAXCONN);
    impl.port = std::uint16_t(port);
    impl.state->url = fmt::format("https://{}:{}", HostForUrl(settings.listenAddress), port);
    impl.connection = ConnectionInfo { fmt::format("https://{}:{}", HostForUrl(settings.listenAddress), port),
        identity.password, identity.certificatePem, settings.relay };

    // The loop ends by a failure too (its first worker cannot start): that is logged, and Wait() returns.
    auto listenEnded = std::make_shared<std::atomic<bool>>(false);
    auto listenFailure = std::make_shared<std::string>();
    impl.running = true;
    try {
        impl.thread = StartThread(impl.startThread, [&impl, listenEnded, listenFailure] {
            try {
                // False when accepting failed; a stop ends it with true.
                if (!impl.server->listen_after_bind()) {
                    *listenFailure = "accepting connections failed";
                    Engine::Log::Error(LogTag, "The backend stopped listening: {}", *listenFailure);
                }
            } catch (const std::exception& error) {
                *listenFailure = error.what();
                Engine::Log::Error(LogTag, "The backend stopped listening: {}", error.what());
            }
            {
                std::lock_guard lock(impl.stopMutex);
                impl.running = false;
            }
            impl.stopped.notify_all();
            *listenEnded = true;
        });
    } catch (const std::system_error& error) {
        impl.running = false;
        throw std::runtime_error(fmt::format("The backend cannot start listening: {}", error.what()));
    }
    // A stop() before the loop runs would be lost, and Stop() would then wait for ever.
    while (!(server.is_running() && *workersReady) && !*listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*listenEnded) {
        impl.thread.join();
        throw std::runtime_error(fmt::format("The backend cannot listen on {}: {}", impl.connection.url,
            listenFailure->empty() ? "the loop ended at once" : *listenFailure));
    }
    if (whenListening)
        whenListening(impl.connection);
    // Written once it listens: a client that reads the file finds it answering.
    Engine::AtomicFile::Write(connectionFile, BackendServer::ConnectionJson(impl.connection));
    std::filesystem::remove(BackendSettings::SetAsideFile(connectionFile));
    Engine::Log::Info(LogTag, "Listening on {} with {} calls{}", impl.connection.url, impl.calls.Size(),
        settings.development ? " (development mode)" : "");
}

void BackendServer::Stop()
{
    auto& impl = *_impl;
    if (impl.server) {
        impl.server->stop();
        impl.openConnections.EndReads();
    }
    if (impl.thread.joinable())
        impl.thread.join();
    {
        std::lock_guard lock(impl.stopMutex);
        impl.running = false;
    }
    impl.stopped.notify_all();
}

bool BackendServer::Serving() const
{
    std::lock_guard lock(_impl->stopMutex);
    return _impl->running;
}

void BackendServer::Wait()
{
    auto& impl = *_impl;
    std::unique_lock lock(impl.stopMutex);
    impl.stopped.wait(lock, [&] { return !impl.running; });
}

const ConnectionInfo& BackendServer::Connection() const
{
    return _impl->connection;
}

std::uint16_t BackendServer::Port() const
{
    return _impl->port;
}

ServerClock& BackendServer::Clock()
{
    return _impl->clock;
}

BackendSwitches& BackendServer::Switches()
{
    return _impl->switches;
}

std::string BackendServer::ConnectionJson(const ConnectionInfo& connection)
{
    Json file = Json::object();
    file["url"] = connection.url;
    file["password"] = connection.password;
    file["certificate"] = connection.certificatePem;
    file["relay"] = connection.relay;
    return file.dump(2) + "\n";
}

/// Images for notices: the data folder's own first, then the shipped ones. The name is one plain file name.
void BackendServer::Impl::ServeImage(const std::string& name, httplib::Response& response)
{
    const auto extension = std::filesystem::path(name).extension();
    const char* type = extension == ".png" ? "image/png" : extension == ".jpg" ? "image/jpeg" : nullptr;
    std::vector<std::filesystem::path> folders { settings.dataDir / "images" };
    if (!settings.contentDir.empty())
        folders.push_back(settings.contentDir / "settings" / "images");
    for (const auto& folder : folders) {
        std::error_code error;
        if (!type || !std::filesystem::is_regular_file(folder / name, error))
            continue;
        if (const auto bytes = Engine::AtomicFile::ReadText(folder / name)) {
            response.set_content(*bytes, type);
            return;
        }
    }
    response.status = 404;
}

void BackendServer::Impl::Serve(const httplib::Request& request, httplib::Response& response)
{
    const auto nowMs = clock.NowMs();
    const auto* route = calls.Find(request.path);
    const bool sealAnswer = route && route->mode == CallMode::Sealed;
    Answer answer;
    std::string newCookie;
    try {
        if (!route)
            throw CallFailure(Codes::NotFound, "unknown call");
        if (request.body.size() > settings.maxRequestBytes)
            throw CallFailure(Codes::TooLarge, "request too large");
        // The wire body is an object with one member whose name is the payload.
        const auto wire = Json::parse(request.body, nullptr, false);
        if (!wire.is_object() || wire.size() != 1)
            throw CallFailure(Codes::BadRequest, "malformed request");
        const auto& payload = wire.begin().key();
        std::optional<std::string> plain;
        if (route->mode == CallMode::Sealed)
            plain = CavrixCrypto::TryDecrypt(payload, connection.password);
        else
            plain = payload;
        if (!plain)
            throw CallFailure(Codes::BadRequest, "request seal did not open");
        const auto body = Json::parse(*plain, nullptr, false);
        if (!body.is_object())
            throw CallFailure(Codes::BadRequest, "request body is not a JSON object");
        if (switches.maintenance)
            throw CallFailure(Codes::Maintenance, "maintenance", settings.maintenanceKey,
                Json { { "maintenance", true }, { "maintenance_code", settings.maintenanceKey } });
        if (route->developmentOnly && !settings.development)
            throw CallFailure(Codes::Forbidden, "available in development mode only");

        const CallHeaders headers { Header(request, "platform"), Header(request, "appversion"),
            Header(request, "modelno"), Header(request, "modelos"), Header(request, "deviceuniqid") };
        answer = Run(
            *route, request.path, body, headers, SessionCookie(request.get_header_value("Cookie")), nowMs, newCookie);
    } catch (const CallFailure& failure) {
        answer = Answer { failure.code, failure.what(), failure.localizeKey, failure.data };
    } catch (const std::exception& error) {
        Engine::Log::Error(LogTag, "{} failed: {}", request.path, error.what());
        answer = Answer { Codes::Internal, "internal error", {}, Json::object() };
    }
    if (answer.code != Codes::Ok && answer.code != Codes::NotFound)
        Engine::Log::Info(LogTag, "{} answered {}: {}", request.path, answer.code, answer.message);

    const auto envelope = Envelope(answer, nowMs);
    if (!newCookie.empty())
        response.set_header("Set-Cookie", newCookie + "; Path=/; Secure; HttpOnly; SameSite=Strict");
    if (sealAnswer)
        response.set_content(CavrixCrypto::Encrypt(envelope, connection.password), "text/plain");
    else
        response.set_content(envelope, "application/json");
}

Answer BackendServer::Impl::Run(const CallRoute& route, const std::string& path, const Json& body,
    const CallHeaders& headers, const std::string& cookie, std::int64_t nowMs, std::string& newCookie)
{
    CallContext context(*state, body, nowMs, headers);
    if (route.check)
        route.check(context);
    Answer answer;
    database->Run([&] {
        Database::Transaction transaction(*database);
        if (route.access == CallAccess::Session)
            context.accountId = ResolveSession(cookie, path);
        answer.data = route.handler(context);
        transaction.Commit();
    });
    if (!context.newCookie.empty())
        newCookie = std::string(CookieName) + "=" + context.newCookie;
    return answer;
}

std::int64_t BackendServer::Impl::ResolveSession(const std::string& cookie, std::string_view path)
{
    if (cookie.empty())
        throw CallFailure(Codes::NoSession, "no session");
    std::int64_t accountId = 0;
    bool superseded = false, banned = false;
    std::string gamerId;
    database->Query("SELECT s.account_id, s.superseded, a.is_banned, a.gamer_id FROM sessions s "
                    "JOIN accounts a ON a.id = s.account_id WHERE s.cookie_hash = ?",
        { HashSecret(cookie) }, [&](const SqlRow& row) {
            accountId = row.Int(0);
            superseded = row.Int(1) != 0;
            banned = row.Int(2) != 0;
            gamerId = row.Text(3);
        });
    if (accountId == 0)
        throw CallFailure(Codes::NoSession, "no session");
    if (superseded)
        throw CallFailure(Codes::DuplicateLogin, "logged in elsewhere");
    if (banned)
        throw CallFailure(Codes::Banned, "account banned", {}, Json { { "gamerId", gamerId } });
    return accountId;
}

} // namespace Backend
