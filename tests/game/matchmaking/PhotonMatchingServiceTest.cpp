/*
 * Drives PhotonMatchingService against a relay server, with a second relay client playing the
 * other device. A typical test starts the service, lets the partner join or host a room, and runs
 * simulated time until the recorder has logged the expected event. A match goes through two
 * stages: "complete" when the players are together and the battle starts loading, then "success"
 * once the ready handshake is done. Random co-op, PvP, friend rooms and rejoining share this path
 * but differ in room properties, time limits and the way a failure ends.
 */
#include "MatchingFixture.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Template.h"
#include "game/matchmaking/MatchScoutCandidateSelector.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using Relay::ErrorCode;

// The helpers act only through the partner's own relay connection, so the service under test
// learns of the partner as it would of a real one, through the room. Where a condition reads the
// partner's view, the partner is also handed to RunUntil.
class PhotonMatchingServiceTest : public MatchingFixture {
protected:
    /// The partner's side of random co-op: it joins a waiting room of this difficulty and bracket, as another
    /// device's matching would, and may answer the ready handshake.
    Relay::OperationResult PartnerJoinsRandom()
    {
        partner = ConnectPartner();
        Relay::Properties filter;
        // The filter has to agree with the properties the service puts on its room: difficulty 0,
        // and both start flags still false. A room already marked as started is therefore not
        // found.
        filter.InsertOrAssign("diff", 0);
        filter.InsertOrAssign("MatchInProgress", false);
        filter.InsertOrAssign("pvpstart", false);
        return Await(*partner, partner->JoinRandomRoomAsync({ filter, 4 }));
    }
    void PartnerSetsReady()
    {
        // Readiness is a property of the player, not of the room, so each side publishes its own
        // flag and the other side reads it.
        Relay::Properties ready;
        ready.InsertOrAssign("ready", true);
        EXPECT_TRUE(Await(*partner, partner->SetLocalPlayerPropertiesAsync(ready)).Ok());
    }
    bool WaitForOwnRoom()
    {
        // Both parts are needed: the tests go on to read service->Client()->CurrentRoom() straight
        // after this returns true.
        return RunUntil([&] { return service->IsWaitingForPlayers() && service->Client(); });
    }
    /// The partner's side of a friend match: it hosts a two-seat room under `code` for that difficulty, as the
    /// friend popup of another device would.
    bool PartnerHostsFriendRoom(const std::string& code, int difficulty)
    {
        partner = ConnectPartner();
        Relay::RoomOptions options;
        options.MaxPlayers = 2;
        options.Plugin = "lockstep";
        // The host property holds the public id; difficulty is stored beside it so that a guest
        // can compare it with its own.
        options.CustomProperties.InsertOrAssign("host", partner->PublicUserId());
        options.CustomProperties.InsertOrAssign("diff", difficulty);
        return Await(*partner, partner->CreateRoomAsync(code, options)).Ok();
    }
};

TEST_F(PhotonMatchingServiceTest, ALoneSeekerWaitsInARoomAndTheJoiningPartnerCompletesTheMatchAfterBothAreReady)
{
    AddService();
    service->StartRandomMatching();
    service->StartRandomMatching(); // a second start while matching does nothing
    ASSERT_TRUE(WaitForOwnRoom());
    // The room is inspected while the service is still alone in it, so these values are the ones
    // it was created with.
    const Relay::RoomState* room = service->Client()->CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->MaxPlayers, 4);
    EXPECT_EQ(room->PlayerTtlMs, 300'000);
    EXPECT_EQ(room->EmptyRoomTtlMs, 120'000);
    EXPECT_EQ(ReadIntProperty(room->CustomProperties, "lv"), 1);
    EXPECT_EQ(ReadIntProperty(room->CustomProperties, "br"), 0);
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::Lobby);

    ASSERT_TRUE(PartnerJoinsRandom().Ok());
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("complete"); }));
    // At "complete" the client has already been handed to PhotonMatchSession and the phase has
    // moved from Lobby to SceneLoading, but "success" must still be held back until the partner is
    // ready.
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::SceneLoading);
    ASSERT_TRUE(PhotonMatchSession::Client());
    EXPECT_FALSE(PhotonMatchSession::IsRejoinSession());
    EXPECT_FALSE(recorder->Has("success"));
    PartnerSetsReady();
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("success"); }));

    // What the partner sees: the room closed and marked started, and this device ready.
    ASSERT_TRUE(RunUntil(
        [&] { return ReadFlagProperty(partner->CurrentRoom()->CustomProperties, "MatchInProgress"); }, partner.Get()));
    EXPECT_FALSE(partner->CurrentRoom()->IsOpen);
    // The service created the room, so it is the master, and its player entry can be found through
    // MasterActor.
    const Relay::PlayerInfo* device = partner->FindPlayer(partner->CurrentRoom()->MasterActor);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(ReadFlagProperty(device->CustomProperties, "ready"));
    EXPECT_FALSE(service->IsMatching());
}

