/*
 * Runs a real local match through the session service and checks what the code around it then
 * sees: the raised events, the frames behind QuantumViewFrame, the resolved slots and slot
 * authority. The fixture subscribes an event recorder first, each test starts a session and runs
 * frames with ticks, and then reads the verified frame. Much of that state is static, so tests
 * that change the bot match flag, the time scale or the service locator put it back. The second
 * fixture adds a frame batch service whose send steps the test drives by hand with its own clock.
 */
#include "game/battle/rules/session/QuantumSessionService.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Runner.h"
#include "simulation/commands/ForceDefeatCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Keeps what the service announces. The count runs on over sessions of one test, so a session
// replaced by a second start leaves `started` at 2.
class SessionEvents final : public Engine::Object {
public:
    void Started() { ++started; }
    void Failed(const std::string& reason) { failures.push_back(reason); }
    void Added(int32_t localSlot, PlayerNumber player) { added.emplace_back(localSlot, player.Value); }
    int started = 0;
    std::vector<std::string> failures;
    std::vector<std::pair<int32_t, int32_t>> added;
};

class QuantumSessionServiceTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        service = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        events = Engine::New<SessionEvents>();
        // Subscribed before any start, because a local start is already done when its call returns
        // and its events would otherwise be missed.
        service->OnSessionStarted().Subscribe(events.Get(), &SessionEvents::Started);
        service->OnSessionFailed().Subscribe(events.Get(), &SessionEvents::Failed);
        service->OnLocalPlayerAdded().Subscribe(events.Get(), &SessionEvents::Added);
    }
    static RuntimeConfigBuilder Builder()
    {
        return [](RuntimeConfig& config) {
            config.Seed = 77;
            config.MaxLife = 10;
            // The wave count, the two wave times and the two spawn configs all describe two waves;
            // change them together.
            config.WaveMaxWave = 2;
            config.WaveTimes = { Fixed::FromInt(30), Fixed::FromInt(30) };
            config.WaveSpawnConfigs.resize(2);
            config.IsIdleMode = true; // a local start's own mode wins
        };
    }

    Engine::Ref<QuantumSessionService> service;
    Engine::Owned<SessionEvents> events;
};

TEST_F(QuantumSessionServiceTest, ABotStartAddsTheHumanAndTheBotAndResolvesBoth)
{
    ServerMy::Init();
    ServerMy::Info().GamerId = "gamer-7";
    ServerMy::Info().SetNickName("Moss Wren");
    auto start = service->StartLocalBotSession(1, Builder(), {});
    // A local start completes inside the call, with no tick needed, so the runner can be compared
    // right after it.
    ASSERT_TRUE(start.IsDone());
    ASSERT_TRUE(service->IsRunning());
    EXPECT_EQ(events->started, 1);
    EXPECT_EQ(QuantumViewFrame::RunningGame(), service->Runner().get());
    const auto& config = QuantumViewFrame::Verified()->Config<RuntimeConfig>();
    EXPECT_FALSE(config.IsIdleMode);
    EXPECT_EQ(config.Seed, 77);

    Tick(0.1);
    ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    // Slots count from 0 and player numbers from 1: the human is slot 0 and player 1, the bot slot
    // 1 and player 2. The added events carry the same pairs.
    EXPECT_EQ(LocalPlayerSlotResolver::UserSlot(), 0);
    EXPECT_EQ(LocalPlayerSlotResolver::UserPlayerIndex(), PlayerNumber(1));
    EXPECT_EQ(LocalPlayerSlotResolver::UserGlobalSlot(), PlayerSlot(0));
    EXPECT_EQ(LocalPlayerSlotResolver::BotSlot(), 1);
    EXPECT_EQ(LocalPlayerSlotResolver::BotPlayerIndex(), PlayerNumber(2));
    EXPECT_EQ(events->added, (std::vector<std::pair<int32_t, int32_t>> { { 0, 1 }, { 1, 2 } }));
    // The human plays under the account's name, which the other players and the result screens show.
    const auto* human = QuantumViewFrame::Verified()->GetPlayerData<RuntimePlayer>(0);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->Nickname, "Moss Wren");
    EXPECT_EQ(human->GamerId, "gamer-7");
    ServerMy::Init();
    const auto* bot = QuantumViewFrame::Verified()->GetPlayerData<RuntimePlayer>(1);
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->IsBot);
    // The difficulty is the first argument of the bot start.
    EXPECT_EQ(bot->BotDifficulty, 1);
    // A local session gives this device authority over every slot.
    BotMatchSession::SetActive(std::nullopt, false);
    EXPECT_TRUE(SlotAuthorityResolver::HasAuthority(1));
    // The flag is static. Left set, it would give later tests authority over slot 1, which the
    // co-op tests below expect to be refused.
    BotMatchSession::Clear();

    auto stop = service->StopSession();
    EXPECT_TRUE(stop.IsDone());
    EXPECT_FALSE(service->IsRunning());
    EXPECT_TRUE(service->IsShuttingDown());
    EXPECT_EQ(QuantumViewFrame::RunningGame(), nullptr);
    EXPECT_FALSE(LocalPlayerSlotResolver::IsResolved());
}

