/*
 * Checks what lies beneath the single calls: the HTTPS listener and its connection file, sealing
 * and error envelopes, the session check, the server's clock, and how serving ends. Most tests use
 * the server the fixture has started; those about ports and failed starts build further servers
 * from their own settings. The server runs inside the test process, so a test can set its clock,
 * flip its switches, catch its log and even break its socket. Where TestClient does not fit,
 * because it only posts, a plain httplib client is set up with the same certificate.
 */
#include "BackendFixture.h"
#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Base64.h"
#include "server/backend/ServerClock.h"

#include <chrono>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>

namespace Backend::Testing {
namespace {

using BackendTransportTest = BackendTest;

TEST_F(BackendTransportTest, FirstStartWritesAPrivateConnectionFileThatSurvivesARestart)
{
    const auto file = folder.Path() / "connection.json";
    // The fixture has already started the server, so the file must exist by now; a missing one
    // would make this dereference invalid.
    const auto first = Json::parse(*Engine::AtomicFile::ReadText(file));
    EXPECT_EQ(first["url"], server->Connection().url);
    EXPECT_TRUE(first["url"].get<std::string>().starts_with("https://127.0.0.1:"));
    EXPECT_EQ(first["password"].get<std::string>().size(), 16u);
    EXPECT_TRUE(first["certificate"].get<std::string>().starts_with("-----BEGIN CERTIFICATE-----"));
    // The fixture starts the backend without a relay, so the file names none.
    EXPECT_EQ(first["relay"], "");
    for (const auto* name : { "connection.json", "sealing-password", "backend-key.pem" }) {
        struct stat info {};
        ASSERT_EQ(::stat((folder.Path() / name).c_str(), &info), 0);
        // The mask keeps the permission bits of group and others. A mode of 0600 leaves 0 and
        // passes, while 0640 leaves 0040 and fails.
        EXPECT_EQ(info.st_mode & 0077, 0u) << name;
    }

    // Restart() does not ask for the earlier port, so only the password and the certificate are
    // compared, not the URL.
    Restart();
    const auto second = Json::parse(*Engine::AtomicFile::ReadText(file));
    EXPECT_EQ(second["password"], first["password"]);
    EXPECT_EQ(second["certificate"], first["certificate"]);
}

TEST_F(BackendTransportTest, ARestartOnTheSameFolderListensWhereTheLastRunDidWhileThePortIsFree)
{
    // The players' games hold the connection file of the run before; a restart that moved would strand them.
    const auto file = folder.Path() / "connection.json";
    // A copy, because the server it comes from is destroyed before the comparison.
    const std::string url = server->Connection().url;
    // This run has no relay, so the file is rewritten with a relay address, just to see its port
    // read back as 40123.
    Engine::AtomicFile::Write(
        file, BackendServer::ConnectionJson({ url, server->Connection().password, "", "127.0.0.1:40123" }));
    server.reset();
    BackendSettings settings;
    settings.dataDir = folder.Path();
    settings.workerThreads = 4;
    // The preferences have to be in the settings before the server is built from them.
    settings.PreferEarlierPorts(file);
    EXPECT_EQ(settings.preferredRelayPort, 40123);
    server = std::make_unique<BackendServer>(settings);
    server->Start();
    EXPECT_EQ(server->Connection().url, url);
    EXPECT_EQ(NewClient().LoginGuest("device-1").code, 200);

    // Another backend that prefers the port while this one holds it takes another.
    TemporaryFolder other;
    // Only the folder changes: these settings still prefer the port that the first server is
    // holding. A preferred port that is taken is given up for another one, whereas a fixed port
    // that is taken makes the start fail.
    settings.dataDir = other.Path();
    BackendServer beside(settings);
    beside.Start();
    EXPECT_NE(beside.Connection().url, url);
    EXPECT_NE(beside.Port(), 0);
    EXPECT_EQ(TestClient(beside.Connection(), other.Path() / "backend-certificate.pem").LoginGuest("d").code, 200);

    // A missing or broken file prefers nothing.
    for (const std::string text : { "", "{", R"({"url": "https://127.0.0.1:99999", "relay": 7})" }) {
        // New settings for each text, so that a port left from one case cannot hide or fake the
        // result of the next.
        BackendSettings fresh;
        Engine::AtomicFile::Write(other.Path() / "connection.json", text);
        // The empty text stands for the missing file, by a name that was never written. The other
        // two are cut-off JSON, and a file with a port above 65535 and a relay that is a number
        // instead of text.
        fresh.PreferEarlierPorts(other.Path() / (text.empty() ? "none.json" : "connection.json"));
        EXPECT_EQ(fresh.preferredPort, 0) << text;
        EXPECT_EQ(fresh.preferredRelayPort, 0) << text;
    }
    // Nor does one that cannot be read: the server starts where the system puts it, as it did before.
    std::filesystem::create_directory(other.Path() / "unreadable.json");
    // A directory bears the file's name here, so the path exists but reading it fails, which is a
    // different case from a missing file.
    BackendSettings fresh;
    EXPECT_NO_THROW(fresh.PreferEarlierPorts(other.Path() / "unreadable.json"));
    EXPECT_EQ(fresh.preferredPort, 0);
}

TEST_F(BackendTransportTest, ASecondBackendOnTheFolderIsRefusedAndLeavesTheFirstOnesFileAlone)
{
    const auto file = folder.Path() / "connection.json";
    // The whole text is kept, so that any rewrite by the second server, such as one with its own
    // port, would show.
    const auto before = Engine::AtomicFile::ReadText(file);
    BackendSettings settings;
    settings.dataDir = folder.Path();
    BackendServer second(settings);
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too. It goes on
    // with a process number, so only the part before that is compared.
    try {
        second.Start();
        ADD_FAILURE() << "Start() returned";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("in use by another running server (process "), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(Engine::AtomicFile::ReadText(file), before);
    EXPECT_EQ(NewClient().LoginGuest("device-1").code, 200);
}

TEST_F(BackendTransportTest, AFailedStartLeavesNoConnectionFileAndTheNextStartStillListensWhereTheLastRunDid)
{
    const auto file = folder.Path() / "connection.json";
    // Copied before the server goes, to compare with where the last start listens.
    const std::string url = server->Connection().url;
    server.reset();
    BackendSettings settings;
    settings.dataDir = folder.Path();
    settings.workerThreads = 4;
    settings.PreferEarlierPorts(file);
    TemporaryFolder otherFolder;
    BackendSettings otherSettings;
    otherSettings.dataDir = otherFolder.Path();
    // This server only serves to occupy a port, which the first failing start is then told to use.
    BackendServer other(otherSettings);
    other.Start();
    // Stands in for a relay that fails to start. The type is spelled out because the choice
    // between nullptr and a bare lambda below would have no common type.
    const std::function<void(const ConnectionInfo&)> noRelay = [](const ConnectionInfo&) {
        throw std::runtime_error("no relay");
    };
    for (const bool portTaken : { true, false }) {
        SCOPED_TRACE(portTaken ? "its port is taken" : "its relay cannot start");
        // Each round fails from its own copy, so the fixed port of the first does not carry over
        // to the second.
        BackendSettings failing = settings;
        if (portTaken)
            failing.port = other.Port();
        BackendServer start(failing);
        // With its relay refused, the backend listened, but the pair never served.
        EXPECT_THROW(start.Start(portTaken ? nullptr : noRelay), std::runtime_error);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a reader would connect where nothing listens";
    }

    BackendSettings next;
    next.dataDir = folder.Path();
    next.workerThreads = 4;
    // Read again after both failures: connection.json is gone by now, yet the earlier port must
    // still be found.
    next.PreferEarlierPorts(file);
    server = std::make_unique<BackendServer>(next);
    server->Start();
    EXPECT_EQ(server->Connection().url, url);
    EXPECT_EQ(Json::parse(*Engine::AtomicFile::ReadText(file))["url"], url);
    // The file set aside must be gone once a start has succeeded, when connection.json holds the
    // address again.
    EXPECT_FALSE(std::filesystem::exists(BackendSettings::SetAsideFile(file)));
    EXPECT_EQ(NewClient().LoginGuest("device-1").code, 200);
}

TEST_F(BackendTransportTest, SealedCallsGetSealedAnswersAndPlainCallsPlainOnes)
{
    auto client = NewClient();
    server->Clock().Set(1'800'000'000'000);
    const auto login = client.LoginGuest("device-1");
    EXPECT_EQ(login.httpStatus, 200);
    EXPECT_TRUE(login.sealed);
    EXPECT_EQ(login.code, 200);
    EXPECT_FALSE(login.hasError);
    // A clock that was set runs on, so the answer may be a little later than the set time; up to a
    // minute is allowed for slow machines.
    EXPECT_GE(login.utcTime, 1'800'000'000'000);
    EXPECT_LT(login.utcTime, 1'800'000'060'000);
    EXPECT_NE(login.setCookie.find("HttpOnly"), std::string::npos);

    const auto loadAll = client.Call("/v1/gameData/loadAll", Json::object(), false);
    // The answer follows the form of the request: sent plain, it comes back plain, even in a
    // session that a sealed login opened.
    EXPECT_FALSE(loadAll.sealed);
    EXPECT_EQ(loadAll.code, 200);
    EXPECT_TRUE(loadAll.data.is_array());
    EXPECT_GE(loadAll.utcTime, 1'800'000'000'000);
}

TEST_F(BackendTransportTest, AHeadRequestTellsTheServersOwnTime)
{
    // A date far from today, so that a header filled from the system clock could not match.
    server->Clock().Set(*ServerClock::ParseIso("2031-05-06T07:08:09Z"));
    const auto& url = server->Connection().url;
    const auto hostPort = url.substr(std::string("https://").size());
    // TestClient has no HEAD request, so the same address and certificate go into a client of its
    // own.
    httplib::SSLClient client(
        hostPort.substr(0, hostPort.rfind(':')), std::stoi(hostPort.substr(hostPort.rfind(':') + 1)));
    client.set_ca_cert_path((folder.Path() / "backend-certificate.pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto result = client.Head("/");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Date"), "Tue, 06 May 2031 07:08:09 GMT");
}

TEST_F(BackendTransportTest, AnImageThatCannotBeReadIsAnErrorOfThatRequestAloneAndTellsTheClientNothingOfIt)
{
    // A file that opens and then fails every read.
    std::filesystem::create_directories(folder.Path() / "images");
    // The link leads to the memory of the process itself: it opens, but reading at offset 0 fails
    // since nothing is mapped there.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path() / "images" / "broken.png");
    std::vector<std::string> errors;
    // The sink refers to the local vector, so it is removed right after the request and before any
    // ASSERT could leave the test with it still in place.
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level == Engine::Log::Level::Error)
            errors.emplace_back(message);
    });
    const auto hostPort = server->Connection().url.substr(std::string("https://").size());
    httplib::SSLClient client(
        hostPort.substr(0, hostPort.rfind(':')), std::stoi(hostPort.substr(hostPort.rfind(':') + 1)));
    client.set_ca_cert_path((folder.Path() / "backend-certificate.pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto result = client.Get("/images/broken.png");
    Engine::Log::RemoveSink(sink);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    // The failed read may produce an error text with the file's path in it. Neither the headers
    // nor the body may show the folder; only the log tells which request failed.
    for (const auto& [name, value] : result->headers)
        EXPECT_EQ(value.find(folder.Path().string()), std::string::npos) << name << ": " << value;
    EXPECT_EQ(result->body.find(folder.Path().string()), std::string::npos) << result->body;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/images/broken.png"), std::string::npos) << errors[0];
    // The failure ends with its request: the server still takes new clients.
    EXPECT_EQ(NewClient().LoginGuest("device-1").code, 200);
}

TEST_F(BackendTransportTest, AHeldClockAnswersTheTimeItHoldsUntilLetGo)
{
    auto client = NewClient();
    server->Clock().Hold(1'800'000'000'000);
    EXPECT_EQ(client.LoginGuest("device-1").utcTime, 1'800'000'000'000);
    // A running clock would have moved on in these 20 ms, so the equal time below shows that it
    // stands still.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).utcTime, 1'800'000'000'000);
    // A move of the held time, and the tests' offset on top of it.
    server->Clock().Hold(1'800'000'060'000);
    // The offset adds to the held time: 1'800'000'060'000 and 1'000 give the 1'800'000'061'000
    // expected next.
    server->Clock().Advance(1'000);
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).utcTime, 1'800'000'061'000);
    // Let go, it follows the system clock again.
    server->Clock().Reset();
    server->Clock().Hold(std::nullopt);
    const auto now
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // Times in milliseconds are far below 2^53, so turning them into doubles loses nothing. The
    // minute of tolerance covers the time between the two readings.
    EXPECT_NEAR(double(client.Call("/v1/gameData/loadAll", Json::object(), false).utcTime), double(now), 60'000.0);
}

TEST_F(BackendTransportTest, BadRequestsGetErrorEnvelopesAndChangeNothing)
{
    auto client = NewClient();
    // Logged in first, so that the cases are refused for what is wrong with them and not for want
    // of a session.
    ASSERT_EQ(client.LoginGuest("device-1").code, 200);
    const auto password = server->Connection().password;
    // A save that would be accepted by itself. Two cases below build on it, so if either took
    // effect, the last check would find the document.
    const auto saveBody = Json { { "allData", Json::array({ { { "UserInfoModel", R"({"_level":5})" } } }) } }.dump();

    auto forged = *Engine::Base64::Decode(CavrixCrypto::Encrypt(R"({"nick_name":"Forged"})", password));
    // One flipped bit leaves valid Base64 of the same length once encoded again, so the refusal
    // has to come after the decoding.
    forged[20] ^= 1;
    struct Case {
        const char* name;
        std::string path;
        std::string wire;
        int code;
    };
    // Each case has one thing wrong. The oversized one puts 5 x 1,048,576 spaces before a good
    // save: JSON allows leading spaces, so only its size can be the reason for TooLarge.
    const Case cases[] = {
        { "not JSON", "/v1/gameData/saveAll", "nonsense", Codes::BadRequest },
        { "two members", "/v1/gameData/saveAll", Json { { saveBody, "" }, { "{}", "" } }.dump(), Codes::BadRequest },
        { "payload not an object", "/v1/gameData/saveAll", Json { { "[1]", "" } }.dump(), Codes::BadRequest },
        { "forged seal", "/v1/account/updateNickName", Json { { Engine::Base64::Encode(forged), "" } }.dump(),
            Codes::BadRequest },
        { "wrong password", "/v1/account/updateNickName",
            Json { { CavrixCrypto::Encrypt(R"({"nick_name":"Other"})", "not the password"), "" } }.dump(),
            Codes::BadRequest },
        { "plain text where a seal is due", "/v1/account/updateNickName",
            Json { { R"({"nick_name":"Plain"})", "" } }.dump(), Codes::BadRequest },
        { "wrong member type", "/v1/gameData/saveAll", Json { { R"({"allData":"x"})", "" } }.dump(),
            Codes::BadRequest },
        { "oversized", "/v1/gameData/saveAll", Json { { std::string(5u << 20, ' ') + saveBody, "" } }.dump(),
            Codes::TooLarge },
        { "unknown call", "/v1/gameData/dropAll", Json { { "{}", "" } }.dump(), Codes::NotFound },
    };
    for (const auto& c : cases) {
        // Raw() sends the body as it stands; Call() would wrap it properly and undo what the case
        // is about.
        const auto reply = client.Raw(c.path, c.wire);
        // Errors are told inside the envelope, so the HTTP status stays 200 even for an unknown
        // call.
        EXPECT_EQ(reply.httpStatus, 200) << c.name;
        EXPECT_EQ(reply.code, c.code) << c.name;
        EXPECT_TRUE(reply.hasError) << c.name;
        EXPECT_GT(reply.utcTime, 0) << c.name;
    }
    const auto loadAll = client.Call("/v1/gameData/loadAll", Json::object(), false);
    // The account never had a good save, so an empty list proves that no refused request stored
    // anything.
    EXPECT_EQ(loadAll.data, Json::array());
}

TEST_F(BackendTransportTest, EveryCallButLoginAndVersionChecksNeedsASession)
{
    auto client = NewClient();
    // The flag says whether the call is sent sealed. It has to fit the call, or the reply would be
    // about the wrong form instead of the session.
    const std::pair<const char*, bool> needsSession[] = { { "/v1/gameData/loadAll", false },
        { "/v1/account/sessionCheck", false }, { "/v1/server-v2/getBalanceHash", true }, { "/v1/post/find", true },
        { "/v1/account/withdrawAccount", true } };
    for (const auto& [path, sealed] : needsSession)
        EXPECT_EQ(client.Call(path, Json::object(), sealed).code, Codes::NoSession) << path;
    // A cookie of the right name with an unknown value counts the same as no cookie.
    client.cookie = "MVSESSION=made-up";
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).code, Codes::NoSession);

