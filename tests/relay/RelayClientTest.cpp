// The client's network thread sleeps until it has work: these tests count how often it wakes, from the kernel's count
// of the times the thread gave up its core, and time what it sends and receives over loopback.

#include "engine/base/NoThreadStarts.h"
#include "engine/device/NetworkStatus.h"
#include "server/relay/RelayFixture.h"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace RelayTest;
using Clock = std::chrono::steady_clock;

uint64_t NetworkThreadWakes()
{
    return ThreadWakes("relay-client");
}

/// A UDP socket on loopback that receives and never answers, as a relay that has gone quiet.
class SilentPeer {
public:
    SilentPeer()
    {
        _socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), length), 0);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        const timeval poll { 0, 10'000 };
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &poll, sizeof poll);
    }
    ~SilentPeer() { close(_socket); }

    uint16_t Port() const { return _port; }

    /// The datagrams that arrive within the time.
    int CountDatagrams(double seconds)
    {
        int count = 0;
        char buffer[2048];
        for (const auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;)
            if (recv(_socket, buffer, sizeof buffer, 0) > 0)
                ++count;
        return count;
    }

private:
    int _socket = -1;
    uint16_t _port = 0;
};

TEST_F(RelayFixture, AnUnansweredConnectIsResentByTheTimersAlone)
{
    // Nothing arrives and nobody wakes the loop: the transport's resend timer alone (half a second, then doubling)
    // sends the connect again, and the loop sleeps in between.
    SilentPeer silent;
    ClientSettings settings = SettingsFor("unanswered");
    settings.Port = silent.Port();
    settings.ConnectTimeoutSeconds = 30;
    RelayClient& client = NewClient(settings);
    const auto connect = client.ConnectAsync();
    const uint64_t before = NetworkThreadWakes();
    EXPECT_EQ(silent.CountDatagrams(2.5), 3) << "the connect, and its resends after 0.5 s and 1 s more";
    EXPECT_LE(NetworkThreadWakes() - before, 10u);
    EXPECT_FALSE(connect.IsDone());
}

TEST_F(RelayFixture, AClientAwaitsAnAnswerFromItsConnectAndEachOperationUntilAnsweredOrGone)
{
    // What a caller with a clock of its own (a scripted drive) keeps to the machine's time for: the waits that time
    // out.
    RelayClient& a = Connect("a");
    EXPECT_FALSE(a.AwaitsAnswer());
    EXPECT_FALSE(RelayClient::AnyAwaitsAnswer());
    const auto created = a.CreateRoomAsync("room", Options(2));
    EXPECT_TRUE(a.AwaitsAnswer());
    EXPECT_TRUE(RelayClient::AnyAwaitsAnswer());
    ASSERT_TRUE(Await(created).Ok());
    EXPECT_FALSE(a.AwaitsAnswer()) << "in a room with nothing asked, the client waits for nobody";

    SilentPeer silent;
    ClientSettings settings = SettingsFor("unanswered");
    settings.Port = silent.Port();
    {
        const Engine::Owned<RelayClient> unanswered = Engine::New<RelayClient>(settings);
        const auto connect = unanswered->ConnectAsync();
        EXPECT_TRUE(unanswered->AwaitsAnswer());
        EXPECT_TRUE(RelayClient::AnyAwaitsAnswer());
    }
    EXPECT_FALSE(RelayClient::AnyAwaitsAnswer()) << "a client that is gone awaits nothing";
}

TEST_F(RelayFixture, AnIdleLinkWakesTheLoopOnlyForItsTimersAndNoLinkNotAtAll)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(2)));
    uint64_t before = NetworkThreadWakes();
    RunFor(1);
    // Each link pings twice a second, hears the relay's pings and the answers to its own, and throttles once.
    EXPECT_LE(NetworkThreadWakes() - before, 40u);
    EXPECT_TRUE(a.IsConnected() && b.IsConnected());

    Await(a.DisconnectAsync());
    Await(b.DisconnectAsync());
    before = NetworkThreadWakes();
    RunFor(0.5);
    EXPECT_LE(NetworkThreadWakes() - before, 1u);
}

