/*
 * Runs a backend for each test and talks to it in the game's wire format. Start() puts the server
 * on the test's folder, and NewClient() hands its address, password and certificate to a client.
 * Call() seals and wraps a body, Raw() posts it, and Read() unpacks the answer and keeps the
 * session cookie for the next request.
 */
#include "BackendFixture.h"

#include "engine/device/AtomicFile.h"

#include <thread>

namespace Backend::Testing {

TestClient::TestClient(const ConnectionInfo& connection, const std::filesystem::path& certificateFile)
    : _connection(connection)
{
    const auto hostPort = connection.url.substr(std::string("https://").size());
    const auto colon = hostPort.rfind(':');
    _client = std::make_unique<httplib::SSLClient>(hostPort.substr(0, colon), std::stoi(hostPort.substr(colon + 1)));
    _client->set_ca_cert_path(certificateFile.c_str());
    _client->enable_server_certificate_verification(true);
    _client->set_connection_timeout(5);
    _client->set_read_timeout(10);
}

Reply TestClient::Call(const std::string& path, const Json& body, bool sealed)
{
    const auto text = body.dump();
    const auto payload = sealed ? CavrixCrypto::Encrypt(text, _connection.password) : text;
    // The payload is the name of the only member and its value stays empty: {"<payload>": ""}.
    return Raw(path, Json { { payload, "" } }.dump());
}

Reply TestClient::Raw(const std::string& path, const std::string& wireBody)
{
    httplib::Headers headers { { "platform", "ANDROID" }, { "appversion", appVersion }, { "modelno", "test" },
        { "modelos", "test os" }, { "deviceuniqid", "test-device" } };
    if (!cookie.empty())
        headers.emplace("Cookie", cookie);
    return Read(_client->Post(path.c_str(), headers, wireBody, "application/json"));
}

Reply TestClient::LoginGuest(const std::string& deviceId)
{
    auto reply = Call("/v1/account/createAccountOrLogin",
        { { "platform_type", "GUEST" }, { "platform_data", deviceId }, { "originalSystemCode", "English" },
            { "language", "en" } });
    return reply;
}

Reply TestClient::Read(const httplib::Result& result)
{
    Reply reply;
    // Without an answer the reply keeps its defaults, code 0 and hasError true, so a check for 200
    // fails cleanly.
    if (!result)
        return reply;
    reply.httpStatus = result->status;
    reply.setCookie = result->get_header_value("Set-Cookie");
    // Like the game's transport: the last session cookie handed out wins.
    if (!reply.setCookie.empty())
        cookie = reply.setCookie.substr(0, reply.setCookie.find(';'));
    auto text = result->body;
    // A plain envelope starts with a brace, so other text counts as sealed. If it cannot be opened
    // it becomes empty, fails to parse and leaves code 0.
    if (!text.empty() && text.front() != '{') {
        reply.sealed = true;
        text = CavrixCrypto::TryDecrypt(text, _connection.password).value_or("");
    }
    const auto envelope = Json::parse(text, nullptr, false);
    if (!envelope.is_object())
        return reply;
    reply.code = envelope.value("code", 0);
    reply.hasError = envelope.value("hasError", false);
    reply.utcTime = envelope.value("utcTime", std::int64_t(0));
    // The key may be null, and asking value() for a string would then throw.
    reply.localizeKey
        = envelope.value("localizeKey", Json()).is_string() ? envelope["localizeKey"].get<std::string>() : "";
    reply.data = envelope.value("data", Json::object());
    return reply;
}

std::size_t ProcessThreads()
{
    // A thread sanitizer starts a helper thread of its own along with a process's first thread: one is started before
    // the first count, so that counts taken before and after the process's first thread compare.
    static const bool helperStarted = [] {
        std::thread([] { }).join();
        return true;
    }();
    (void)helperStarted;
    // Linux lists one entry here per thread of the process.
    return std::size_t(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

void BackendTest::Start(bool development, const std::string& content)
{
    BackendSettings settings;
    settings.dataDir = folder.Path();
    settings.development = development;
    settings.workerThreads = 4;
    // Empty content leaves an earlier content.json in place, so it also survives Restart().
    if (!content.empty()) {
        Engine::AtomicFile::Write(folder.Path() / "content.json", content);
    }
    server = std::make_unique<BackendServer>(settings);
    server->Start();
}

void BackendTest::Restart(bool development)
{
    // The old server must let go of the folder first, as a second one on it is refused.
    server.reset();
    Start(development);
}

TestClient BackendTest::NewClient() const
{
    return TestClient(server->Connection(), folder.Path() / "backend-certificate.pem");
}

} // namespace Backend::Testing
