/*
 * Exercises the relay end to end: real clients talk to a real server over loopback, and the tests
 * compare result codes, callback logs and server counts. Most tests share a room, cause one
 * change, then pump until another client has seen it, because an operation that has ended for its
 * caller may not have reached its peers. The derived fixtures alter the server's settings before
 * it starts, for message limits, silence timeouts and a failing plugin. Log sinks and the random
 * source are shared by the whole process, so tests that touch them put them back. The last two
 * tests build servers without the fixture.
 */
#include "RelayFixture.h"
#include "engine/base/Log.h"
#include "engine/base/NoThreadStarts.h"
#include "engine/device/NetworkStatus.h"

#include <cstdlib>
#include <enet/enet.h>
#include <gmock/gmock.h>
#include <mutex>
#include <pthread.h>
#include <string_view>
#include <sys/random.h>

// The relay's failure below is made through the library's own way to replace its random source.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rand.h>

namespace {

using namespace RelayTest;

// One client is admitted first, so the test can also show that a refused neighbour leaves it
// connected.
TEST_F(RelayFixture, AdmitsOnlyClientsThatKnowThePasswordAndServersThatKnowIt)
{
    RelayClient& good = Connect("alice");
    EXPECT_TRUE(good.IsConnectedAndReady());

    auto wrong = SettingsFor("mallory");
    wrong.Password = "guess";
    RelayClient& bad = NewClient(wrong);
    const auto recorder = Record(bad);
    const auto result = Await(bad.ConnectAsync());
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(bad.IsConnected());
    // A server refusing admission says so; a client never learns more.
    EXPECT_EQ(bad.LastDisconnectCause(), DisconnectCause::InvalidAuthentication);
    // The refusal arrives as a single authentication callback, and the disconnect callback stays
    // silent although LastDisconnectCause is set.
    EXPECT_EQ(recorder->Log, std::vector<std::string> { "auth the relay refused this client's password" });
    EXPECT_TRUE(recorder->Causes.empty()) << "a client that never got in was never connected";
    // An operation on an unconnected client must end with a code at once instead of waiting for an
    // answer that cannot come.
    EXPECT_EQ(Await(bad.CreateRoomAsync("x", Options(2))).Code, ErrorCode::NotConnected);
    EXPECT_TRUE(good.IsConnected());
}

// The steps build on each other: r1 has two seats, and the refused calls of b must leave both the
// room and b usable, so that b's join fills it and c then finds it full.
TEST_F(RelayFixture, JoinsByNameWithTheRelaysRefusalCodes)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    RelayClient& c = Connect("c");
    ASSERT_TRUE(Await(a.CreateRoomAsync("r1", Options(2))).Ok());
    EXPECT_EQ(a.CurrentRoom()->Name, "r1");
    EXPECT_EQ(a.LocalPlayer()->ActorNumber, 1);
    EXPECT_TRUE(a.IsMasterClient());

    EXPECT_EQ(Await(b.CreateRoomAsync("r1", Options(2))).Code, ErrorCode::GameIdAlreadyExists);
    EXPECT_EQ(Await(b.JoinRoomAsync("nope")).Code, ErrorCode::GameDoesNotExist);
    ASSERT_TRUE(Await(b.JoinRoomAsync("r1")).Ok()) << "the client stays usable after a refusal";
    EXPECT_EQ(b.LocalPlayer()->ActorNumber, 2);
    EXPECT_EQ(b.CurrentRoom()->Players.size(), 2u);
    // A client sees the others under their public ids, but itself under the id it connected with.
    EXPECT_EQ(b.FindPlayer(1)->UserId, PublicUserIdOf("a")) << "user ids are published in their public form";
    EXPECT_EQ(b.LocalPlayer()->UserId, "b");
    EXPECT_EQ(Await(c.JoinRoomAsync("r1")).Code, ErrorCode::GameFull);

    // The same user once more: active refuses, and so does inactive (it must rejoin).
    RelayClient& a2 = Connect("a");
    // The room is full at this point as well, yet the answer is not GameFull: the check for the
    // user's own seat comes before the count of seats.
    EXPECT_EQ(Await(a2.JoinRoomAsync("r1")).Code, ErrorCode::JoinFailedFoundActiveJoiner);

    ASSERT_TRUE(Await(c.CreateRoomAsync("r2", Options(4))).Ok());
    // The first argument closes the room to joins; the empty second one leaves its visibility as
    // it was.
    ASSERT_TRUE(Await(c.SetRoomStateAsync(false, std::nullopt)).Ok());
    EXPECT_EQ(Await(a2.JoinRoomAsync("r2")).Code, ErrorCode::GameClosed);

