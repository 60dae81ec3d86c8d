// Two devices meet at the edge of the random co-op time-out: this process holds the relay and one device's lobby
// matching; the other device is a second process of this program with a data folder, and so a persistent relay id,
// of its own. The other device moves only when told (a frame, a start, a cancel), so that each order of messages
// the relay can produce around the time-out is played on purpose rather than waited for.

#include "MatchingFixture.h"
#include "engine/scene/Template.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/matchmaking/BotMatchingService.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Morvane::Template::Testing {
namespace {

constexpr const char* PortVariable = "MORVANE_MATCHING_RACE_PORT";
constexpr int CommandFd = 3;
constexpr int ReportFd = 4;

/// A lobby's matching as its main page wires it: the relay matching diverts to the bot service beside it, and the
/// waiting time for a human partner is DELAY seconds.
constexpr const char* LobbyTemplate = R"(<Node id="lobby" with="PhotonMatchingService BotMatchingService"
    botMatchingServiceForFallback="#lobby" fakeMatchDelay="0.5" normalProfile='{"_profileName": "Normal"}'
    profileCollection='{"_profiles": [{"_nickname": "Mossbell", "_playerLevel": 1}]}'
    botCommonConfig='{"_minMatchDelay": DELAY, "_maxMatchDelay": DELAY, "_lobbyShortcutResidentMax": -1}'/>)";

/// What a device's lobby page does with its matching: on the time-out it closes its room if it is the master,
/// cancels and starts the bot match; it would charge the entry on each success, a human's or a bot's. Its log adds
/// the bot's outcome and each change of the match phase to the matching's own events.
class Lobby final : public Engine::Object {
public:
    void Watch(PhotonMatchingService& matching, BotMatchingService& bots, MatchingRecorder& recorder)
    {
        _matching = Engine::Ref<PhotonMatchingService>(&matching);
        _bots = Engine::Ref<BotMatchingService>(&bots);
        _log = &recorder.Log;
        matching.OnMatchingTimeout().Subscribe(this, &Lobby::Timeout);
        bots.OnBotMatchingSuccess.Subscribe(this, &Lobby::BotFound);
        bots.OnBotMatchingFailed.Subscribe(this, &Lobby::BotFailed);
    }
    /// Once a frame: notes a change of the match phase.
    void Look()
    {
        const EMatchPhase phase = MatchPhaseTracker::Current();
        if (phase == _phase)
            return;
        _phase = phase;
        _log->push_back(phase == EMatchPhase::SceneLoading ? "loading"
                : phase == EMatchPhase::Lobby              ? "lobby"
                                                           : "none");
    }
    void Timeout()
    {
        if (BeforeAnswer)
            BeforeAnswer();
        if (const auto client = _matching->Client(); client && client->InRoom() && client->IsMasterClient())
            client->SetRoomStateAsync(false, false).Forget();
        _matching->CancelMatching();
        _bots->TriggerBotFallback(BotDifficulty::Normal, false);
    }
    void BotFound(const BotProfile&, const BotBehaviorProfile&) { _log->push_back("bot"); }
    void BotFailed(const std::string& reason) { _log->push_back("bot failed " + reason); }

    /// Runs as the time-out is raised, before the page answers it: what reaches the relay meanwhile reaches it before
    /// the room is closed, as over a link slower than one frame.
    std::function<void()> BeforeAnswer;

private:
    Engine::Ref<PhotonMatchingService> _matching;
    Engine::Ref<BotMatchingService> _bots;
    std::vector<std::string>* _log = nullptr;
    EMatchPhase _phase = EMatchPhase::None;
};

/// Entries the lobby charges the entry for.
int Payments(const std::vector<std::string>& log)
{
    return static_cast<int>(std::ranges::count(log, "success") + std::ranges::count(log, "bot"));
}

/// The index of the first entry, or -1.
int IndexOf(const std::vector<std::string>& log, const std::string& entry)
{
    const auto found = std::ranges::find(log, entry);
    return found == log.end() ? -1 : static_cast<int>(found - log.begin());
}