TEST_F(PhotonMatchingServiceTest, APartnerWhoNeverGetsReadyDivertsToTheFailureWhenNoBotServiceIsSet)
{
    AddService();
    service->StartRandomMatching();
    ASSERT_TRUE(WaitForOwnRoom());
    ASSERT_TRUE(PartnerJoinsRandom().Ok());
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("complete"); }));
    // The handshake allows 7 s. After 6.5 s nothing may have failed yet, and the further 2 s reach
    // 8.5 s, which leaves room for the failure to arrive.
    RunFor(6.5);
    EXPECT_FALSE(recorder->Has("failed handshake_timeout"));
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("failed handshake_timeout"); }, nullptr, 2));
    EXPECT_FALSE(recorder->Has("success"));
}

TEST_F(PhotonMatchingServiceTest, ThePartnerLeavingWhileTheBattleLoadsDivertsOnceWithItsActorNumber)
{
    AddService();
    service->StartRandomMatching();
    ASSERT_TRUE(WaitForOwnRoom());
    ASSERT_TRUE(PartnerJoinsRandom().Ok());
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("complete"); }));
    // Read before the partner leaves, because the expected reason text ends with this number.
    const int32_t actor = partner->LocalPlayer()->ActorNumber;
    ASSERT_TRUE(Await(*partner, partner->LeaveRoomAsync()).Ok());
    const std::string reason = "failed opponent_left_during_load actor=" + std::to_string(actor);
    ASSERT_TRUE(RunUntil([&] { return recorder->Has(reason); }));
    // Eight seconds run past the 7 s handshake limit. The count of one and the absent time-out
    // show that the departure ended the handshake, so the same match does not fail a second time.
    RunFor(8);
    EXPECT_EQ(std::ranges::count(recorder->Log, reason), 1);
    EXPECT_FALSE(recorder->Has("failed handshake_timeout"));
}

TEST_F(PhotonMatchingServiceTest, TheTimeOutFiresOnceWhileWaitingAloneAndCancelClosesTheRoom)
{
    AddService();
    service->StartRandomMatching();
    ASSERT_TRUE(WaitForOwnRoom());
    // No bot settings: a random co-op matching never times out.
    EXPECT_EQ(service->MatchTimeoutSeconds(), 0);
    RunFor(5);
    EXPECT_FALSE(recorder->Has("timeout"));

    // The name is copied now because cancelling drops the client, and the room state can no longer
    // be reached through the service afterwards.
    const std::string roomName = service->Client()->CurrentRoom()->Name;
    service->CancelMatching();
    // Cancelling takes effect locally within the call: these checks run no time in between. Only
    // the relay hears of it later.
    EXPECT_FALSE(service->IsMatching());
    EXPECT_FALSE(service->Client());
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::None);
    // The closed room takes nobody in, once the relay has heard the close and the disconnect after it.
    ASSERT_TRUE(RunUntil([&] { return server->ClientCount() == 0; }));
    partner = ConnectPartner();
    // The answer is GameClosed and not a missing room, since the relay still keeps the empty room
    // for a while; closing it is what turns newcomers away.
    EXPECT_EQ(Await(*partner, partner->JoinRoomAsync(roomName)).Code, ErrorCode::GameClosed);
    // A cancel by the player raises no event at all. The message reads front() only when the check
    // fails, and then the log has an entry.
    EXPECT_TRUE(recorder->Log.empty()) << recorder->Log.front();
}