TEST_F(QuantumSessionServiceTest, SoloStartsAddOnePlayerWithTheirOwnMode)
{
    auto start = service->StartLocalTutorialSession(Builder(), {});
    Tick(0.1);
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Config<RuntimeConfig>().IsTutorialMode);
    EXPECT_FALSE(frame->Config<RuntimeConfig>().IsIdleMode);
    EXPECT_TRUE(frame->IsPlayerAdded(0));
    EXPECT_FALSE(frame->IsPlayerAdded(1));

    // A new start replaces the running session.
    auto dungeon = service->StartLocalDungeonSession(5, Builder(), {});
    Tick(0.1);
    // The frame is fetched again because the earlier pointer came from the game of the replaced
    // session.
    frame = QuantumViewFrame::Verified();
    EXPECT_TRUE(frame->Config<RuntimeConfig>().IsDungeonMode);
    EXPECT_EQ(frame->Config<RuntimeConfig>().DungeonIdx, 5);
    EXPECT_EQ(events->started, 2);
}

TEST_F(QuantumSessionServiceTest, AnOnlineStartWithoutAClientFailsAtOnce)
{
    auto start = service->StartSession({}, Builder(), {});
    EXPECT_TRUE(start.IsDone());
    EXPECT_EQ(events->failures, std::vector<std::string> { "client_null" });
    EXPECT_FALSE(service->IsRunning());
    // The reason goes out twice, once through the failed event and once in the error log that the
    // fixture collects.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("client_null"), std::string::npos);
}

TEST_F(QuantumSessionServiceTest, AnAwayPlayerWithoutAPartnerKeepsAuthorityOverItsOwnSlot)
{
    // An online co-op match (no local flag) in which only this device's player joined.
    auto start = service->StartLocalTutorialSession(Builder(), {});
    Tick(0.1);
    SwitchSlotControlCommand away;
    away.SlotIndex = 0;
    away.TargetMode = 2;
    ASSERT_EQ(service->Runner()->Send(0, away), Lockstep::SendResult::Sent);
    // A command takes effect in a later frame, so 0.15 s is run before the verified frame is read.
    Ticks(3, 0.05);
    ASSERT_EQ(PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), 0), 2);
    // The unused second slot reads as human control, but nobody is there to act for this one.
    EXPECT_FALSE(SlotAuthorityResolver::HasOtherDelegate(*QuantumViewFrame::Verified(), 0));
    EXPECT_TRUE(SlotAuthorityResolver::HasAuthority(0));
    // Authority ends at the device's own slot: the empty slot 1 is refused, and so is -1, which
    // names no slot.
    EXPECT_FALSE(SlotAuthorityResolver::HasAuthority(1));
    EXPECT_FALSE(SlotAuthorityResolver::HasAuthority(-1));
}

