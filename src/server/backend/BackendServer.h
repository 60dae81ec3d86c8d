#pragma once

#include "server/backend/BackendSettings.h"
#include "server/backend/ServerClock.h"
#include "server/backend/ThreadStart.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Backend {

struct BackendSwitches;

/// What a client needs to reach a backend; the form of DIR/connection.json.
struct ConnectionInfo {
    std::string url; ///< "https://host:port", without a trailing '/'
    std::string password; ///< the sealing password; a secret
    std::string certificatePem; ///< the certificate to trust for `url`
    std::string relay; ///< host:port, empty while no relay runs
};

/// The local backend: the game's 58 calls over HTTPS, on SQLite in the data folder. The program `morvane-server`
/// runs one; the game runs one inside itself on a port the system picks. Start() returns once it listens; calls are
/// served on worker threads until Stop() or destruction.
class BackendServer final {
public:
    /// `start` starts the database's threads, the listening loop and the workers (see `ThreadStart`).
    explicit BackendServer(BackendSettings settings, ThreadStart start = {});
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    /// Takes the data folder, which one backend holds at a time, and sets aside the connection file of the run
    /// before; makes the folder's certificate and password on first start, opens the database, listens, runs
    /// `whenListening` when given (what must run beside the backend for the file to hold, such as the relay, starts
    /// there), and writes DIR/connection.json. Throws when any of this fails, a thread that cannot start and a folder
    /// that another backend holds included; nothing is left running then, and no connection file names this run.
    void Start(const std::function<void(const ConnectionInfo&)>& whenListening = {});
    void Stop();
    /// Blocks until Stop() is called from elsewhere, or the listening loop ends by a failure (logged).
    void Wait();
    /// From a Start() that returned until Stop(), or until the listening loop ends by a failure (logged).
    bool Serving() const;

    const ConnectionInfo& Connection() const;
    std::uint16_t Port() const;
    ServerClock& Clock();
    BackendSwitches& Switches();

    /// The JSON text of a connection file.
    static std::string ConnectionJson(const ConnectionInfo& connection);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Backend