TEST_F(PhotonMatchingServiceTest, BotSettingsGiveARandomCoopMatchingItsTimeOut)
{
    Engine::TemplateError error;
    // The shortest and longest delay are both 4, so the delay drawn between them can only be 4 s
    // and the test can rely on exact times.
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Matching", "test/Matching.xml",
        R"(<Node with="PhotonMatchingService" botCommonConfig='{"_minMatchDelay": 4, "_maxMatchDelay": 4, "_lobbyShortcutResidentMax": -1}'/>)",
        &error))
        << error.Text();
    const auto instance = Engine::TemplateLibrary::Instantiate("test/Matching", nullptr);
    ASSERT_TRUE(instance.errors.empty()) << instance.errors.front().Text();
    Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
    service = instance.root->GetComponent<PhotonMatchingService>();
    ASSERT_TRUE(service);
    // This service comes from a template and not from AddService, so the test attaches the
    // recorder itself, before matching starts and can raise anything.
    recorder->Watch(*service);
    service->StartRandomMatching();
    EXPECT_FLOAT_EQ(service->MatchTimeoutSeconds(), 4);
    // The time-out is bracketed: not there at 3.8 s, there by 4.3 s at the latest. The extra
    // second afterwards shows that it does not repeat.
    RunFor(3.8);
    EXPECT_FALSE(recorder->Has("timeout"));
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("timeout"); }, nullptr, 0.5));
    RunFor(1);
    EXPECT_EQ(std::ranges::count(recorder->Log, "timeout"), 1);
}

TEST_F(PhotonMatchingServiceTest, APvpMasterStartsWithThePlayersPresentWhenTheFillTimeRunsOut)
{
    AddService();
    service->StartPvpMatching();
    ASSERT_TRUE(WaitForOwnRoom());
    const Relay::RoomState* room = service->Client()->CurrentRoom();
    EXPECT_EQ(room->MaxPlayers, 6);
    EXPECT_EQ(ReadIntProperty(room->CustomProperties, "diff"), 10000);
    EXPECT_EQ(room->CustomProperties.Find("lv"), nullptr) << "PvP rooms carry no level bracket";

    partner = ConnectPartner();
    Relay::Properties filter;
    // PvP rooms use 10000 in the difficulty property, which keeps co-op seekers filtering for 0
    // out of them and lets this partner in.
    filter.InsertOrAssign("diff", 10000);
    filter.InsertOrAssign("MatchInProgress", false);
    filter.InsertOrAssign("pvpstart", false);
    ASSERT_TRUE(Await(*partner, partner->JoinRandomRoomAsync({ filter, 6 })).Ok());
    // Two of the four players: the master waits out the fill time, then starts with both.
    RunFor(5);
    EXPECT_FALSE(ReadFlagProperty(partner->CurrentRoom()->CustomProperties, "pvpstart"));
    EXPECT_FALSE(recorder->Has("complete"));
    // With the 5 s already waited, the start has to come between 5 and 13 s after the join. The
    // flag is read from the partner's copy of the room, which proves that the master published it.
    ASSERT_TRUE(RunUntil(
        [&] { return ReadFlagProperty(partner->CurrentRoom()->CustomProperties, "pvpstart"); }, partner.Get(), 8));
    // The starting line-up is published as actor numbers: the room's creator is 1 and the partner
    // 2. The vectors are compared element by element, so the order counts too.
    const Relay::PropertyValue* actors = partner->CurrentRoom()->CustomProperties.Find("pvpactors");
    ASSERT_NE(actors, nullptr);
    EXPECT_EQ(std::get<std::vector<int32_t>>(*actors), (std::vector<int32_t> { 1, 2 }));
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("complete"); }));
}