    // Join-or-create: creates with the options, and its properties never filter a join.
    RelayClient& d = Connect("d");
    ASSERT_TRUE(Await(d.JoinOrCreateRoomAsync("DEV_FORCE_ROOM", Options(4, { { "diff", 3 } }))).Ok());
    ASSERT_TRUE(Await(a2.JoinOrCreateRoomAsync("DEV_FORCE_ROOM", Options(4, { { "diff", 4 } }))).Ok());
    // The second call asked for "diff" 4 but entered the room made with 3, and the room keeps the
    // creator's value.
    EXPECT_EQ(*a2.CurrentRoom()->CustomProperties.Find("diff"), PropertyValue(3));
    EXPECT_EQ(a2.CurrentRoom()->Players.size(), 2u);
}

TEST_F(RelayFixture, RandomJoinMatchesOpenVisibleRoomsWithEqualSizeAndProperties)
{
    RelayClient& host = Connect("host");
    RelayClient& other = Connect("other", "2.0-live");
    struct Case {
        const char* room;
        int32_t max;
        Properties properties;
        bool open, visible;
    };
    // Against the search for "diff" 2 and size 4, each of the first five rooms fails in one
    // respect: closed, hidden, six seats, a bool in place of a number, or another number. The last
    // one matches although it has the extra key "lv", so a search compares only the keys it names.
    const Case rooms[] = {
        { "closed", 4, { { "diff", 2 } }, false, true },
        { "hidden", 4, { { "diff", 2 } }, true, false },
        { "bigger", 6, { { "diff", 2 } }, true, true },
        { "bool", 4, { { "diff", true } }, true, true },
        { "hard", 4, { { "diff", 3 } }, true, true },
        { "match", 4, { { "diff", 2 }, { "lv", 9 } }, true, true },
    };
    // Each room needs its own creator.
    for (const auto& room : rooms) {
        RelayClient& creator = Connect(std::string("creator-") + room.room);
        auto options = Options(room.max, room.properties);
        options.IsOpen = room.open;
        options.IsVisible = room.visible;
        ASSERT_TRUE(Await(creator.CreateRoomAsync(room.room, options)).Ok());
    }
    // Size and properties fit the search, but the creator runs another app version, and versions
    // do not meet.
    ASSERT_TRUE(Await(other.CreateRoomAsync("other-version", Options(4, { { "diff", 2 } }))).Ok());

    JoinRandomArgs args { { { "diff", 2 } }, 4 };
    ASSERT_TRUE(Await(host.JoinRandomRoomAsync(args)).Ok());
    EXPECT_EQ(host.CurrentRoom()->Name, "match");
    ASSERT_TRUE(Await(host.LeaveRoomAsync()).Ok());

    // No room has "diff" 7, so the plain random join fails. The create variant then makes a room
    // with that value, under a name the caller did not give, and the next caller with the same
    // arguments finds it.
    args.ExpectedProperties = { { "diff", 7 } };
    EXPECT_EQ(Await(host.JoinRandomRoomAsync(args)).Code, ErrorCode::NoRandomMatchFound);
    ASSERT_TRUE(Await(host.JoinRandomOrCreateRoomAsync(args, Options(4, { { "diff", 7 } }))).Ok());
    const std::string made = host.CurrentRoom()->Name;
    EXPECT_FALSE(made.empty());
    RelayClient& late = Connect("late");
    ASSERT_TRUE(Await(late.JoinRandomOrCreateRoomAsync(args, Options(4, { { "diff", 7 } }))).Ok());
    EXPECT_EQ(late.CurrentRoom()->Name, made) << "the second joins the room the first made";
}

TEST_F(RelayFixture, ARandomJoinPassesOverARoomThatHoldsTheUsersSeat)
{
    // The search and the options agree on "diff" 2 and four seats, so a room made by one call can
    // be found by the next.
    const JoinRandomArgs args { { { "diff", 2 } }, 4 };
    RelayClient& killed = Connect("a");
    ASSERT_TRUE(Await(killed.JoinRandomOrCreateRoomAsync(args, Options(4, { { "diff", 2 } }))).Ok());
    const std::string waited = killed.CurrentRoom()->Name;
    Await(killed.DisconnectAsync()); // the game is killed while it waits: its seat stays, inactive

    RelayClient& again = Connect("a");
    ASSERT_TRUE(Await(again.JoinRandomOrCreateRoomAsync(args, Options(4, { { "diff", 2 } }))).Ok());
    EXPECT_NE(again.CurrentRoom()->Name, waited) << "the user's own room was taken for a match";
    // Two rooms fit by now, the waiting one and the one the second "a" made. This user holds a
    // seat in neither, so the older one wins.
    RelayClient& other = Connect("b");
    ASSERT_TRUE(Await(other.JoinRandomRoomAsync(args)).Ok());
    EXPECT_EQ(other.CurrentRoom()->Name, waited) << "another user still finds the oldest room";
}