TEST_F(RelayFixture, ASendAndAnArrivalWakeTheSleepingLoopAtOnce)
{
    // After a quiet spell the loop sleeps until its next ping; an event must not wait for it, neither to leave the
    // sender nor to be taken in at the receiver.
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(2)));
    auto seenByB = Record(b);
    std::vector<double> delays;
    for (int32_t i = 0; i < 8; ++i) {
        RunFor(0.07);
        const auto sent = Clock::now();
        ASSERT_TRUE(a.RaiseEvent(1, i));
        const auto arrived = [&] { return seenByB->Events.size() == size_t(i) + 1; };
        while (!arrived() && Clock::now() - sent < std::chrono::seconds(2))
            b.Service();
        ASSERT_TRUE(arrived());
        delays.push_back(std::chrono::duration<double>(Clock::now() - sent).count());
        EXPECT_EQ(seenByB->Events.back().Value, PropertyValue(i)) << "in the order sent";
    }
    // A loop that waited for its timers would take a quarter of a second on average.
    std::sort(delays.begin(), delays.end());
    EXPECT_LT(delays[delays.size() / 2], 0.02);
    EXPECT_LT(delays.back(), 0.15);
}

TEST_F(RelayFixture, AMessageTheLinkCountsAsComeInIsThereForTheNextService)
{
    // A relay in the same process that settles with its clients each frame goes on once their links count all it has
    // sent: whatever a link counts must then be delivered by the next service, however its network thread runs
    // meanwhile. Watched as closely as the caller can, over events that arrive one by one.
    RelayClient& a = Connect("a");
    const auto others = RelayClient::LinkTallies();
    RelayClient& b = Connect("b");
    const auto arrivedAtB = [&] {
        for (const LinkTally& link : RelayClient::LinkTallies())
            if (std::none_of(others.begin(), others.end(), [&](const LinkTally& o) { return o.Port == link.Port; }))
                return link.Arrived;
        ADD_FAILURE() << "b's link is not counted";
        return uint64_t(0);
    };
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(2)));
    auto seenByB = Record(b);
    RunFor(0.1);
    const uint64_t before = arrivedAtB();
    constexpr int32_t Count = 400;
    int32_t raised = 0;
    auto next = Clock::now();
    for (const auto end = Clock::now() + std::chrono::seconds(5);
        seenByB->Events.size() < Count && Clock::now() < end;) {
        if (raised < Count && Clock::now() >= next) {
            ASSERT_TRUE(a.RaiseEvent(1, raised++));
            next += std::chrono::microseconds(500);
        }
        const uint64_t counted = arrivedAtB() - before;
        b.Service();
        ASSERT_GE(seenByB->Events.size(), counted) << "counted as come in, but not delivered";
    }
    EXPECT_EQ(seenByB->Events.size(), size_t(Count));
}

/// Records the events it is told of, and throws on the first one of code 1, as a handler with a fault would.
class ThrowingTarget final : public Engine::Object, public RelayCallbacks {
public:
    void OnEvent(const RelayEvent& event) override
    {
        Codes.push_back(event.Code);
        if (event.Code == 1 && !_thrown) {
            _thrown = true;
            throw std::runtime_error("a handler failed");
        }
    }
    std::vector<uint8_t> Codes;

private:
    bool _thrown = false;
};

TEST_F(RelayFixture, ACallbackThatThrowsReachesTheServicerAndWhatCameAfterItIsDeliveredByTheNextService)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(2)));
    auto target = Engine::New<ThrowingTarget>();
    b.AddCallbackTarget(Engine::Ref<RelayCallbacks>(target.Get(), target.Get()));
    RunFor(0.1);
    const auto arrived = [&] {
        uint64_t total = 0;
        for (const LinkTally& link : RelayClient::LinkTallies())
            total += link.Arrived;
        return total;
    };
    const uint64_t before = arrived();
    for (const uint8_t code : { 1, 2, 3 })
        ASSERT_TRUE(a.RaiseEvent(code, int32_t(code)));
    // All three wait in b's link before b is serviced once.
    for (const auto end = Clock::now() + std::chrono::seconds(5); arrived() < before + 3 && Clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(arrived(), before + 3);
    EXPECT_THROW(b.Service(), std::runtime_error);
    b.Service();
    EXPECT_EQ(target->Codes, (std::vector<uint8_t> { 1, 2, 3 }));
}

/// A handler that fails on every event and on the disconnect.
class FailingTarget final : public Engine::Object, public RelayCallbacks {
public:
    void OnEvent(const RelayEvent&) override { throw std::runtime_error("the event broke"); }
    void OnDisconnected(DisconnectCause) override { throw std::runtime_error("the disconnect broke"); }
};