class LobbyDevice : public MatchingFixture {
protected:
    void AddLobby(const std::string& delaySeconds)
    {
        std::string text = LobbyTemplate;
        for (size_t at; (at = text.find("DELAY")) != std::string::npos;)
            text.replace(at, 5, delaySeconds);
        Engine::TemplateError error;
        ASSERT_TRUE(Engine::TemplateLibrary::Add("test/RaceLobby", "test/RaceLobby.xml", text, &error)) << error.Text();
        const auto instance = Engine::TemplateLibrary::Instantiate(
            "test/RaceLobby", Engine::SceneManager::ActiveScene().CreateRoot("lobby").Get());
        ASSERT_TRUE(instance.errors.empty()) << instance.errors.front().Text();
        service = instance.root->GetComponent<PhotonMatchingService>();
        bots = instance.root->GetComponent<BotMatchingService>();
        ASSERT_TRUE(service && bots);
        recorder->Watch(*service);
        lobby->Watch(*service, *bots, *recorder);
    }
    void TearDown() override
    {
        lobby = {};
        BotMatchSession::Clear();
        MatchingFixture::TearDown();
        Engine::TemplateLibrary::Clear();
    }
    void Frame(double seconds = 1.0 / 60)
    {
        Tick(seconds);
        lobby->Look();
    }

    Engine::Ref<BotMatchingService> bots;
    Engine::Owned<Lobby> lobby = Engine::New<Lobby>();
};

