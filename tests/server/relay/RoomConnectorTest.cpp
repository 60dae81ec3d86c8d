/*
 * Runs the relay client's connect, reconnect and disconnect flows and checks which client they end
 * up with. The flows are tasks that advance while the engine's frame loop is stepped, so a test
 * starts one, pumps the loop through Drive and then reads the result. Players meet because their
 * arguments carry the same room options or the same room name.
 */
#include "relay/RoomConnector.h"

#include "RelayFixture.h"
#include "engine/base/FrameLoop.h"

namespace {

using namespace RelayTest;

class RoomConnectorTest : public RelayFixture {
protected:
    // The frame loop goes down first, while what the base fixture tears down still exists.
    void TearDown() override
    {
        Engine::FrameLoop::Shutdown();
        RelayFixture::TearDown();
    }

    // Steps the frame loop until the task is done or five seconds have passed. A failed ASSERT
    // here leaves just this helper, so callers go on and check the task's outcome themselves.
    template <typename T> void Drive(const Engine::Task<T>& task)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!task.IsDone() && std::chrono::steady_clock::now() < end) {
            Engine::FrameLoop::Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(task.IsDone());
    }

    // The room to create and the expected properties carry the same diff of 2, so a second user
    // with these arguments fits a room the first one made.
    MatchmakingArguments Arguments(std::string userId)
    {
        MatchmakingArguments args;
        args.Settings = SettingsFor(std::move(userId));
        args.Room = Options(4, { { "diff", 2 } });
        args.ExpectedProperties = { { "diff", 2 } };
        return args;
    }
};

TEST_F(RoomConnectorTest, JoinOnlyRefusalKeepsTheCallersClientForTheNextTry)
{
    auto args = Arguments("a");
    args.Client = Engine::New<RelayClient>(args.Settings);
    args.JoinOnly = true;
    auto joinOnly = RoomConnector::ConnectToRoomAsync(args);
    Drive(joinOnly);
    // Result() rethrows the refusal, so reaching FAIL means that a room was joined.
    try {
        (void)joinOnly.Result();
        FAIL() << "joined a room that does not exist";
    } catch (const RelayError& error) {
        EXPECT_EQ(error.Code, ErrorCode::NoRandomMatchFound);
    }
    EXPECT_TRUE(args.Client->IsConnected());

    args.JoinOnly = false;
    auto create = RoomConnector::ConnectToRoomAsync(args);
    Drive(create);
    ASSERT_TRUE(create.IsSucceeded());
    EXPECT_EQ(create.Result().Get(), args.Client.Get());
    const std::string room = args.Client->CurrentRoom()->Name;

    auto other = Arguments("b");
    other.JoinOnly = true;
    auto join = RoomConnector::ConnectToRoomAsync(other);
    Drive(join);
    ASSERT_TRUE(join.IsSucceeded());
    EXPECT_EQ(join.Result()->CurrentRoom()->Name, room);
    EXPECT_EQ(join.Result()->ActivePlayerCount(), 2);
}

TEST_F(RoomConnectorTest, ReconnectTakesTheSeatBackAndCancellationEndsQuietly)
{
    auto args = Arguments("a");
    args.RoomName = "named";
    auto first = RoomConnector::ConnectToRoomAsync(args);
    Drive(first);
    ASSERT_TRUE(first.IsSucceeded());
    auto second = Arguments("b");
    second.RoomName = "named";
    second.JoinOnly = true;
    auto joined = RoomConnector::ConnectToRoomAsync(second);
    Drive(joined);
    ASSERT_TRUE(joined.IsSucceeded());
    // Once connected, the caller services the client itself.
    auto gone = first.Result()->DisconnectAsync();
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        !gone.IsDone() && std::chrono::steady_clock::now() < end;) {
        first.Result()->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(gone.IsDone());

    ReconnectInformation info { "named", "local", "1.0-live", "a" };
    // The user id comes from info: the seat of "a" is taken back with its actor number 1, and the
    // id in the arguments plays no part.
    auto back = RoomConnector::ReconnectToRoomAsync(Arguments("ignored"), info);
    Drive(back);
    ASSERT_TRUE(back.IsSucceeded());
    EXPECT_EQ(back.Result()->LocalPlayer()->ActorNumber, 1);
    EXPECT_EQ(back.Result()->UserId(), "a");

    Engine::CancellationSource cancel;
    auto cancelled = Arguments("c");
    cancelled.Token = cancel.Token();
    auto task = RoomConnector::ConnectToRoomAsync(cancelled);
    cancel.Cancel();
    Drive(task);
    EXPECT_TRUE(task.IsCanceled());
}

/// A flow that owns its client and disconnects it in the background, as matchmaking drops a client it gave up on:
/// the disconnect ends with nobody else servicing the client, and the flow lets go of it.
TEST_F(RoomConnectorTest, ABackgroundDisconnectEndsAndFreesTheClient)
{
    auto args = Arguments("a");
    auto connected = RoomConnector::ConnectToRoomAsync(args);
    Drive(connected);
    ASSERT_TRUE(connected.IsSucceeded());
    // This Ref must not keep the client alive: it is still in scope when it is expected to test
    // false.
    const Engine::Ref<RelayClient> client = connected.Result();
    Engine::Task<> gone = RoomConnector::DisconnectUntilDone(connected.Result());
    // The finished task holds the client as its result and would keep it alive past the
    // disconnect.
    connected = {};
    Drive(gone);
    EXPECT_TRUE(gone.IsSucceeded());
    gone = {};
    EXPECT_FALSE(client) << "nothing holds the client once its disconnect ended";
}

} // namespace