TEST_F(QuantumSessionServiceTest, ADeviceThatDoesNotKnowItsSlotYetActsForNobody)
{
    // An online co-op match (no local flag) before this device's player is confirmed.
    auto start = service->StartLocalTutorialSession(Builder(), {});
    Tick(0.1);
    // Puts the resolver back to not knowing the slot while the session itself runs on.
    LocalPlayerSlotResolver::Shutdown();
    ASSERT_FALSE(LocalPlayerSlotResolver::IsResolved());
    EXPECT_FALSE(SlotAuthorityResolver::HasAuthority(0));
    EXPECT_FALSE(SlotAuthorityResolver::HasAuthority(1));
    EXPECT_TRUE(SlotAuthorityResolver::HasAuthority(0, 0)) << "a slot the caller names counts";
}

TEST_F(QuantumSessionServiceTest, TheRunnerFollowsScaledTimeOnlyWhenAsked)
{
    auto start = service->StartLocalBotSession(0, Builder(), {});
    Engine::Time::SetTimeScale(0);
    Ticks(30, 1.0 / 30);
    const int32_t realTimeTicks = QuantumViewFrame::Verified()->Number();
    // The scale is 0, yet 30 ticks of 1/30 s still bring about 30 frames, since the runner follows
    // real time by default. One frame is allowed for rounding.
    EXPECT_GE(realTimeTicks, 29);
    service->SetUseScaledTime(true);
    // With scaled time each tick now adds 0 s, so the frame number has to stay exactly where it
    // was.
    Ticks(30, 1.0 / 30);
    EXPECT_EQ(QuantumViewFrame::Verified()->Number(), realTimeTicks);
    // The time scale is global and would hold back later tests.
    Engine::Time::SetTimeScale(1);
}

/// The ways out of a match that the network lifecycle channel is asked for.
class WaysOut final : public Engine::Object {
public:
    // Adds the event hub and takes its lifecycle channel, so an instance must exist before the
    // failure it is meant to hear.
    WaysOut()
        : channel(Testing::AddGameEventHub()->GetEvent<NetworkLifecycleEventChannel>())
    {
        channel->OnReturnToLobbyRequested.Subscribe(this, &WaysOut::ToLobby);
        channel->OnLocalDisconnected.Subscribe(this, &WaysOut::Disconnected);
    }
    // The channel holds subscriptions to this object, which must be gone before the object is.
    ~WaysOut() override
    {
        channel->OnReturnToLobbyRequested.Unsubscribe(this, &WaysOut::ToLobby);
        channel->OnLocalDisconnected.Unsubscribe(this, &WaysOut::Disconnected);
    }
    void ToLobby() { ++toLobby; }
    void Disconnected(Relay::DisconnectCause cause) { disconnects.push_back(cause); }
    Engine::Ref<NetworkLifecycleEventChannel> channel;
    int toLobby = 0;
    std::vector<Relay::DisconnectCause> disconnects;
};

TEST_F(QuantumSessionServiceTest, AMatchWhoseRunnerFailsIsLeftForTheLobbyOnceAndTheNextOneRuns)
{
    auto waysOut = Engine::New<WaysOut>();
    // Hides the fixture's `errors` list. This one counts only error messages that carry the thrown
    // text, so other log lines do not disturb it.
    int errors = 0;
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level == Engine::Log::Level::Error && message.find("the rules broke") != std::string_view::npos)
            ++errors;
    });
    auto start = service->StartLocalBotSession(0, Builder(), {});
    Ticks(5);
    // Throws from inside the runner's own input poll, so the failure arises while the session is
    // being advanced and not in the test's call.
    service->Runner()->OnPollInput = [](int32_t) { throw std::runtime_error("the rules broke"); };
    Ticks(30);
    const int32_t frozenAt = QuantumViewFrame::Verified()->Number();
    Ticks(10);
    // The sink writes to a local variable by reference and must not outlive it.
    Engine::Log::RemoveSink(sink);
    // Before, the failure came again every frame under a frozen battle, and nothing took the player out of it.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(waysOut->toLobby, 1);
    EXPECT_TRUE(waysOut->disconnects.empty());
    EXPECT_EQ(QuantumViewFrame::Verified()->Number(), frozenAt);

    // Started without a stop first: a failed match must not block the next one, nor may the new
    // match ask for the lobby again.
    auto again = service->StartLocalBotSession(0, Builder(), {});
    ASSERT_TRUE(again.IsDone());
    const int32_t begunAt = QuantumViewFrame::Verified()->Number();
    Ticks(10);
    EXPECT_GT(QuantumViewFrame::Verified()->Number(), begunAt);
    EXPECT_EQ(waysOut->toLobby, 1);
    auto stop = service->StopSession();
}

