#pragma once

#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "engine/base/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/device/LoopbackServer.h"
#include "engine/device/TemporaryFolder.h"
#include "game/backend/Cavrix.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixCrypto.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/GuestLogin.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/api/CX.h"
#include "game/core/Crypto.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Database.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace BackendClientTesting {

/// The sealing password of the scripted servers.
constexpr std::string_view Password = "abcdefghijklmnop";

/// A loopback server that keeps every request and answers from a list, the last answer repeating.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<std::string> answers)
        : _answers(std::move(answers))
        , _server([this](Engine::Testing::LoopbackServer::Exchange& exchange) {
            std::string answer;
            {
                std::lock_guard lock(_lock);
                _requests.push_back(exchange.request);
                answer = _answers[std::min(_requests.size(), _answers.size()) - 1];
            }
            exchange.send(answer);
        })
    {
        Cavrix::Configure(_server.Url("/"), std::string(Password));
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(_lock);
        return _requests;
    }

private:
    std::mutex _lock;
    std::vector<std::string> _requests;
    std::vector<std::string> _answers;
    Engine::Testing::LoopbackServer _server;
};

inline std::string BodyOf(const std::string& request)
{
    return request.substr(request.find("\r\n\r\n") + 4);
}

/// The one member name of a wire body.
inline std::string PayloadOf(const std::string& request)
{
    const auto wire = Engine::JsonValue::Parse(BodyOf(request));
    EXPECT_EQ(wire.Size(), 1u);
    EXPECT_EQ(wire.Member(wire.MemberNames().at(0)).AsString("not empty"), "");
    return wire.MemberNames().at(0);
}

/// The backend's answer of a call that succeeded: `data`, a JSON text, in its envelope.
inline std::string DataAnswer(const std::string& data)
{
    return Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":)" + data + "}");
}

/// The request body as the backend reads it: the payload, opened when it was sealed.
inline std::string OpenedBody(const std::string& request)
{
    const auto payload = PayloadOf(request);
    return payload.starts_with("{") ? payload : CavrixCrypto::TryDecrypt(payload, Password).value_or("unopened");
}

/// Records what the transport's events said.
class TransportRecorder final : public Engine::Object {
public:
    TransportRecorder()
    {
        CavrixTransport::RequestStarted.Subscribe(this, &TransportRecorder::OnStarted);
        CavrixTransport::RequestEnded.Subscribe(this, &TransportRecorder::OnEnded);
        CavrixTransport::ResponseReceived.Subscribe(this, &TransportRecorder::OnResponse);
        CavrixTransport::ServerTimeReceived.Subscribe(this, &TransportRecorder::OnTime);
    }
    ~TransportRecorder() override
    {
        CavrixTransport::RequestStarted.UnsubscribeAll(this);
        CavrixTransport::RequestEnded.UnsubscribeAll(this);
        CavrixTransport::ResponseReceived.UnsubscribeAll(this);
        CavrixTransport::ServerTimeReceived.UnsubscribeAll(this);
    }

    std::vector<std::string> started, ended;
    std::vector<int> codes;
    std::vector<Engine::JsonValue> datas;
    std::vector<std::int64_t> times;

private:
    void OnStarted(const std::string& path) { started.push_back(path); }
    void OnEnded(const std::string& path) { ended.push_back(path); }
    void OnResponse(const int& code, const std::string&, const Engine::JsonValue& data)
    {
        codes.push_back(code);
        datas.push_back(data);
    }
    void OnTime(const std::int64_t& time) { times.push_back(time); }
};

/// Each test gets its own data folder (and so its own device id and preferences), runs on the virtual clock, and
/// leaves the client's settings and session as it found them. `StartBackend` runs the real local backend in this
/// process on a loopback port and points the client at it through its connection file.
class BackendClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        _dataFolder.emplace(_folder / "device");
        _sink = Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view tag, std::string_view text) {
            if (level == Engine::Log::Level::Error)
                errors.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    void TearDown() override
    {
        Engine::FrameLoop::Shutdown();
        Engine::Log::RemoveSink(_sink);
        // Whatever a test subscribed (the account state among it) listens no further.
        CavrixTransport::ResponseReceived.Clear();
        CavrixTransport::ClearSession();
        CavrixConfig::BaseUrl.clear();
        CavrixConfig::Password.clear();
        CavrixConfig::Certificate.reset();
        // The connections the client keeps open would hold the backend's workers, and so its stop, for seconds.
        Engine::HttpClient::Shared().CloseIdleConnections();
        backend.reset();
        _dataFolder.reset();
        Engine::Time::Reset();
    }

    void StartBackend(bool development = false)
    {
        Backend::BackendSettings settings;
        settings.dataDir = _folder / "backend";
        settings.development = development;
        settings.workerThreads = 4;
        backend = std::make_unique<Backend::BackendServer>(settings);
        backend->Start();
        Cavrix::LoadConnection(settings.dataDir / "connection.json");
    }

    /// The operator suspends the account of `gamerId` on the backend that `StartBackend` runs: its next call is
    /// answered so.
    void SuspendOnBackend(const std::string& gamerId)
    {
        Backend::Database database(_folder / "backend" / "backend.sqlite");
        database.Run([&] { database.Execute("UPDATE accounts SET is_banned = 1 WHERE gamer_id = ?", { gamerId }); });
    }

    /// Logs this test's device in as its guest, on the backend that `StartBackend` runs.
    CavrixResponse<CX::LoginResponse> LogInAsGuest()
    {
        return Run(CX::Account::CreateAccountOrLogin(GuestLogin(DeviceId())));
    }

    /// The device's sealing keys (fixed test values) and the client in play mode, as the game stands once its title
    /// has run: what the sign-in flows need to keep their tokens.
    static void EnterPlayModeWithTestKeys()
    {
        Morvane::Template::Crypto::Configure(
            { "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "0102030405060708" });
        Morvane::Template::ServerMy::EnterPlayMode();
    }

    /// Runs frames as the game would until `done`, or ten seconds of real time.
    static void RunUntil(const std::function<bool()>& done, double frameSeconds = 1.0 / 60)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Engine::Time::AdvanceVirtual(frameSeconds);
            Engine::FrameLoop::Step();
        }
    }
    template <typename T> static T Run(const Engine::Task<T>& task)
    {
        RunUntil([&] { return task.IsDone(); });
        if (!task.IsDone())
            throw std::runtime_error("the task did not finish in time");
        return task.Result();
    }

    Engine::Preferences& Preferences() { return _dataFolder->Preferences(); }
    const std::string& DeviceId() const { return _dataFolder->DeviceId(); }

    std::unique_ptr<Backend::BackendServer> backend;
    std::vector<std::string> errors;

private:
    Engine::Testing::TemporaryFolder _folder;
    std::optional<Engine::DataFolder> _dataFolder;
    int _sink = 0;
};

} // namespace BackendClientTesting
