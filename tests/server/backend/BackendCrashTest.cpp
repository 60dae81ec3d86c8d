#include "BackendFixture.h"
#include "engine/device/AtomicFile.h"

#include <atomic>
#include <csignal>
#include <enet/enet.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Backend::Testing {
namespace {

std::filesystem::path ServerProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvane-server";
}

/// The real program in a child process, so that it can be killed without warning.
class ServerProcess final {
public:
    /// With `preload`, the program runs with that library preloaded and its log goes to `log`.
    explicit ServerProcess(
        const std::filesystem::path& dataDir, const std::string& preload = {}, const std::filesystem::path& log = {})
    {
        std::filesystem::remove(dataDir / "connection.json");
        _pid = fork();
        if (_pid == 0) {
            const auto program = ServerProgram().string();
            const auto dir = dataDir.string();
            if (!preload.empty()) {
                setenv("LD_PRELOAD", preload.c_str(), 1);
                if (const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); file >= 0)
                    dup2(file, STDERR_FILENO);
            }
            execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // A start takes some seconds on a loaded machine (the first makes the server's certificate): wait for the
        // file as long as the program runs, up to a minute.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!std::filesystem::exists(dataDir / "connection.json") && std::chrono::steady_clock::now() < end) {
            if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const auto file = Json::parse(Engine::AtomicFile::ReadText(dataDir / "connection.json").value_or("{}"));
        connection = { file.value("url", ""), file.value("password", ""), file.value("certificate", ""), "" };
        relay = file.value("relay", "");
    }
    ~ServerProcess() { Kill(); }

    /// The program's exit status once it has ended by itself within the time; nothing while it still runs.
    std::optional<int> WaitForExit(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            int status = 0;
            if (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= end)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void Kill()
    {
        if (_pid <= 0)
            return;
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = 0;
    }

    ConnectionInfo connection;
    std::string relay;

private:
    pid_t _pid = 0;
};

TEST(BackendCrashTest, KillingTheServerDuringSavesLosesNoAnsweredSaveAndLeavesNoneHalfWritten)
{
    if (!std::filesystem::exists(ServerProgram()))
        GTEST_SKIP() << "morvane-server is not built";
    std::signal(SIGPIPE, SIG_IGN); // the clients write to a server that was just killed
    TemporaryFolder folder;
    constexpr int Players = 6;
    constexpr int Rounds = 3;
    std::array<std::int64_t, Players> answered {};
    std::mt19937 random(7);

    for (int round = 0; round < Rounds; ++round) {
        ServerProcess process(folder.Path());
        ASSERT_FALSE(process.connection.url.empty());
        std::atomic<bool> stop = false;
        std::atomic<int> saving = 0; // players whose first save of this round was answered
        std::vector<std::thread> players;
        for (int p = 0; p < Players; ++p) {
            players.emplace_back([&, p] {
                TestClient client(process.connection, folder.Path() / "backend-certificate.pem");
                if (client.LoginGuest("player-" + std::to_string(p)).code != 200)
                    return;
                const std::string padding(4000, 'x');
                const auto first = answered[p] + 1;
                for (auto counter = first; !stop; ++counter) {
                    const auto document = Json { { "counter", counter }, { "padding", padding } }.dump();
                    const auto reply = client.Call("/v1/gameData/saveAll",
                        { { "allData",
                            Json::array(
                                { { { "UserInfoModel", document } }, { { "UserTutorialModel", document } } }) } },
                        false);
                    if (reply.code != 200)
                        return;
                    if (counter == first)
                        ++saving;
                    answered[p] = counter;
                }
            });
        }
        // The kill comes while every player is saving: a fixed delay would be over before a slow build's (a
        // sanitizer's) first handshakes are.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (saving < Players && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 500));
        process.Kill();
        stop = true;
        for (auto& player : players)
            player.join();
    }

    ServerProcess process(folder.Path());
    for (int p = 0; p < Players; ++p) {
        TestClient client(process.connection, folder.Path() / "backend-certificate.pem");
        ASSERT_EQ(client.LoginGuest("player-" + std::to_string(p)).code, 200);
        const auto documents = client.Call("/v1/gameData/loadAll", Json::object(), false).data;
        ASSERT_EQ(documents.size(), 2u) << "player " << p;
        EXPECT_GT(answered[p], 0) << "player " << p;
        // Both documents of a save land together, and never behind an answered save.
        EXPECT_EQ(documents[0]["data"]["counter"], documents[1]["data"]["counter"]);
        EXPECT_GE(documents[0]["data"]["counter"].get<std::int64_t>(), answered[p]) << "player " << p;
        EXPECT_EQ(documents[0]["data"]["padding"].get<std::string>().size(), 4000u);
    }
}

TEST(BackendCrashTest, TheServerEndsWithAnErrorWhenItsRelayNoLongerServes)
{
    // Half a server would leave every game waiting on the relay: its backend goes down with it, and says why.
    if (!std::filesystem::exists(ServerProgram()))
        GTEST_SKIP() << "morvane-server is not built";
    TemporaryFolder folder;
    const auto log = folder.Path() / "server.log";
    ServerProcess process(folder.Path(), RELAY_RANDOM_FAILS, log);
    const auto colon = process.relay.rfind(':');
    ASSERT_NE(colon, std::string::npos) << "no relay in the connection file";
    EXPECT_FALSE(process.WaitForExit(0.3)) << "the server ended before anyone came";

    // A client's first datagram: the relay cannot draw the nonce that greets it.
    ASSERT_EQ(enet_initialize(), 0);
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ASSERT_NE(client, nullptr);
    ENetAddress address {};
    enet_address_set_host(&address, process.relay.substr(0, colon).c_str());
    address.port = static_cast<uint16_t>(std::stoi(process.relay.substr(colon + 1)));
    ASSERT_NE(enet_host_connect(client, &address, 1, 0), nullptr);
    std::optional<int> status;
    for (int i = 0; i < 100 && !status; ++i) {
        ENetEvent event;
        enet_host_service(client, &event, 50);
        status = process.WaitForExit(0);
    }
    enet_host_destroy(client);
    enet_deinitialize();
    EXPECT_EQ(status, 1);
    const std::string said = Engine::AtomicFile::ReadText(log).value_or("");
    EXPECT_NE(said.find("the relay stopped: the secure random source failed"), std::string::npos) << said;
    EXPECT_NE(said.find("The server stops: its relay no longer serves"), std::string::npos) << said;
}

} // namespace
} // namespace Backend::Testing