TEST_F(QuantumSessionServiceTest, TheRulesDrawsAfterAMatchGoOnAsIfItHadDrawnNothing)
{
    // The draws after a match of as many hits as it came to: a tutorial's words take longer to read in one language.
    const auto drawsAfterAMatchOf = [this](int hits) {
        Engine::Random& rules = Engine::Random::Shared();
        // Every run begins from the same shared stream, so any difference in the later draws can
        // come only from the number of hits.
        rules.Seed(5);
        auto start = service->StartLocalBotSession(0, Builder(), {});
        std::vector<uint32_t> drawn;
        for (int hit = 0; hit < hits; ++hit)
            drawn.push_back(rules.NextUInt32());
        auto stop = service->StopSession();
        std::vector<uint32_t> after { rules.NextUInt32(), rules.NextUInt32(), rules.NextUInt32() };
        return std::pair { drawn, after };
    };
    const auto [firstDrawn, after] = drawsAfterAMatchOf(3);
    EXPECT_EQ(drawsAfterAMatchOf(1).second, after);
    EXPECT_EQ(drawsAfterAMatchOf(0).second, after);
    // The match drew what it always drew, from the stream as it stood, and what follows repeats none of it.
    Engine::Random asBefore(5);
    EXPECT_EQ(
        firstDrawn, (std::vector<uint32_t> { asBefore.NextUInt32(), asBefore.NextUInt32(), asBefore.NextUInt32() }));
    // Simply rewinding the stream to where the match began would pass the comparisons above too,
    // but it would hand out the match's own first three draws again.
    EXPECT_NE(after, firstDrawn);
}