TEST_F(PhotonMatchingServiceTest, TheHostsFriendRoomCarriesItsCodeAndCreatorAndCompletesWhenTheFriendJoins)
{
    AddService();
    service->CreateFriendRoom();
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("created"); }));
    // The code doubles as the room's name, which is why a friend can join knowing nothing but
    // these four digits.
    ASSERT_EQ(recorder->Code.size(), 4u);
    EXPECT_TRUE(std::ranges::all_of(recorder->Code, [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_TRUE(service->IsFriendMatching());
    const Relay::RoomState* room = service->Client()->CurrentRoom();
    EXPECT_EQ(room->Name, recorder->Code);
    EXPECT_EQ(room->MaxPlayers, 2);
    // Other players see the creator's published id, never the id that takes the seat back.
    const auto* host = std::get_if<std::string>(room->CustomProperties.Find("host"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(*host, service->Client()->PublicUserId());
    // The persistent id is what a rejoin uses to claim a seat, so publishing it in the room would
    // let another player take that seat.
    EXPECT_NE(*host, PhotonMatchingService::GetOrCreatePersistentUserId());

    partner = ConnectPartner();
    ASSERT_TRUE(Await(*partner, partner->JoinRoomAsync(recorder->Code)).Ok());
    // Ready is set without waiting for "complete", so the handshake also has to accept a partner
    // whose flag was up before it began.
    PartnerSetsReady();
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("success"); }));
    EXPECT_TRUE(PhotonMatchSession::Client());
}

TEST_F(PhotonMatchingServiceTest, AFriendGuestJoinsByCodeAndIsToldWhyAJoinFails)
{
    AddService();
    // An empty code is refused inside the call, with no time run before the check. An unknown code
    // needs the relay's answer, so the next check waits for it.
    service->JoinFriendRoom("");
    EXPECT_TRUE(recorder->Has("join failed empty_code"));
    service->JoinFriendRoom("4321");
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("join failed not_found"); }));
    EXPECT_FALSE(service->IsMatching());

    // The host offers difficulty 3 while the guest plays 0. The guest can compare them only after
    // entering the room, so a mismatch means joining first and then leaving again.
    ASSERT_TRUE(PartnerHostsFriendRoom("4321", 3));
    service->JoinFriendRoom("4321");
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("join failed difficulty_mismatch"); }));
    // The guest left for good: the room has a free seat again.
    ASSERT_TRUE(RunUntil([&] { return partner->CurrentRoom()->Players.size() == 1; }, partner.Get()));

    // Once the host's room says 0 as well, the same code works. The earlier failures leave nothing
    // behind that blocks a new attempt.
    Relay::Properties sameDifficulty;
    sameDifficulty.InsertOrAssign("diff", 0);
    ASSERT_TRUE(Await(*partner, partner->SetRoomPropertiesAsync(sameDifficulty)).Ok());
    service->JoinFriendRoom("4321");
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("complete"); }));
    PartnerSetsReady();
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("success"); }));
}

TEST_F(PhotonMatchingServiceTest, AFailedFriendMatchSendsTheGuestBackWithoutKeepingItsSeat)
{
    AddService();
    ASSERT_TRUE(PartnerHostsFriendRoom("7777", 0));
    service->JoinFriendRoom("7777");
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("complete"); }));
    // The host never gets ready: after the handshake's 7 s the guest is back in the lobby...
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("lost handshake_timeout"); }, nullptr, 9));
    // Unlike a random match, which ends with "failed", a friend match ends with "lost": the
    // session is cleared and the phase returns to None, ready for another try.
    EXPECT_FALSE(PhotonMatchSession::Client());
    EXPECT_EQ(MatchPhaseTracker::Current(), EMatchPhase::None);
    // ...and gone from the room for good, so that it can join the waiting host again.
    ASSERT_TRUE(RunUntil([&] { return partner->CurrentRoom()->Players.size() == 1; }, partner.Get()));
    service->JoinFriendRoom("7777");
    // The log still holds the "complete" of the first attempt, so the second one is recognised by
    // the count and not by Has.
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(recorder->Log, "complete") == 2; }));
}