// The actors are a = 1, b = 2 and c = 3, and c stays throughout as the witness. The master role
// moves from 1 to 2 when a disconnects, stays there when a returns, and goes back to 1 when b
// leaves.
TEST_F(RelayFixture, MasterPassesOnLeaveOrInactivityAndRejoinKeepsTheActor)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    RelayClient& c = Connect("c");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b, &c }));
    auto seenByC = Record(c);

    // The master disconnects: it turns inactive, keeps its seat, and the master passes at once.
    Await(a.DisconnectAsync());
    // The end of a's disconnect says nothing about when c hears of it, so c's own view is polled.
    ASSERT_TRUE(RunUntil([&] { return c.CurrentRoom()->MasterActor == 2; }));
    EXPECT_TRUE(c.FindPlayer(1)->IsInactive);
    EXPECT_EQ(seenByC->Log, (std::vector<std::string> { "inactive 1", "master 2" }));

    RelayClient& a2 = Connect("a");
    // A plain join does not quietly take back an inactive seat; the user must ask to rejoin.
    EXPECT_EQ(Await(a2.JoinRoomAsync("room")).Code, ErrorCode::JoinFailedFoundInactiveJoiner);
    ASSERT_TRUE(Await(b.SetRoomStateAsync(false, false)).Ok());
    ASSERT_TRUE(Await(a2.RejoinRoomAsync("room")).Ok()) << "rejoin works on closed, invisible rooms";
    EXPECT_EQ(a2.LocalPlayer()->ActorNumber, 1);
    EXPECT_FALSE(a2.IsMasterClient());

    // Waits until c has seen the return, so that clearing the log below also removes whatever the
    // return wrote. Otherwise a late entry could end up among the two expected ones.
    ASSERT_TRUE(RunUntil([&] { return !c.FindPlayer(1)->IsInactive; }));

    // Leaving for good removes the player; the flag tells the two apart.
    seenByC->Log.clear();
    ASSERT_TRUE(Await(b.LeaveRoomAsync()).Ok());
    ASSERT_TRUE(RunUntil([&] { return seenByC->Log.size() >= 2; }));
    EXPECT_EQ(seenByC->Log, (std::vector<std::string> { "left 2", "master 1" }));
    EXPECT_EQ(c.FindPlayer(2), nullptr);

    // A rejoin takes the seat over from a connection of the same user that still looks alive.
    RelayClient& c2 = Connect("c");
    ASSERT_TRUE(Await(c2.RejoinRoomAsync("room")).Ok());
    EXPECT_EQ(c2.LocalPlayer()->ActorNumber, 3);
    // The old connection of c learns of its replacement through a message from the relay, so it
    // has to be serviced before it counts as disconnected.
    ASSERT_TRUE(RunUntil([&] { return !c.IsConnected(); }));
    EXPECT_EQ(c.LastDisconnectCause(), DisconnectCause::DisconnectByRejoin);
}

// Other players see only a public form of a user's id. This test shows that connecting under that
// public form does not give access to the seat, while the private id still does.
TEST_F(RelayFixture, APublishedUserIdTakesNoSeat)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }));
    const std::string published = b.FindPlayer(1)->UserId;
    EXPECT_NE(published, "a");
    EXPECT_EQ(published, a.PublicUserId());
    Await(a.DisconnectAsync());

    RelayClient& intruder = Connect(published);
    // The seat of "a" is inactive and the room exists, so the code says precisely that this user
    // has no seat there.
    EXPECT_EQ(Await(intruder.RejoinRoomAsync("room")).Code, ErrorCode::JoinFailedWithRejoinerNotFound);
    // The failed attempt must not have used up or moved the seat: the owner gets actor 1 back.
    RelayClient& owner = Connect("a");
    EXPECT_TRUE(Await(owner.RejoinRoomAsync("room")).Ok());
    EXPECT_EQ(owner.LocalPlayer()->ActorNumber, 1);
}

TEST_F(RelayFixture, FirstToEnterAnAllInactiveRoomBecomesMaster)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }));
    // After both have gone the room holds two inactive seats and no active player. It has to
    // outlast this under the default options, or the rejoin below would find nothing.
    Await(a.DisconnectAsync());
    Await(b.DisconnectAsync());
    RelayClient& b2 = Connect("b");
    ASSERT_TRUE(Await(b2.RejoinRoomAsync("room")).Ok());
    // b is actor 2, so the role goes to whoever enters first and not to the lowest actor number.
    EXPECT_TRUE(b2.IsMasterClient());
}

