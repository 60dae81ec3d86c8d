#include "BackendFixture.h"
#include "engine/device/AtomicFile.h"

#include <atomic>
#include <csignal>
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
    explicit ServerProcess(const std::filesystem::path& dataDir)
    {
        std::filesystem::remove(dataDir / "connection.json");
        _pid = fork();
        if (_pid == 0) {
            const auto program = ServerProgram().string();
            const auto dir = dataDir.string();
            execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 500 && !std::filesystem::exists(dataDir / "connection.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto file = Json::parse(Engine::AtomicFile::ReadText(dataDir / "connection.json").value_or("{}"));
        connection = { file.value("url", ""), file.value("password", ""), file.value("certificate", ""), "" };
    }
    ~ServerProcess() { Kill(); }

    void Kill()
    {
        if (_pid <= 0)
            return;
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = 0;
    }

    ConnectionInfo connection;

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

} // namespace
} // namespace Backend::Testing
