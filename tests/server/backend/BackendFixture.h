#pragma once

#include "engine/device/TemporaryFolder.h"
#include "game/backend/CavrixCrypto.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Calls.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace Backend::Testing {

/// One answer as a client sees it.
struct Reply {
    int httpStatus = 0;
    bool sealed = false;
    int code = 0;
    bool hasError = true;
    std::int64_t utcTime = 0;
    std::string localizeKey;
    Json data;
    std::string setCookie;
};

using Engine::Testing::TemporaryFolder;

/// A client that speaks the wire format over real HTTPS, trusting only the backend's own certificate.
class TestClient final {
public:
    TestClient(const ConnectionInfo& connection, const std::filesystem::path& certificateFile);

    /// Posts `body` sealed or plain, wrapped as the one member's name, with the session cookie when there is one.
    Reply Call(const std::string& path, const Json& body, bool sealed = true);
    /// Posts an exact wire body.
    Reply Raw(const std::string& path, const std::string& wireBody);
    /// Logs in as a guest of `deviceId` and keeps the cookie.
    Reply LoginGuest(const std::string& deviceId);

    std::string cookie;
    std::string appVersion = "1.0.0";

private:
    Reply Read(const httplib::Result& result);
    ConnectionInfo _connection;
    std::unique_ptr<httplib::SSLClient> _client;
};

/// Starts threads as the machine does, but refuses the start numbered `refused` (counting from 1) as a machine
/// without a thread to spare does. Starts may come from several threads.
class RefusedThreadStart final {
public:
    explicit RefusedThreadStart(int refused)
        : _refused(refused)
    {
    }
    ThreadStart Start()
    {
        return [this](std::function<void()> body) {
            if (++_starts == _refused)
                throw std::system_error(EAGAIN, std::generic_category(), "no thread to spare");
            return std::thread(std::move(body));
        };
    }
    int Starts() const { return _starts; }

private:
    const int _refused;
    std::atomic<int> _starts = 0;
};

/// The threads this process runs now.
std::size_t ProcessThreads();

/// A running backend on a loopback port the system picks.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start(bool development = false, const std::string& content = {});
    void Restart(bool development = false);
    TestClient NewClient() const;

    TemporaryFolder folder;
    std::unique_ptr<BackendServer> server;
};

} // namespace Backend::Testing