TEST_F(RelayFixture, PropertyChangesAreAtomicCarryOnlyChangedKeysAndReachTheWriter)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(4, { { "diff", 2 }, { "MatchInProgress", false } })));
    // The relay tells the room of a newcomer before it answers the newcomer, but the two travel to different peers:
    // b's answer can be read first. Recording starts once a has heard of b, so that only the changes below are logged.
    ASSERT_TRUE(RunUntil([&] { return a.FindPlayer(2) != nullptr; }));
    auto seenByA = Record(a);
    auto seenByB = Record(b);

    // Four keys are written, three are announced. "diff" already is 2 and so is no change, while
    // the empty value for "MatchInProgress" removes the key and does count as one.
    Properties change { { "diff", 2 }, { "pvpstart", true }, { "pvpactors", std::vector<int32_t> { 1, 2 } },
        { "MatchInProgress", std::monostate {} } };
    // The writer is b, which is neither the creator nor the master.
    ASSERT_TRUE(Await(b.SetRoomPropertiesAsync(change)).Ok());
    ASSERT_TRUE(RunUntil([&] { return !seenByA->Log.empty() && !seenByB->Log.empty(); }));
    ASSERT_EQ(seenByA->Log, (std::vector<std::string> { "room pvpstart,pvpactors,MatchInProgress" }));
    EXPECT_EQ(seenByB->Log, seenByA->Log) << "the writer hears of its change";
    const auto& props = a.CurrentRoom()->CustomProperties;
    EXPECT_EQ(*props.Find("pvpactors"), PropertyValue(std::vector<int32_t> { 1, 2 }));
    EXPECT_FALSE(props.Contains("MatchInProgress"));

    ASSERT_TRUE(Await(a.SetLocalPlayerPropertiesAsync({ { "ready", true } })).Ok());
    // b's log already holds the room change, so the player change is its second entry. "player 1
    // 1" reads as actor 1 with one changed key.
    ASSERT_TRUE(RunUntil([&] { return seenByB->Log.size() == 2; }));
    EXPECT_EQ(seenByB->Log.back(), "player 1 1");
    EXPECT_EQ(*b.FindPlayer(1)->CustomProperties.Find("ready"), PropertyValue(true));

    // Out-of-bounds values are refused as a whole.
    Properties tooLong { { "diff", 5 }, { "name", std::string(5000, 'x') } };
    EXPECT_EQ(Await(a.SetRoomPropertiesAsync(tooLong)).Code, ErrorCode::InvalidArguments);
    EXPECT_EQ(*a.CurrentRoom()->CustomProperties.Find("diff"), PropertyValue(2));
}

TEST_F(RelayFixture, EventsReachTheOthersStampedWithTheSender)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    RelayClient& c = Connect("c");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b, &c }));
    auto seenByA = Record(a);
    auto seenByB = Record(b);
    auto seenByC = Record(c);
    EXPECT_TRUE(b.RaiseEvent(1, std::string("hello")));
    EXPECT_TRUE(b.RaiseEvent(2, 7));
    // Codes 0 and 200 are refused on the spot by the return value, so the others receive exactly
    // the two events sent above.
    EXPECT_FALSE(b.RaiseEvent(0, 1));
    EXPECT_FALSE(b.RaiseEvent(200, 1));
    ASSERT_TRUE(RunUntil([&] { return seenByA->Events.size() == 2 && seenByC->Events.size() == 2; }));
    // An event wrongly echoed to its sender might arrive later than the others' copies, so its
    // absence is judged only after some more servicing.
    RunFor(0.1);
    EXPECT_TRUE(seenByB->Events.empty()) << "not to the sender";
    // b never states who it is when raising an event; the 2 is its actor number as the receivers
    // get it.
    EXPECT_EQ(seenByA->Events[0].Sender, 2);
    EXPECT_EQ(seenByA->Events[0].Code, 1);
    EXPECT_EQ(seenByA->Events[0].Value, PropertyValue(std::string("hello")));
    EXPECT_EQ(seenByC->Events[1].Value, PropertyValue(7));
}

// Three rooms exist, but the scout may see only "waiting": "elsewhere" belongs to another app
// version and "1234" is hidden.
TEST_F(RelayFixture, LobbyListsVisibleRoomsWithListedKeysAndFollowsChanges)
{
    RelayClient& scout = Connect("scout");
    RelayClient& host = Connect("host");
    RelayClient& stranger = Connect("stranger", "2.0-live");
    ASSERT_TRUE(Await(host.CreateRoomAsync("waiting", Options(4, { { "diff", 2 }, { "secret", 1 } }))).Ok());
    ASSERT_TRUE(Await(stranger.CreateRoomAsync("elsewhere", Options(4))).Ok());
    auto hidden = Options(4);
    hidden.IsVisible = false;
    RelayClient& friendHost = Connect("friend");
    ASSERT_TRUE(Await(friendHost.CreateRoomAsync("1234", hidden)).Ok());

    ASSERT_TRUE(Await(scout.JoinLobbyAsync()).Ok());
    // Joining the lobby and receiving its list are separate steps, so the list is waited for. The
    // at() below throws if the room is missing.
    ASSERT_TRUE(RunUntil([&] { return scout.RoomList().size() == 1; }));
    const auto& entry = scout.RoomList().at("waiting");
    EXPECT_EQ(entry.PlayerCount, 1);
    EXPECT_EQ(entry.MaxPlayers, 4);
    EXPECT_TRUE(entry.CustomProperties.Contains("diff"));
    EXPECT_FALSE(entry.CustomProperties.Contains("secret")) << "only listed keys";

    // The clock starts before the write, so the two seconds cover the write, the relay's next
    // lobby update and the polling here.
    const auto changedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(Await(host.SetRoomPropertiesAsync({ { "MatchInProgress", true } })).Ok());
    ASSERT_TRUE(RunUntil([&] { return scout.RoomList().at("waiting").CustomProperties.Contains("MatchInProgress"); }));
    EXPECT_LT(std::chrono::steady_clock::now() - changedAt, std::chrono::seconds(2));

    // The empty first argument leaves the room open; only its visibility changes.
    ASSERT_TRUE(Await(host.SetRoomStateAsync(std::nullopt, false)).Ok());
    ASSERT_TRUE(RunUntil([&] { return scout.RoomList().empty(); })) << "a hidden room leaves the list";
}