TEST_F(RelayFixture, ACallbackThatThrowsKeepsTheNewsNeitherFromTheOtherTargetsNorFromTheDisconnectsWaiters)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(2)));
    auto failing = Engine::New<FailingTarget>();
    b.AddCallbackTarget(Engine::Ref<RelayCallbacks>(failing.Get(), failing.Get()));
    auto seen = Record(b);
    const auto serviceB = [&] {
        try {
            b.Service();
        } catch (const std::runtime_error&) {
        }
    };
    ASSERT_TRUE(a.RaiseEvent(1, 1));
    for (const auto end = Clock::now() + std::chrono::seconds(5); seen->Events.empty() && Clock::now() < end;)
        serviceB();
    EXPECT_EQ(seen->Events.size(), 1u) << "the failing target took the event from the one after it";

    const auto disconnect = b.DisconnectAsync();
    for (const auto end = Clock::now() + std::chrono::seconds(5); !disconnect.IsDone() && Clock::now() < end;)
        serviceB();
    EXPECT_TRUE(disconnect.IsDone()) << "a failing disconnect callback left its waiter waiting for good";
    EXPECT_EQ(seen->Causes.size(), 1u);
    b.RemoveCallbackTarget(Engine::Ref<RelayCallbacks>(failing.Get(), failing.Get()));
}

TEST_F(RelayFixture, AnOperationCancelledBeforeItsAnswerIsDeliveredEndsCancelled)
{
    // The answer is in by the time the caller cancels; it still holds, but the operation ends as the caller asked.
    RelayClient& a = Connect("a");
    const auto arrived = [] {
        uint64_t total = 0;
        for (const LinkTally& link : RelayClient::LinkTallies())
            total += link.Arrived;
        return total;
    };
    const uint64_t before = arrived();
    Engine::CancellationSource source;
    auto task = a.CreateRoomAsync("room", Options(4), source.Token());
    // The room is made and its answer waits in the client's link, which nobody has serviced since.
    for (const auto end = Clock::now() + std::chrono::seconds(5);
        (_server->RoomCount() == 0 || arrived() == before) && Clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(arrived(), before);
    source.Cancel();
    a.Service();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(a.InRoom());
}

TEST_F(RelayFixture, ADeviceThatLosesItsNetworkLosesItsLinkAsATimedOutOneAndConnectsAgainOnceBack)
{
    // A phone in flight mode hears nothing more from the relay: its link ends as a timed-out one, whatever it had
    // open, and no new one connects until the network is back.
    RelayClient& a = Connect("a");
    ASSERT_TRUE(Await(a.CreateRoomAsync("room", Options(2))).Ok());
    auto seen = Record(a);
    struct Online {
        ~Online() { Engine::NetworkStatus::Simulate(std::nullopt); }
    } online;
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    EXPECT_TRUE(RunUntil([&] { return !seen->Causes.empty(); }, 2)) << "the link outlived the network";
    EXPECT_EQ(seen->Causes, std::vector { DisconnectCause::ClientTimeout });
    EXPECT_FALSE(a.IsConnected());
    EXPECT_FALSE(a.InRoom());
    EXPECT_FALSE(Await(a.ConnectAsync()).Ok());

    Engine::NetworkStatus::Simulate(std::nullopt);
    EXPECT_TRUE(Await(a.ConnectAsync()).Ok());
    RunFor(0.2);
    EXPECT_TRUE(a.IsConnected());
}

TEST_F(RelayFixture, AConnectWhoseNetworkThreadCannotStartFailsAndTheNextOneConnects)
{
    // The client's network thread starts with its first link: where it cannot, the connect says so at once and leaves
    // the client free to try again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RelayClient& client = NewClient(SettingsFor("a"));
            OperationResult refused;
            {
                Engine::Testing::NoThreadStarts none;
                refused = Await(client.ConnectAsync());
            }
            const bool said = !refused.Ok() && refused.Message == "the relay client's network cannot start";
            std::exit(said && Await(client.ConnectAsync()).Ok() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "network thread cannot start");
}

TEST_F(RelayFixture, TheLoopEndsWithTheProcessThoughItSleepsWithoutATimer)
{
    // With no link left the loop has no timer to wake it: only the stop does, at the process's end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(5); // a loop that slept through its stop would hold the exit
            Await(Connect("a").DisconnectAsync());
            RunFor(0.2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
