#pragma once

#include "engine/device/TemporaryFolder.h"
#include "game/backend/CavrixCrypto.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Calls.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <string>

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