TEST_F(PhotonMatchingServiceTest, AGuestWhoCancelsGivesTheSeatBackAndCanJoinTheWaitingHostAgain)
{
    AddService();
    ASSERT_TRUE(PartnerHostsFriendRoom("5555", 0));
    // The host is away (inactive, still holding its seat): the guest waits in the room for it.
    auto away = partner->DisconnectAsync();
    ASSERT_TRUE(RunUntil([&] { return away.IsDone(); }, partner.Get()));
    service->JoinFriendRoom("5555");
    // The room has both seats taken, yet the guest keeps waiting: an inactive host does not
    // complete the match.
    ASSERT_TRUE(RunUntil([&] { return service->IsWaitingForPlayers() && service->Client(); }));
    service->CancelMatching();
    // Zero means that both are gone from the relay's connections, the host since its disconnect
    // and the guest since the cancel. Joining again earlier could run into the first connection.
    ASSERT_TRUE(RunUntil([&] { return server->ClientCount() == 0; }));
    // A guest that only disconnected would hold the second seat as inactive, and its next join would be refused.
    service->JoinFriendRoom("5555");
    ASSERT_TRUE(RunUntil([&] { return service->IsWaitingForPlayers() && service->Client(); }));
    // Two entries are the inactive host and the returned guest.
    EXPECT_EQ(service->Client()->CurrentRoom()->Players.size(), 2u);
    EXPECT_FALSE(std::ranges::any_of(recorder->Log, [](const std::string& e) { return e.starts_with("join failed"); }));
}

TEST_F(PhotonMatchingServiceTest, ARejoinTakesTheSeatBackUnderThePersistentId)
{
    AddService();
    // Without a room name there is nothing to ask the relay, so the task is already finished with
    // false when it is returned.
    auto empty = service->TryRejoin("", "local", "");
    ASSERT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Result());

    service->StartRandomMatching();
    ASSERT_TRUE(WaitForOwnRoom());
    ASSERT_TRUE(PartnerJoinsRandom().Ok());
    PartnerSetsReady();
    ASSERT_TRUE(RunUntil([&] { return recorder->Has("success"); }));
    const std::string roomName = service->Client()->CurrentRoom()->Name;
    // Name and actor number are saved now, because they are compared after this client has been
    // dropped.
    const int32_t actor = service->Client()->LocalPlayer()->ActorNumber;
    // The connection drops; the partner plays on.
    PhotonMatchSession::Client()->DisconnectAsync().Forget();
    PhotonMatchSession::Clear();
    // Waits until only the partner is connected, so that the relay already counts the old seat as
    // abandoned when the rejoin asks for it.
    ASSERT_TRUE(RunUntil([&] { return server->ClientCount() == 1; }));

    auto rejoin = service->TryRejoin(roomName, "local", "ignored");
    ASSERT_TRUE(RunUntil([&] { return rejoin.IsDone(); }));
    ASSERT_TRUE(rejoin.Result());
    ASSERT_TRUE(PhotonMatchSession::Client());
    EXPECT_TRUE(PhotonMatchSession::IsRejoinSession());
    // The unchanged actor number is the proof of a rejoin: entering as a new player would have
    // given another number in the same room.
    EXPECT_EQ(PhotonMatchSession::Client()->LocalPlayer()->ActorNumber, actor);
    EXPECT_EQ(PhotonMatchSession::Client()->CurrentRoom()->Name, roomName);
}

TEST_F(PhotonMatchingServiceTest, ThePersistentIdIsKeptUntilCleared)
{
    const std::string first = PhotonMatchingService::GetOrCreatePersistentUserId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(PhotonMatchingService::GetOrCreatePersistentUserId(), first);
    EXPECT_EQ(Engine::DataFolder::Current().Preferences().GetString("PhotonPersistentUserId"), first);
    // Clearing removes the stored key itself, and the next request then creates and returns a
    // different id instead of the old one.
    PhotonMatchingService::ClearPersistentUserId();
    EXPECT_FALSE(Engine::DataFolder::Current().Preferences().HasKey("PhotonPersistentUserId"));
    EXPECT_NE(PhotonMatchingService::GetOrCreatePersistentUserId(), first);
}

} // namespace
} // namespace Morvane::Template::Testing