    EXPECT_EQ(client.Call("/v1/server-v2/connInfo", Json::object()).code, 200);
    EXPECT_EQ(client.Call("/v1/server-v2/getServerTime", Json::object(), false).code, 200);
}

TEST_F(BackendTransportTest, OnlyTheLoginAndVersionCallsAnswerWithoutASession)
{
    // A table filled here with the calls of all these groups, so the test can go through each path
    // instead of a chosen few.
    CallTable table;
    for (const auto add : { AddAccountCalls, AddGameDataCalls, AddServerCalls, AddMailCalls, AddMatchCalls,
             AddRankingCalls, AddIdleCalls, AddShopCalls })
        add(table);
    // The number is fixed on purpose of the check: a call added to a group fails here until the
    // number is raised, which is the moment to decide whether it belongs in the open set.
    ASSERT_EQ(table.Size(), 58u);
    const std::set<std::string> open { "/v1/account/createAccountOrLogin", "/v1/account/loginAccountByToken",
        "/v1/account/loginByGamerId", "/v1/appleAuth/callBack", "/v1/server-v2/connInfo",
        "/v1/server-v2/getServerTime" };

    // A request the call's own checks accept, so that only the session can refuse it; calls for development
    // mode are refused before that.
    const Json saveOne { { "key", "UserInfoModel" }, { "data", R"({"_level":5})" } };
    auto client = NewClient();
    // Each path is tried without a cookie and with an unknown one, as both have to be refused
    // alike.
    for (const auto& cookie : { std::string(), std::string("MVSESSION=made-up") }) {
        client.cookie = cookie;
        for (const auto& path : table.Paths()) {
            const auto* route = table.Find(path);
            // The table tells in which form each call is due, so none is refused merely for being
            // sealed or plain.
            const auto reply = client.Call(
                path, path == "/v1/gameData/save" ? saveOne : Json::object(), route->mode == CallMode::Sealed);
            EXPECT_EQ(reply.httpStatus, 200) << path;
            if (open.contains(path))
                EXPECT_NE(reply.code, Codes::NoSession) << path;
            else
                EXPECT_EQ(reply.code, route->developmentOnly ? Codes::Forbidden : Codes::NoSession)
                    << path << " with cookie '" << cookie << "'";
        }
    }
    // The login comes last, because its cookie would have given the loop a session.
    EXPECT_EQ(client.LoginGuest("device-1").code, 200);
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).data, Json::array()) << "nothing was stored";
}