/// The other device: this program again, run as `MatchingRaceDevice`, told what to do through a pipe; it answers each
/// command with what its lobby heard meanwhile.
class OtherDevice {
public:
    explicit OtherDevice(uint16_t relayPort)
    {
        int commands[2], reports[2];
        if (::pipe(commands) != 0 || ::pipe(reports) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], CommandFd);
        posix_spawn_file_actions_adddup2(&actions, reports[1], ReportFd);
        posix_spawn_file_actions_addclose(&actions, commands[1]);
        posix_spawn_file_actions_addclose(&actions, reports[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string port = std::to_string(relayPort);
        setenv(PortVariable, port.c_str(), 1);
        char self[] = "/proc/self/exe";
        char filter[] = "--gtest_filter=MatchingRaceDevice.DISABLED_FollowsItsCommands";
        char disabled[] = "--gtest_also_run_disabled_tests";
        char* argv[] = { self, filter, disabled, nullptr };
        const int spawned = posix_spawn(&_pid, self, &actions, nullptr, argv, environ);
        unsetenv(PortVariable);
        posix_spawn_file_actions_destroy(&actions);
        ::close(commands[0]);
        ::close(reports[1]);
        _commands = commands[1];
        _reports = reports[0];
        if (spawned != 0)
            throw std::runtime_error("the other device did not start");
    }
    OtherDevice(const OtherDevice&) = delete;
    OtherDevice& operator=(const OtherDevice&) = delete;
    ~OtherDevice()
    {
        if (_pid > 0) {
            Send('q');
            ::close(_commands);
            int status = 0;
            for (int i = 0; i < 200 && ::waitpid(_pid, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (::waitpid(_pid, &status, WNOHANG) == 0) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, &status, 0);
            }
        }
        ::close(_reports);
    }

    /// 's' starts random matching, 'c' cancels it, 't' runs one frame, 'q' ends the device. False when it did not
    /// answer within 20 s.
    bool Send(char command)
    {
        const char line[2] = { command, '\n' };
        if (::write(_commands, line, 2) != 2)
            return false;
        for (std::string entry;;) {
            pollfd wait { _reports, POLLIN, 0 };
            if (::poll(&wait, 1, 20'000) <= 0)
                return false;
            char c = 0;
            if (::read(_reports, &c, 1) != 1)
                return false;
            if (c != '\n') {
                entry += c;
                continue;
            }
            if (entry == ".")
                return true;
            Log.push_back(entry);
            entry.clear();
        }
    }
    bool Has(const std::string& entry) const { return std::ranges::find(Log, entry) != Log.end(); }

    std::vector<std::string> Log;

private:
    pid_t _pid = 0;
    int _commands = -1;
    int _reports = -1;
};

/// The other device's links to the relay (its matching's and its room scout's), through a port of their own: what the
/// other device sends goes on at once, what the relay sends it only once this device has looked at its own link a few
/// times since. The relay tells both devices of a join in one send, so that this device hears of it before the other
/// device can, however soon the relay answers within one of the other's frames.
class SlowLink {
public:
    static constexpr int Looks = 3;

    explicit SlowLink(uint16_t relayPort)
        : _relayPort(relayPort)
        , _device(Open())
    {
    }
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;
    ~SlowLink()
    {
        ::close(_device);
        for (const Client& client : _clients)
            ::close(client.relay);
    }
    uint16_t Port() const
    {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        ::getsockname(_device, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    /// After each look of this device: passes on what came meanwhile, the relay's datagrams once they have waited
    /// `Looks` looks.
    void Pass()
    {
        char datagram[65536];
        for (;;) {
            sockaddr_in from {};
            socklen_t length = sizeof from;
            const ssize_t size
                = ::recvfrom(_device, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (size < 0)
                break;
            ::send(ClientAt(from).relay, datagram, size_t(size), 0);
        }
        for (Client& client : _clients) {
            for (Held& held : client.held)
                ++held.looks;
            for (ssize_t size; (size = ::recv(client.relay, datagram, sizeof datagram, 0)) >= 0;)
                client.held.push_back({ std::string(datagram, size_t(size)), 0 });
            for (; !client.held.empty() && client.held.front().looks >= Looks; client.held.pop_front())
                ::sendto(_device, client.held.front().bytes.data(), client.held.front().bytes.size(), 0,
                    reinterpret_cast<const sockaddr*>(&client.address), sizeof client.address);
        }
    }

private:
    struct Held {
        std::string bytes;
        int looks;
    };
    /// One of the other device's connections, and the port it reaches the relay from.
    struct Client {
        sockaddr_in address;
        int relay;
        std::deque<Held> held;
    };
    static sockaddr_in Loopback(uint16_t port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int Open()
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address = Loopback(0);
        if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("the link cannot open a port");
        return socket;
    }
    Client& ClientAt(const sockaddr_in& from)
    {
        for (Client& client : _clients)
            if (client.address.sin_port == from.sin_port)
                return client;
        const int relay = Open();
        const sockaddr_in to = Loopback(_relayPort);
        if (::connect(relay, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
            throw std::runtime_error("the link cannot reach the relay");
        return _clients.emplace_back(Client { from, relay, {} });
    }

    uint16_t _relayPort;
    int _device;
    std::deque<Client> _clients;
};

/// The other device's side: its own relay id, the lobby's matching with a long wait for a partner, and a loop that
/// does what the test says.
class MatchingRaceDevice : public LobbyDevice {
protected:
    void SetUp() override
    {
        const char* port = std::getenv(PortVariable);
        if (!port)
            GTEST_SKIP() << "run by MatchingTimeoutRaceTest";
        externalRelayPort = static_cast<uint16_t>(std::atoi(port));
        LobbyDevice::SetUp();
    }
};

TEST_F(MatchingRaceDevice, DISABLED_FollowsItsCommands)
{
    AddLobby("60");
    FILE* commands = fdopen(CommandFd, "r");
    ASSERT_NE(commands, nullptr);
    size_t reported = 0;
    char line[16];
    bool running = true;
    while (running && std::fgets(line, sizeof line, commands)) {
        switch (line[0]) {
        case 's':
            service->StartRandomMatching();
            break;
        case 'c':
            service->CancelMatching();
            break;
        case 't':
            Frame();
            break;
        default:
            running = false;
            break;
        }
        std::string answer;
        for (; reported < recorder->Log.size(); ++reported)
            answer += recorder->Log[reported] + "\n";
        answer += ".\n";
        if (::write(ReportFd, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
            break;
    }
    std::fclose(commands);
}

class MatchingTimeoutRaceTest : public LobbyDevice {
protected:
    void SetUp() override
    {
        LobbyDevice::SetUp();
        other.emplace(server->Port());
    }
    void TearDown() override
    {
        other.reset();
        link.reset();
        LobbyDevice::TearDown();
    }
    /// The other device starts again, on a slow link.
    void SlowTheOtherDevice()
    {
        other.reset();
        link.emplace(server->Port());
        other.emplace(link->Port());
    }
    /// A frame of this device, after which the slow link passes on what came.
    void Look()
    {
        Frame();
        if (link)
            link->Pass();
    }
    /// A frame on both devices, with time for the relay between them.
    bool BothFrame()
    {
        const bool answered = other->Send('t');
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
        Look();
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
        return answered;
    }
    bool RunBothUntil(const std::function<bool()>& done, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done())
                return true;
            if (!BothFrame())
                return false;
        }
        return done();
    }
    /// Only the other device moves until `done`: this one stands within a frame.
    bool RunOtherUntil(const std::function<bool()>& done, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            if (!other->Send('t'))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool WaitAloneInARoom()
    {
        return RunBothUntil([&] { return service->IsWaitingForPlayers() && service->Client(); }, 10);
    }
    /// Frames of both devices until `done`, counted.
    int FramesUntil(const std::function<bool()>& done, double seconds)
    {
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds * 60) && BothFrame())
            ++frames;
        return frames;
    }

    std::optional<SlowLink> link;
    std::optional<OtherDevice> other;
};

TEST_F(MatchingTimeoutRaceTest, APartnerSeatedAsTheWaiterTimesOutIsLetGoAtOnceAndEachGetsOneBotMatch)
{
    AddLobby("8");
    service->StartRandomMatching();
    ASSERT_TRUE(WaitAloneInARoom());
    // The other device's join reaches the relay after this device's last look at its room and before its lobby
    // closes it: the relay seats the other device beside a player who has already given up.
    lobby->BeforeAnswer = [&] {
        ASSERT_TRUE(other->Send('s'));
        ASSERT_TRUE(RunOtherUntil([&] { return other->Has("complete"); }, 10));
    };
    ASSERT_TRUE(RunBothUntil([&] { return recorder->Has("timeout"); }, 6));
    EXPECT_FALSE(recorder->Has("complete"));

    // The room closes and this device leaves it: the other device, already loading, lets go within a few frames
    // rather than waiting out the 7 s of the ready handshake, and the bot match begins on both.
    const int letGo = FramesUntil([&] { return other->Has("none"); }, 8);
    EXPECT_LE(letGo, 30) << "the other device waited for a partner who had gone";
    ASSERT_TRUE(RunBothUntil([&] { return recorder->Has("bot") && other->Has("bot"); }, 15));
    RunBothUntil([] { return false; }, 1);
    EXPECT_EQ(Payments(recorder->Log), 1);
    EXPECT_EQ(Payments(other->Log), 1);
    EXPECT_FALSE(other->Has("success"));
    EXPECT_LT(IndexOf(other->Log, "loading"), IndexOf(other->Log, "none"));
}

TEST_F(MatchingTimeoutRaceTest, AJoinThatArrivesBeforeTheTimeOutsFrameMakesTheMatchAndNoTimeOutFollows)
{
    AddLobby("8");
    service->StartRandomMatching();
    ASSERT_TRUE(WaitAloneInARoom());
    while (Engine::Time::UnscaledTime() < 7.9)
        ASSERT_TRUE(BothFrame());
    // The other device is seated while this one stands; its next frame is long enough to owe the time-out, and it
    // hears the partner first.
    ASSERT_TRUE(other->Send('s'));
    ASSERT_TRUE(RunOtherUntil([&] { return other->Has("complete"); }, 10));
    ASSERT_TRUE(other->Send('t'));
    Frame(0.3);
    ASSERT_TRUE(RunBothUntil([&] { return recorder->Has("success") && other->Has("success"); }, 10));
    RunBothUntil([] { return false; }, 2);
    EXPECT_FALSE(recorder->Has("timeout"));
    EXPECT_EQ(Payments(recorder->Log), 1);
    EXPECT_EQ(Payments(other->Log), 1);
}

TEST_F(MatchingTimeoutRaceTest, ACancelWhileTheJoinIsAtTheRelayLeavesTheWaiterToItsBotMatchAtOnce)
{
    AddLobby("60");
    SlowTheOtherDevice();
    service->StartRandomMatching();
    ASSERT_TRUE(WaitAloneInARoom());
    // The other device joins; the moment this device sees it enter, the other cancels, before it has heard that
    // its join was taken.
    ASSERT_TRUE(other->Send('s'));
    for (int frame = 0; frame < 600 && !recorder->Has("complete"); ++frame) {
        ASSERT_TRUE(other->Send('t'));
        // This device looks on for a while after each of the other's frames, long enough for the link to pass on
        // the relay's answers to the other.
        for (int look = 0; look < 20 && !recorder->Has("complete"); ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Look();
        }
    }
    ASSERT_TRUE(recorder->Has("complete"));
    ASSERT_FALSE(other->Has("complete"));
    ASSERT_TRUE(other->Send('c'));

    const int letGo = FramesUntil([&] { return recorder->Has("none"); }, 8);
    EXPECT_LE(letGo, 30) << "this device waited for a partner who had cancelled";
    ASSERT_TRUE(RunBothUntil([&] { return recorder->Has("bot"); }, 15));
    RunBothUntil([] { return false; }, 1);
    EXPECT_EQ(Payments(recorder->Log), 1);
    EXPECT_FALSE(recorder->Has("success"));
    EXPECT_EQ(Payments(other->Log), 0) << other->Log.back();
    EXPECT_FALSE(other->Has("complete"));
}

TEST_F(MatchingTimeoutRaceTest, ARoomWhoseMakerCancelledHoldsTheNextSeekerUnderASecondAndTheTwoMeetLater)
{
    AddLobby("60");
    SlowTheOtherDevice();
    // The other device searches alone until the relay has made its room, and cancels before it hears so (the link
    // holds the answer): it lets go of a room it never knew it had, and its seat there stays, inactive, for the
    // player time to live.
    ASSERT_TRUE(other->Send('s'));
    for (int frame = 0; frame < 1200 && server->RoomCount() == 0; ++frame) {
        ASSERT_TRUE(other->Send('t'));
        link->Pass();
        // The relay makes the room as it hears the create: this looks for it before the answer can move on.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
            server->RoomCount() == 0 && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server->RoomCount(), 1u);
    ASSERT_TRUE(other->Send('c'));
    for (int frame = 0; frame < 600 && server->ClientCount() > 0; ++frame) {
        ASSERT_TRUE(other->Send('t'));
        link->Pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server->ClientCount(), 0u);
    ASSERT_FALSE(other->Has("complete"));

    // This device's search finds that room, open and half empty, and sits in it alone beside the seat of a player
    // who is elsewhere: it takes itself out rather than wait there for the time-out.
    service->StartRandomMatching();
    const auto beside = [&] {
        const auto client = service->Client();
        const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
        return room && std::ranges::any_of(room->Players, [](const Relay::PlayerInfo& p) { return p.IsInactive; });
    };
    ASSERT_TRUE(RunBothUntil(beside, 10));
    const int stayed = FramesUntil([&] { return !beside(); }, 5);
    EXPECT_LE(stayed, 60) << "this device waited beside a player who had cancelled";
    EXPECT_FALSE(recorder->Has("complete"));

    // It searches on; the other device, back in the lobby, searches again, and the two meet.
    ASSERT_TRUE(other->Send('s'));
    ASSERT_TRUE(RunBothUntil([&] { return recorder->Has("success") && other->Has("success"); }, 20));
    RunBothUntil([] { return false; }, 1);
    EXPECT_EQ(Payments(recorder->Log), 1);
    EXPECT_EQ(Payments(other->Log), 1);
    EXPECT_FALSE(recorder->Has("timeout"));
}

} // namespace
} // namespace Morvane::Template::Testing
