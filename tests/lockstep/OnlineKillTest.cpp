/*
 * Plays a match between a host in this process and a second process, kills the second one and lets
 * its player return. The child is this same test binary, started with a filter that selects only
 * the disabled test, and it learns the relay's port from an environment variable. Once the host
 * has seen the child's command, the child is killed and the relay must mark its player inactive. A
 * new device then rejoins under the same user id, and both sides must agree on the checksums.
 */
#include "OnlineFixture.h"

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to `posix_spawn` so that the child
// inherits the port variable.
extern char** environ;

namespace OnlineTest {

namespace {
constexpr const char* PortVariable = "MORVANE_ONLINE_CHILD_PORT";
}

/// The other process of the kill test: joins the match, plays one command and keeps going until it is killed
/// (or 30 s pass). Run only by that test.
TEST(OnlineChild, DISABLED_PlaysUntilKilled)
{
    // Without the variable there is no relay to join, so running the disabled tests by hand skips
    // this one.
    const char* port = std::getenv(PortVariable);
    if (!port)
        GTEST_SKIP();
    Relay::ClientSettings settings;
    settings.Port = uint16_t(std::atoi(port));
    settings.Password = OnlineFixture::Password;
    settings.AppVersion = "test";
    settings.UserId = "child";
    auto client = Engine::New<Relay::RelayClient>(settings);
    auto connect = client->ConnectAsync();
    // Services the bare client until a runner exists, then the runner, which is told that 4 ms
    // passed in each round. The 30 s limit applies to each call, not to the whole test.
    const auto until = [&](const std::function<bool()>& done, OnlineRunner* runner) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runner ? runner->Service(0.004) : client->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return done();
    };
    ASSERT_TRUE(until([&] { return connect.IsDone(); }, nullptr));
    Relay::RoomOptions options;
    options.MaxPlayers = 4;
    options.Plugin = "lockstep";
    auto join = client->JoinOrCreateRoomAsync(OnlineFixture::RoomName, options);
    ASSERT_TRUE(until([&] { return join.IsDone(); }, nullptr));
    auto game = std::make_shared<TestGame::Game>();
    game->ExtraSystems.push_back([] { return std::make_unique<TickSystem>(); });
    OnlineRunner runner(game, std::make_shared<Codec>(), client);
    auto config = std::make_shared<TestGame::Config>();
    config->Seed = 99;
    auto start = runner.StartAsync(config, false, 20);
    ASSERT_TRUE(until([&] { return start.IsDone(); }, &runner));
    ASSERT_TRUE(runner.AddPlayer(0, std::make_shared<TestGame::Player>()));
    ASSERT_TRUE(until([&] { return runner.PlayerOf(0).has_value(); }, &runner));
    TestGame::SpawnCommand command;
    command.Count = 1;
    command.Value = 77;
    runner.Send(0, command);
    // The condition is never true, so this just keeps the match going until the kill or the time
    // limit.
    until([] { return false; }, &runner);
}

TEST_F(OnlineFixture, AKilledProcessRejoinsUnderItsOldNumberFromAPeersSnapshot)
{
    Device& host = Join("host");
    Start(host, 1);

    const std::string port = std::to_string(_server->Port());
    // Must be set before the spawn, which passes the environment on. The child has its own copy,
    // so it can be unset right afterwards.
    setenv(PortVariable, port.c_str(), 1);
    char self[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=OnlineChild.DISABLED_PlaysUntilKilled";
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* argv[] = { self, filter, disabled, nullptr };
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ), 0);
    unsetenv(PortVariable);

    const bool played = RunUntil([&] { return host.Spawned == std::vector<int32_t> { 77 }; }, 20);
    // Killed and reaped before `played` is asserted, because a failed assertion returns at once
    // and would leave the child running. SIGKILL cannot be caught, so the child gets no chance to
    // say goodbye.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(played) << "the other process did not play";
    // Confirms that the signal ended the child and that it had not already exited by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    const int32_t childActor = host.Runner->ActorOfPlayer(1);
    ASSERT_GT(childActor, 0);
    // The fixture's relay gives up on silent connections within two seconds, so ten leave ample
    // room.
    ASSERT_TRUE(RunUntil([&] { return host.Client->FindPlayer(childActor)->IsInactive; }, 10))
        << "the relay noticed the dead connection";

    Device& back = Join("child", std::nullopt, {}, true);
    // Seed 5 differs from the host's 1 on purpose: the running match's configuration must win, as
    // checked below.
    Start(back, 5, true);
    EXPECT_EQ(back.Player, 1);
    // Neither the start nor the spawn of 77 may be raised again for a device that enters from a
    // snapshot.
    EXPECT_EQ(back.StartedEvents, 0);
    EXPECT_TRUE(back.Spawned.empty());
    EXPECT_EQ(dynamic_cast<const TestGame::Config*>(back.Runner->Config())->Seed, 1);
    ASSERT_EQ(Spawn(back, 78), SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return host.Spawned.size() == 2; }, 5));
    // Plays on for 1.5 s to collect ticks that both devices verified, of which at least 30 must
    // match.
    RunUntil([] { return false; }, 1.5);
    ExpectSameChecksums(host, back, 30);
    EXPECT_TRUE(host.Mismatches.empty());
}

} // namespace OnlineTest
