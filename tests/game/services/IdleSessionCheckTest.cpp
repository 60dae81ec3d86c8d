/*
 * Runs the idle session check's polling loop on virtual time and counts the check requests that
 * reach a scripted server. Play moves the clock a second per frame, so minutes of polling pass at
 * once, and the static idle session switches the counting on and off.
 */
#include "game/backend/BackendClientFixture.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/services/IdleSessionCheckScheduler.h"

#include <algorithm>

namespace Morvane::Template {
namespace {

using BackendClientTesting::ScriptedServer;
using Engine::Testing::HttpAnswer;

class Blocking final : public Engine::Object {
public:
    bool IsBlocking() const { return blocking; }
    bool blocking = false;
};

class IdleSessionCheckTest : public BackendClientTesting::BackendClientTest {
protected:
    void TearDown() override
    {
        // The idle session is static state and would carry over into the next test.
        IdleMatchSession::Clear();
        loop.Cancel();
        BackendClientTest::TearDown();
    }
    /// Runs `seconds` of real time in one-second frames.
    static void Play(int seconds)
    {
        for (int second = 0; second < seconds; ++second) {
            Engine::Time::AdvanceVirtual(1.0);
            Engine::FrameLoop::Step();
        }
    }
    static size_t Checks(ScriptedServer& server)
    {
        const auto requests = server.Requests();
        return static_cast<size_t>(std::ranges::count_if(requests,
            [](const std::string& request) { return request.find("/v1/account/sessionCheck") != std::string::npos; }));
    }

    // Declared before the scheduler, whose callback points at it, so it is built first and
    // destroyed last.
    Engine::Owned<Blocking> status = Engine::New<Blocking>();
    Engine::Owned<IdleSessionCheckScheduler> scheduler
        = Engine::New<IdleSessionCheckScheduler>(Callback<bool()>(status.Get(), &Blocking::IsBlocking));
    Engine::CancellationSource loop;
};

TEST_F(IdleSessionCheckTest, TenMinutesOfIdlePlaySendOneCheckAndLeavingStartsTheCountAgain)
{
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":200})") });
    IdleMatchSession::SetActive();
    Engine::Task<> running = scheduler->RunAsync(loop.Token());
    // One second short of ten one-minute polls.
    Play(599);
    EXPECT_EQ(Checks(server), 0u);
    RunUntil([&] { return Checks(server) == 1; });
    EXPECT_EQ(Checks(server), 1u) << "at the tenth poll";

    // Out of the idle mode at the fifth poll: the count restarts from 0 when it is entered again.
    Play(300);
    IdleMatchSession::Clear();
    // A full minute, so that one poll falls outside the idle mode.
    Play(60);
    IdleMatchSession::SetActive();
    // Nine polls at most. Had the earlier five still counted, the check would have gone out within
    // this time.
    Play(590);
    EXPECT_EQ(Checks(server), 1u);
    RunUntil([&] { return Checks(server) == 2; });
    EXPECT_EQ(Checks(server), 2u);

    // A blocking popup ends the loop at its next poll.
    status->blocking = true;
    // Longer than two ten-minute rounds, so a loop still running would have sent again.
    Play(1300);
    EXPECT_TRUE(running.IsDone());
    EXPECT_EQ(Checks(server), 2u);
}

} // namespace
} // namespace Morvane::Template