// Both lifetimes are 300 ms: one for the seat of an absent player, the other for a room without
// active players.
TEST_F(RelayFixture, AbsentPlayersAndEmptyRoomsExpire)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    auto options = Options(4);
    options.PlayerTtlMs = 300;
    options.EmptyRoomTtlMs = 300;
    ASSERT_TRUE(Await(a.CreateRoomAsync("room", options)).Ok());
    ASSERT_TRUE(Await(b.JoinRoomAsync("room")).Ok());
    auto seenByB = Record(b);
    Await(a.DisconnectAsync());
    // Three log entries are awaited: the first two follow a's disconnect, and "left 1" comes about
    // 300 ms later when the seat expires. The limit of 3 seconds is ten times that.
    ASSERT_TRUE(RunUntil([&] { return seenByB->Log.size() >= 3; }, 3));
    EXPECT_EQ(seenByB->Log, (std::vector<std::string> { "inactive 1", "master 2", "left 1" }));

    Await(b.DisconnectAsync());
    // Connecting and rejoining must together stay under 300 ms, or both the seat and the room
    // would have expired.
    RelayClient& b2 = Connect("b");
    ASSERT_TRUE(Await(b2.RejoinRoomAsync("room")).Ok()) << "an empty room stays joinable for its time";
    Await(b2.DisconnectAsync());
    // The outcome of this wait is not checked here; the code below decides. GameDoesNotExist shows
    // that the room itself went, since a missing seat alone gives JoinFailedWithRejoinerNotFound.
    RunUntil([&] { return _server->RoomCount() == 0; }, 3);
    RelayClient& b3 = Connect("b");
    EXPECT_EQ(Await(b3.RejoinRoomAsync("room")).Code, ErrorCode::GameDoesNotExist);
}

TEST_F(RelayFixture, GarbageDisconnectsItsSenderOnly)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }));

    // A raw transport peer that skips admission and sends junk.
    ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address {};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = _server->Port();
    ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
    bool connected = false;
    bool dropped = false;
    uint32_t cause = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Services the raw host and the fixture's clients in turn, so that a and b are kept going
    // while the relay deals with the junk. The inner call waits up to 5 ms for an event, which
    // also keeps the loop from spinning.
    while (!dropped && std::chrono::steady_clock::now() < end) {
        ENetEvent event;
        while (enet_host_service(host, &event, 5) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                connected = true;
                const char junk[] = "\x03\xff\xff\xff\xffnonsense";
                // A successful send hands the packet over to ENet, which frees it. The size
                // includes the literal's closing zero byte.
                enet_peer_send(peer, 0, enet_packet_create(junk, sizeof(junk), ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // A received packet belongs to the receiver; its content does not matter here.
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                dropped = true;
                // ENet passes along a 32-bit number chosen by the side that disconnects, and the
                // relay puts its DisconnectCause there.
                cause = event.data;
            }
        }
        ServiceAll();
    }
    enet_host_destroy(host);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(cause, uint32_t(DisconnectCause::DisconnectByProtocolError));
    EXPECT_TRUE(a.IsConnected());
    EXPECT_TRUE(b.RaiseEvent(1, 1));
    EXPECT_EQ(a.ActivePlayerCount(), 2);
}

TEST_F(RelayFixture, CallbacksComeOnlyFromServiceAndTargetsMayLeaveMidCall)
{
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }));

    class Leaver final : public Engine::Object, public RelayCallbacks {
    public:
        // Changes the target list from inside a callback in two ways: this target unregisters
        // itself, and it destroys a second target that is registered after it and has not been
        // called yet for the same event.
        void OnEvent(const RelayEvent&) override
        {
            ++Calls;
            Client->RemoveCallbackTarget(Engine::Ref<RelayCallbacks>(this, this));
            Other->DestroyImmediate();
        }
        RelayClient* Client = nullptr;
        Engine::Object* Other = nullptr;
        int Calls = 0;
    };
    auto leaver = Engine::New<Leaver>();
    auto other = Engine::New<Recorder>();
    leaver->Client = &b;
    leaver->Other = other.Get();
    b.AddCallbackTarget(Engine::Ref<RelayCallbacks>(leaver.Get(), leaver.Get()));
    b.AddCallbackTarget(Engine::Ref<RelayCallbacks>(other.Get(), other.Get()));

    // Two events are sent so that the second can show whether the removal during the first one
    // took effect.
    a.RaiseEvent(1, 1);
    a.RaiseEvent(1, 2);
    // Nobody services b for a while: the link stays up and what arrives waits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    // Only a is serviced for these six seconds. The test thus shows both that b's link survives
    // without servicing and that no callback runs behind the caller's back.
    while (std::chrono::steady_clock::now() < end) {
        a.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(leaver->Calls, 0);
    // A single call hands over everything that waited, so both events are dealt with here.
    b.Service();
    EXPECT_EQ(leaver->Calls, 1) << "removed itself during the first event";
    EXPECT_TRUE(other->Events.empty()) << "destroyed before its turn";
    EXPECT_TRUE(b.IsConnected());
}