TEST_F(BackendTransportTest, MaintenanceAnswersEveryCallWithItsCode)
{
    auto client = NewClient();
    // The switch works on the running server without a restart. The call chosen needs no session,
    // so the client can stay logged out and the code comes from the switch alone.
    server->Switches().maintenance = true;
    const auto reply = client.Call("/v1/server-v2/connInfo", Json::object());
    EXPECT_EQ(reply.code, Codes::Maintenance);
    EXPECT_EQ(reply.data["maintenance"], true);
    server->Switches().maintenance = false;
    // Switched off again, the same client is served without reconnecting or logging in.
    EXPECT_EQ(client.Call("/v1/server-v2/connInfo", Json::object()).code, 200);
}

TEST_F(BackendTransportTest, AListeningLoopThatFailsSaysSoAndTheServerNoLongerCountsAsServing)
{
    ASSERT_TRUE(server->Serving());
    // Collects the errors logged from here on; the one about the listener is checked once serving
    // has ended.
    std::vector<std::string> errors;
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level == Engine::Log::Level::Error)
            errors.emplace_back(message);
    });
    // The listening socket breaks under the loop, as a failing network stack would break it.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // Each entry's name is the number of a descriptor open in this process, which holds the
        // server's sockets too.
        const int fd = std::atoi(entry.path().filename().c_str());
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in local {};
        socklen_t localSize = sizeof local;
        // Picks out the server's listener: getsockopt() fails on descriptors that are not sockets,
        // connected sockets are not listening, and the port rules out other listeners. The socket
        // is shut down and not closed, since a closed number could be reused while the server
        // still counts it as its own.
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 && local.sin_family == AF_INET
            && ntohs(local.sin_port) == server->Port())
            ::shutdown(fd, SHUT_RDWR);
    }
    // The loop notices the failure on its own thread, so the test polls for up to 300 x 10 ms,
    // about 3 seconds.
    for (int i = 0; i < 300 && server->Serving(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Engine::Log::RemoveSink(sink);
    EXPECT_FALSE(server->Serving());
    // One error and no more: a loop that kept retrying on the broken socket would log it
    // repeatedly.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stopped listening"), std::string::npos) << errors[0];
    server->Wait(); // returns at once
}

TEST_F(BackendTransportTest, AStopClosesAnIdleKeptAliveConnectionAtOnce)
{
    const auto hostPort = server->Connection().url.substr(std::string("https://").size());
    httplib::SSLClient client(
        hostPort.substr(0, hostPort.rfind(':')), std::stoi(hostPort.substr(hostPort.rfind(':') + 1)));
    client.set_ca_cert_path((folder.Path() / "backend-certificate.pem").c_str());
    client.enable_server_certificate_verification(true);
    // Without this the client would close the connection after the HEAD request, and no worker
    // would be left waiting.
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Head("/"));
    // The connection stays open and idle, its worker waiting on it for a next request, as a game's does.
    const auto start = std::chrono::steady_clock::now();
    // Stop() must break off that wait. If it sat out the idle connection's timeout instead, it
    // would overrun the half second allowed.
    server->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

} // namespace
} // namespace Backend::Testing