class FrameBatchServiceTest : public QuantumSessionServiceTest {
protected:
    void SetUp() override
    {
        QuantumSessionServiceTest::SetUp();
        batch = Engine::SceneManager::ActiveScene().CreateRoot("batch")->AddComponent<FrameBatchService>();
        // Enabled, the component could send on a tick and change the pending counts between two
        // steps.
        batch->SetEnabled(false); // the test drives the send steps
    }
    // A failed ASSERT in here returns only from this helper; the calling test goes on.
    void StartAndResolve()
    {
        start = service->StartLocalBotSession(0, Builder(), {});
        Tick(0.1);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    void EnqueueDamages(int count)
    {
        for (int i = 0; i < count; ++i)
            batch->EnqueueDamage({ 1, 1 }, Fixed::FromInt(1), false, {}, {}, 0, {});
    }
    static std::unique_ptr<Lockstep::Command> Summon()
    {
        auto command = std::make_unique<SpellSummonCommand>();
        command->PlayerIndex = 1;
        return command;
    }

    // Held as a member so that the task outlives the helper that starts it.
    Engine::Task<> start;
    Engine::Ref<FrameBatchService> batch;
};

TEST_F(FrameBatchServiceTest, ABatchTakesSixteenUnitOpsAndOneSharedBudgetOfEntriesDamageFirst)
{
    StartAndResolve();
    EnqueueDamages(200);
    for (int i = 0; i < 10; ++i)
        batch->EnqueueDebuff({ 1, 1 }, 1, Fixed::FromInt(1), {}, {}, 1, 1);
    for (int i = 0; i < 20; ++i)
        batch->EnqueueUnitOp(Summon());

    // One batch takes 16 of the 20 unit ops and 128 entries. Damage goes first, so 200 - 128 = 72
    // damages stay behind with all 10 debuffs.
    batch->SendStep(1.0);
    EXPECT_EQ(batch->PendingUnitOps(), 4u);
    EXPECT_EQ(batch->PendingEntries(), 72u + 10u);
    batch->SendStep(1.02); // within 0.05 s of the last send: nothing leaves
    EXPECT_EQ(batch->PendingEntries(), 82u);
    // 0.06 s after the last send that went out; the remaining 82 entries and 4 unit ops fit into
    // one batch.
    batch->SendStep(1.06);
    EXPECT_EQ(batch->PendingUnitOps(), 0u);
    EXPECT_EQ(batch->PendingEntries(), 0u);
}

TEST_F(FrameBatchServiceTest, BeforeTheSlotResolvesOnlyEntriesAreTrimmedToTheCap)
{
    EnqueueDamages(1100);
    for (int i = 0; i < 5; ++i)
        batch->EnqueueUnitOp(Summon());
    batch->SendStep(1.0);
    // The cap of 1024 covers both queues: 5 unit ops leave room for 1019 entries, so 81 of the
    // 1100 are dropped.
    EXPECT_EQ(batch->PendingEntries(), 1019u);
    EXPECT_EQ(batch->PendingUnitOps(), 5u);

    batch->Clear();
    for (int i = 0; i < 1030; ++i)
        batch->EnqueueUnitOp(Summon());
    batch->SendStep(2.0);
    batch->SendStep(3.0);
    // Unit ops are kept even when they alone exceed the cap; the overflow is only logged.
    EXPECT_EQ(batch->PendingUnitOps(), 1030u);
    ASSERT_EQ(errors.size(), 1u); // logged once per overflow episode
    EXPECT_NE(errors[0].find("unitOps=1030"), std::string::npos);
}

TEST_F(FrameBatchServiceTest, OnceResolvedTheEntriesLeftAfterASendAreTrimmedToTheCapOldestFirst)
{
    // Hits reported faster than the batches carry them: without the trim they would wait ever longer, and so would
    // the debuff behind them.
    StartAndResolve();
    EnqueueDamages(1500);
    batch->EnqueueDebuff({ 1, 1 }, 1, Fixed::FromInt(1), {}, {}, 1, 1);
    batch->SendStep(1.0);
    // Of 1501 entries 128 are sent, leaving 1373, and the trim then drops 349 to reach 1024. The
    // loop's steps are 0.06 s apart, so each of the eight sends 128 entries.
    EXPECT_EQ(batch->PendingEntries(), 1024u);
    for (int send = 1; send <= 8; ++send)
        batch->SendStep(1.0 + 0.06 * send);
    EXPECT_EQ(batch->PendingEntries(), 0u); // what the trim kept leaves in eight batches
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameBatchServiceTest, AUnitOpWithoutATagIsRefusedAndTheSenderFallsBackToTheGame)
{
    EXPECT_THROW(batch->EnqueueUnitOp(std::make_unique<ForceDefeatCommand>()), std::invalid_argument);
    EXPECT_THROW(batch->EnqueueUnitOp(nullptr), std::invalid_argument);

    // Without a batch service and a game the sender does nothing; with a registered service it queues.
    UnitOpCommandSender::Send(Summon());
    SceneServiceLocator::Initialize();
    SceneServiceLocator::Instance()->Register<FrameBatchService>(batch);
    UnitOpCommandSender::Send(Summon());
    // Exactly one: the send made before the service was registered left nothing behind to be
    // queued later.
    EXPECT_EQ(batch->PendingUnitOps(), 1u);
    // The locator is shared, so the batch is taken out before its scene goes.
    SceneServiceLocator::Instance()->Unregister<FrameBatchService>();
}

} // namespace
} // namespace Morvane::Template