TEST_F(RelayFixture, ARelayWithNoMatchInPlaySleepsBetweenItsChoresAndStopsPromptly)
{
    // Without a plugin room it wakes for its sweeps (ten a second), its lobby updates (four) and what its clients
    // send; a millisecond's cadence would make a thousand wakes.
    RelayClient& a = Connect("a");
    ASSERT_TRUE(Await(a.CreateRoomAsync("room", Options(2))).Ok());
    // The count is cumulative since the thread began, so only the difference over the one second
    // of servicing is compared. Sweeps and lobby updates make about 14 wakes, and the limit of 40
    // leaves the rest to client traffic and chance.
    const uint64_t before = ThreadWakes("relay");
    RunFor(1);
    EXPECT_LE(ThreadWakes("relay") - before, 40u);
    EXPECT_TRUE(a.IsConnected());
    const auto stopping = std::chrono::steady_clock::now();
    // The relay may be asleep when asked to stop. The limit of 300 ms is three sweep intervals.
    _server->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(300));
}

TEST_F(RelayFixture, OperationsEndCancelledWhenTheirTokenIs)
{
    RelayClient& a = Connect("a");
    Engine::CancellationSource source;
    auto task = a.CreateRoomAsync("room", Options(4), source.Token());
    // Cancelling ends the caller's wait, not the request, which may already be on its way. One
    // service round is enough for the task to report it.
    source.Cancel();
    a.Service();
    EXPECT_TRUE(task.IsCanceled());
    // The room it made meanwhile is still this client's once the answer arrives.
    ASSERT_TRUE(RunUntil([&] { return a.InRoom() || _server->RoomCount() == 1; }));
}

} // namespace

namespace {

using namespace RelayTest;

class RelayLimitTest : public RelayFixture {
protected:
    void ConfigureServer(RelayServerSettings& settings) override
    {
        // A client may send 100 messages at once and 50 a second after that.
        settings.MessagesPerSecond = 50;
        settings.MessageBurst = 100;
    }
};

TEST_F(RelayLimitTest, AFloodingClientIsDroppedAndTheOthersKeepTheirPlace)
{
    RelayClient& flood = Connect("flood");
    RelayClient& calm = Connect("calm");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(flood, { &calm }));
    auto seen = Record(calm);
    // 300 events raised in a tight loop are far above the burst of 100, and the refill of 50 a
    // second cannot make up for it in so short a time.
    for (int i = 0; i < 300; ++i)
        flood.RaiseEvent(1, i);
    ASSERT_TRUE(RunUntil([&] { return !flood.IsConnected(); }));
    EXPECT_EQ(flood.LastDisconnectCause(), DisconnectCause::DisconnectByOperationLimit);
    RunFor(0.2);
    EXPECT_TRUE(calm.IsConnected());
    // At most a burst's worth of events may have been passed on before the drop.
    EXPECT_LE(seen->Events.size(), 100u);
    // The flooding client created the room and was its master, so the role had to move when it was
    // dropped.
    EXPECT_TRUE(calm.IsMasterClient());
}

class RelaySilenceTest : public RelayFixture {
protected:
    void ConfigureServer(RelayServerSettings& settings) override
    {
        // Short limits so that silence is noticed within 400 ms; the expected log lines below
        // quote this maximum.
        settings.PeerTimeoutMinimumMs = 200;
        settings.PeerTimeoutMaximumMs = 400;
    }
};

TEST_F(RelaySilenceTest, TheLogSaysWhichPeerTheTransportDroppedForSilenceAndNotWhoLeftSayingWhy)
{
    std::mutex mutex;
    std::vector<std::string> silent;
    // The sink may be called on the relay's thread while the test reads, hence the lock. It refers
    // to local variables, so it has to be removed before they go out of scope.
    const int sink
        = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view tag, std::string_view message) {
              if (message.find("went silent") == std::string_view::npos)
                  return;
              const std::lock_guard lock(mutex);
              silent.push_back(fmt::format("{} {}: {}", Engine::Log::LevelName(level), tag, message));
          });
    // Returns a copy made under the lock, so matching runs on a list that no longer changes.
    const auto said = [&] {
        const std::lock_guard lock(mutex);
        return silent;
    };

    RelayClient& polite = Connect("polite");
    ASSERT_TRUE(Await(polite.CreateRoomAsync("polite", Options(2))).Ok());
    Await(polite.DisconnectAsync());
    ASSERT_TRUE(RunUntil([&] { return _server->ClientCount() == 0; }));
    // Longer than the maximum timeout of 400 ms, so a wrong report about the client that said
    // goodbye would have been logged by now.
    RunFor(0.6);
    EXPECT_THAT(said(), ::testing::IsEmpty());

    RelayClient& quiet = Connect("quiet");
    ASSERT_TRUE(Await(quiet.CreateRoomAsync("quiet", Options(2))).Ok());
    RelayClient& alone = Connect("alone");
    // Cuts off both remaining clients together; neither gets to say goodbye, so the relay can tell
    // only by their silence.
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    const bool dropped = RunUntil([&] { return _server->ClientCount() == 0; });
    // The simulation and the sink are undone before the assertion, because a failing ASSERT
    // returns at once and would leave them in place for later tests.
    Engine::NetworkStatus::Simulate(std::nullopt);
    Engine::Log::RemoveSink(sink);
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(alone.IsConnected());
    // The second and third connections: the first in the second room made, the other in none.
    EXPECT_THAT(said(),
        ::testing::UnorderedElementsAre(
            "info Relay: connection 2 (actor 1 of room #2) went silent; dropped after at most 400 ms unanswered",
            "info Relay: connection 3 went silent; dropped after at most 400 ms unanswered"));
}

/// A room plugin that fails where it is told to: on a message whose first byte is 1, or on its first update once a
/// message whose first byte is 2 came.
class FailingPlugin final : public RoomPlugin {
public:
    bool OnMessage(RoomContext&, int32_t, std::span<const std::byte> payload) override
    {
        // An empty payload has no first byte, so its size is checked before it is read.
        if (!payload.empty() && payload[0] == std::byte { 1 })
            throw std::runtime_error("the message broke the plugin");
        // Only marks the failure, which then surfaces in Update and not while a message is being
        // handled. Any later message without a leading 2 clears the mark again.
        _failUpdate = !payload.empty() && payload[0] == std::byte { 2 };
        return true;
    }
    void Update(RoomContext&, double) override
    {
        if (_failUpdate)
            throw std::out_of_range("the update broke the plugin");
    }

private:
    bool _failUpdate = false;
};

class RelayFailureTest : public RelayFixture {
protected:
    void ConfigureServer(RelayServerSettings& settings) override
    {
        // Rooms choose the plugin by this name in their options. The factory builds a new object
        // per call, so a mark set in one plugin does not carry over to another.
        settings.Plugins["failing"] = [] { return std::make_unique<FailingPlugin>(); };
    }
};

TEST_F(RelayFailureTest, APluginThatThrowsEndsItsRoomAloneAndTheRelayServesOn)
{
    std::vector<std::string> errors;
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level == Engine::Log::Level::Error)
            errors.emplace_back(message);
    });
    // The first round fails inside message handling, the second inside an update. Both must end
    // the same way.
    for (const std::byte failure : { std::byte { 1 }, std::byte { 2 } }) {
        SCOPED_TRACE(int(failure));
        errors.clear();
        RelayClient& a = Connect("a");
        RelayClient& b = Connect("b");
        RoomOptions options = Options(2);
        options.Plugin = "failing";
        // Both rounds create a room called "room", which the second can do only because the first
        // one's is gone.
        ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, options));
        RelayClient& other = Connect("other");
        // The neighbour's name differs per round, since the room of the first round may still
        // exist in the second.
        const std::string beside = "beside " + std::to_string(int(failure));
        ASSERT_TRUE(Await(other.CreateRoomAsync(beside, Options(2))).Ok());

        // Taken before the failure and compared as a difference, so rooms left over from an
        // earlier round do not matter.
        const size_t rooms = _server->RoomCount();
        const std::byte payload[] = { failure };
        ASSERT_TRUE(b.SendPluginMessage(payload));
        ASSERT_TRUE(RunUntil([&] { return !a.IsConnected() && !b.IsConnected(); }));
        EXPECT_EQ(a.LastDisconnectCause(), DisconnectCause::Exception);
        EXPECT_EQ(b.LastDisconnectCause(), DisconnectCause::Exception);
        // One failure gives exactly one error line, although two clients were dropped for it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("the room ends"), std::string::npos) << errors[0];

        // The room is gone; the room beside it and the relay itself play on.
        EXPECT_TRUE(RunUntil([&] { return _server->RoomCount() == rooms - 1; }));
        EXPECT_TRUE(other.IsConnected());
        EXPECT_TRUE(_server->Serving());
        RelayClient& again = Connect("a");
        EXPECT_EQ(Await(again.RejoinRoomAsync("room")).Code, ErrorCode::GameDoesNotExist);
        EXPECT_TRUE(Await(again.JoinRoomAsync(beside)).Ok());
        // Destroys the clients of this round, so its references must not be used afterwards and
        // the next round starts with new connections.
        _clients.clear();
    }
    Engine::Log::RemoveSink(sink);
}

/// While it lives, the secure random source fails on the relay's own thread, as a broken system source would; the
/// other threads draw from the system.
class RelaysRandomFails {
public:
    RelaysRandomFails()
        : _before(RAND_get_rand_method())
    {
        // The method is set for the whole process, not per thread; Bytes itself tells the threads
        // apart. The former method is kept so that the destructor can restore it.
        RAND_set_rand_method(&Method);
    }
    ~RelaysRandomFails() { RAND_set_rand_method(_before); }

private:
    static int Bytes(unsigned char* buffer, int count)
    {
        // Linux limits a thread name to 15 characters and a closing zero, which is what this
        // buffer holds.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        // Zero tells the library that no bytes could be drawn, so the caller sees a failing source
        // and not bad data.
        if (std::string_view(name) == "relay")
            return 0;
        // getrandom may deliver fewer bytes than asked for, so the loop continues where the last
        // call stopped. For 32 bytes of which 20 arrive, the next call asks for 12 at offset 20.
        for (int done = 0; done < count;) {
            const ssize_t drawn = getrandom(buffer + done, size_t(count - done), 0);
            if (drawn <= 0)
                return 0;
            done += int(drawn);
        }
        return 1;
    }
    static int Seed(const void*, int) { return 1; }
    static int Add(const void*, int, double) { return 1; }
    // Reports the source as seeded, so that a failure shows up in drawing bytes and nowhere
    // earlier.
    static int Status() { return 1; }
    // The library keeps a pointer to this table, so it is static and outlives each object of the
    // class. Bytes fills both the slot for strong and the one for pseudo-random bytes, so neither
    // gets round the failure.
    static inline const RAND_METHOD Method { Seed, Bytes, nullptr, Add, Bytes, Status };

    const RAND_METHOD* _before;
};

TEST_F(RelayFixture, ARelayWhoseOwnWorkFailsSaysWhyDropsEveryoneAtOnceAndNoLongerServes)
{
    // Outside every connection and room: the nonce that greets a new client cannot be drawn.
    std::vector<std::string> errors;
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level == Engine::Log::Level::Error)
            errors.emplace_back(message);
    });
    RelayClient& a = Connect("a");
    RelayClient& b = Connect("b");
    ASSERT_NO_FATAL_FAILURE(ShareRoom(a, { &b }, Options(2)));
    {
        // The failure begins only after a and b are connected and share a room, and the inner
        // scope keeps it up until the relay has stopped and the late client has its answer.
        RelaysRandomFails failing;
        // This connection makes the relay draw a nonce on its own thread, which is what sets off
        // the failure.
        const auto late = NewClient(SettingsFor("late")).ConnectAsync();
        EXPECT_TRUE(RunUntil([&] { return !_server->Serving(); }));
        // The client in the middle of connecting must get an answer too, not only those already in
        // a room.
        EXPECT_TRUE(RunUntil([&] { return !a.IsConnected() && !b.IsConnected() && late.IsDone(); }));
        EXPECT_FALSE(late.Result().Ok());
    }
    Engine::Log::RemoveSink(sink);
    EXPECT_EQ(a.LastDisconnectCause(), DisconnectCause::Exception);
    EXPECT_EQ(b.LastDisconnectCause(), DisconnectCause::Exception);
    // Comparing the whole list checks both the reason and that it is logged just once.
    EXPECT_EQ(errors, std::vector<std::string> { "the relay stopped: the secure random source failed" });
}

TEST(RelayPort, ARestartTakesTheEarlierPortWhileItIsFreeAndAnotherWhenItIsNot)
{
    Relay::RelayServerSettings settings;
    settings.Password = "secret";
    uint16_t earlier = 0;
    {
        Relay::RelayServer first(settings);
        // Binding alone settles the port; no thread has to be started for it. The end of the scope
        // destroys this server and frees the port again.
        first.Bind();
        earlier = first.Port();
    }
    // A preference, not a demand: the first server below gets the port because it is free, and the
    // next one falls back to another because the first still holds it.
    settings.PreferredPort = earlier;
    Relay::RelayServer again(settings);
    again.Bind();
    EXPECT_EQ(again.Port(), earlier);
    Relay::RelayServer beside(settings);
    beside.Bind();
    EXPECT_NE(beside.Port(), earlier);
    EXPECT_NE(beside.Port(), 0);
}

TEST(RelayStart, ARelayWhoseThreadCannotStartSaysSoAndStartsOnTheNextTry)
{
    // In this style the child process runs the test binary anew instead of continuing from a fork,
    // so it does not inherit a state shaped by threads of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, and its exit code carries the verdict: 0 only if the
    // first start threw with the expected text and the second start and the stop went through.
    EXPECT_EXIT(
        {
            Relay::RelayServerSettings settings;
            settings.Password = "secret";
            Relay::RelayServer relay(settings);
            std::string message;
            {
                Engine::Testing::NoThreadStarts none;
                try {
                    // If this call does not throw, the message stays empty and the child exits
                    // with 1. The object must remain usable after the throw, since the same relay
                    // is started again once threads are allowed.
                    relay.Start();
                } catch (const std::runtime_error& error) {
                    message = error.what();
                }
            }
            relay.Start();
            relay.Stop();
            std::exit(message.find("cannot start its thread") != std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
