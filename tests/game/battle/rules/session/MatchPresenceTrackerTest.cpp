/*
 * Plays matches of two clients through a relay to check who holds the partner's slot after he
 * leaves, drops out or claims it back, and what then becomes of the game speed. StartMatch comes
 * first in each test: it brings the device into slot 0 and the partner into slot 1, then attaches
 * the tracker. The tests then take the partner away and run frames until the verified frame, the
 * tracker or the speed shows the outcome. The speed tests go on through HandPartnerToVipBot and
 * PartnerReturns, in that order, as the bot must hold the slot before it can be claimed back.
 */
#include "game/battle/rules/session/MatchPresenceTracker.h"

#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/ISlotController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/OnlineRunner.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace Morvane::Template {
namespace {

// Besides human and bot, the tests look for a partner marked absent, whose slot merely reads as
// not human. Waiting for a bot therefore means comparing with ControlModeBot, not testing for a
// nonzero mode.
constexpr uint8_t ControlModeHuman = 0;
constexpr uint8_t ControlModeBot = 1;
// A match seed whose take-over bot in the partner's slot rolls VIP.
constexpr int32_t VipBotSeed = 6;

/// This device opens a co-op room and its match (so it is the master client); a partner's plain runner joins.
class MatchPresenceTrackerTest : public Testing::RelayMatchFixture {
protected:
    void SetUp() override
    {
        RelayMatchFixture::SetUp();
        // Registered before the hero manager initializes, which is given null and so depends on
        // the locator. The fixture keeps ownership of the calculator, and TearDown unregisters it
        // while the field is still alive.
        GlobalServiceLocator::Instance().Register<StatCalculator>(calculator.Get());
        auto heroes = Engine::SceneManager::ActiveScene().CreateRoot("heroes")->AddComponent<HeroManager>();
        auto init = heroes->Initialize(nullptr); // takes the calculator the bot brain will use
    }
    void TearDown() override
    {
        // The partner's runner goes before the client it was started with.
        partner.reset();
        partnerClient = nullptr;
        GlobalServiceLocator::Instance().Unregister<StatCalculator>();
        RelayMatchFixture::TearDown();
    }
    // The order decides the slots: the device has its slot resolved before the partner joins, so
    // it holds 0 and the partner gets 1, the number used throughout these tests.
    void StartMatch(int32_t seed = 5)
    {
        client = JoinRoom("device");
        auto start = service->StartSession(client, [seed](RuntimeConfig& config) { config.Seed = seed; }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
        ASSERT_TRUE(RunUntil([&] { return LocalPlayerSlotResolver::IsResolved(); }));
        partnerClient = JoinRoom("partner");
        // A fatal assertion inside a helper returns from that helper alone, so the wrapper is what
        // stops this method too.
        ASSERT_NO_FATAL_FAILURE(StartPartner(
            partnerClient, std::make_shared<RuntimeConfig>(), std::make_shared<RuntimePlayer>(), partnerClient.Get()));
        // Waits for the partner's data in the verified frame, so the tracker below starts with
        // both players present. The frame pointer is tested first because there may be no verified
        // frame yet.
        ASSERT_TRUE(RunUntil(
            [&] {
                return QuantumViewFrame::Verified() && QuantumViewFrame::Verified()->GetPlayerData<RuntimePlayer>(1);
            },
            partnerClient.Get()));
        ASSERT_TRUE(client->IsMasterClient());
        tracker = Engine::SceneManager::ActiveScene().CreateRoot("presence")->AddComponent<MatchPresenceTracker>();
        tracker->Initialize(service, client, {}, {},
            std::make_shared<BotProfileResolver>(BotProfileResolver::LoadAsset(MorvaneSourceDir() / "content")));
    }
    /// The partner leaves for good; the VIP bot that takes the slot over may raise the speed at once, or with
    /// `boostAtOnce` false after its membership's wait.
    void HandPartnerToVipBot(bool boostAtOnce = true)
    {
        partner.reset();
        auto leave = partnerClient->LeaveRoomAsync(false);
        ASSERT_TRUE(RunUntil([&] { return leave.IsDone(); }, partnerClient.Get()));
        // Waits for the brain's context as well as for the bot, since the next lines dereference
        // it.
        ASSERT_TRUE(RunUntil([&] { return tracker->HasLocalBot(1) && PartnerBot(); }, nullptr, 10));
        // Holds only if the match was started with VipBotSeed. Without a VIP bot the speed tests
        // would prove nothing.
        ASSERT_TRUE(PartnerBot()->Memory.IsVipBot) << "the seed rolls a VIP";
        if (boostAtOnce)
            PartnerBot()->Memory.GameStartTime = -999.0f; // its membership's wait is over
    }
    BotContext* PartnerBot() const
    {
        // Null while slot 1 has no bot controller, or one without a brain. The tests fetch the
        // context anew for each use instead of keeping the pointer past the bot's departure.
        const auto bot = std::dynamic_pointer_cast<BotSlotController>(service->SlotRegistry().Get(1));
        return bot && bot->Brain() ? bot->Brain()->Context() : nullptr;
    }
    /// The partner claims the slot back, as a rejoining client does; `meanwhile` runs in the frame the claim is sent.
    void PartnerReturns(const std::function<void()>& meanwhile = {})
    {
        // The claim goes out through this device's running game, because the partner's own runner
        // is already gone. The command names the slot it is meant for.
        SwitchSlotControlCommand command;
        command.SlotIndex = 1;
        command.TargetMode = ControlModeHuman;
        QuantumViewFrame::RunningGame()->Send(0, command);
        // Runs after the claim was sent and before another frame is run, so whatever it submits
        // comes behind the claim.
        if (meanwhile)
            meanwhile();
        // The mode comes from the verified frame and the bot from the tracker. The two need not
        // change in the same frame, so both are awaited.
        ASSERT_TRUE(
            RunUntil([&] { return PartnerMode() == ControlModeHuman && !tracker->HasLocalBot(1); }, nullptr, 5));
    }
    static uint8_t PartnerMode()
    {
        return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), 1);
    }

    Engine::Owned<Relay::RelayClient> client;
    Engine::Owned<Relay::RelayClient> partnerClient;
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    Engine::Ref<MatchPresenceTracker> tracker;
};

TEST_F(MatchPresenceTrackerTest, APartnerWhoLeavesForGoodIsPlayedByOneBotAtOnce)
{
    StartMatch();
    EXPECT_EQ(tracker->ResolveSlot(client->LocalPlayer()->ActorNumber), 0);
    partner.reset(); // the partner's runner stops; its client leaves the room for good
    auto leave = partnerClient->LeaveRoomAsync(false);
    ASSERT_TRUE(RunUntil([&] { return leave.IsDone(); }, partnerClient.Get()));
    ASSERT_TRUE(RunUntil([&] { return tracker->HasLocalBot(1); }, nullptr, 10));
    // The tracker's bot exists on this device first. The mode has to come back in a verified
    // frame, hence a wait of its own.
    EXPECT_TRUE(RunUntil([] { return PartnerMode() == ControlModeBot; }, nullptr, 5));
    EXPECT_TRUE(RunUntil([&] { return !client->CurrentRoom()->IsOpen; }, nullptr, 5)) << "the room closes";
    // The condition is never true, so this simply runs the match for 1.5 seconds.
    RunUntil([] { return false; }, nullptr, 1.5); // later polls and sweeps start no second bot
    // Counts the brains under the tracker, because HasLocalBot would answer the same for two bots
    // as for one.
    int brains = 0;
    for (const auto& node : tracker->GetNode().Children())
        brains += node->GetComponent<BotBrainController>() ? 1 : 0;
    EXPECT_EQ(brains, 1);
    EXPECT_EQ(tracker->GetNode().Children().front()->Name(), "Bot_Slot1");
}

TEST_F(MatchPresenceTrackerTest, AnInactivePartnerIsMarkedAbsentAndHandedToABotAfterThirtySeconds)
{
    StartMatch();
    partner.reset();
    auto drop = partnerClient->DisconnectAsync(); // inactive, holding the seat
    ASSERT_TRUE(RunUntil([&] { return drop.IsDone(); }, partnerClient.Get()));
    ASSERT_TRUE(RunUntil([] { return PartnerMode() != 0; }, nullptr, 5)) << "marked absent at the first poll";
    // Taken from the unscaled clock, so a change of game speed can't stretch or shrink the
    // measured grace.
    const double absentAt = Engine::Time::Unscaled().Now();
    RunUntil([&] { return Engine::Time::Unscaled().Now() - absentAt > 20.0; }, nullptr, 30);
    EXPECT_FALSE(tracker->HasLocalBot(1)) << "within the grace the partner may still come back";
    ASSERT_TRUE(RunUntil([&] { return tracker->HasLocalBot(1); }, nullptr, 30));
    // Counting starts when the mark is seen here, not when the partner dropped, so the bound is 28
    // seconds instead of 30: a bot after 27 seconds fails, one after 29 passes.
    EXPECT_GE(Engine::Time::Unscaled().Now() - absentAt, 28.0);
    EXPECT_TRUE(RunUntil([] { return PartnerMode() == ControlModeBot; }, nullptr, 5));
}

TEST_F(MatchPresenceTrackerTest, TheSpeedAVipBotRaisedGoesBackToNormalWhenItsPlayerReturns)
{
    StartMatch(VipBotSeed);
    ASSERT_NO_FATAL_FAILURE(HandPartnerToVipBot());
    // The raise has to be seen first, or the check for normal speed below would pass without any
    // boost.
    ASSERT_TRUE(RunUntil([] { return GameSpeedHelper::CurrentSpeed() > 1.0f; }, nullptr, 10)) << "the bot's boost";
    ASSERT_NO_FATAL_FAILURE(PartnerReturns());
    EXPECT_TRUE(RunUntil([] { return GameSpeedHelper::CurrentSpeed() == 1.0f; }, nullptr, 5));
}

TEST_F(MatchPresenceTrackerTest, ABoostStillOnItsWayWhenThePlayerReturnsGoesBackToNormalToo)
{
    StartMatch(VipBotSeed);
    ASSERT_NO_FATAL_FAILURE(HandPartnerToVipBot(false));
    // The bot's membership sends its boost as the player's claim is on its way: the match takes the claim first.
    ASSERT_NO_FATAL_FAILURE(PartnerReturns([this] {
        // Stands in for the bot's own boost, which is still waiting. The value tells whose raise
        // it is: here it is set and the speed goes back, while in the next test it stays 0 and the
        // speed is kept.
        PartnerBot()->Memory.MembershipBoostSpeed = 1.7f;
        BotCommandBridge::SubmitGameSpeed(1.7f);
    }));
    // Waits out two full seconds. The speed may still be normal before the late boost lands, so
    // waiting for 1.0 could succeed too early.
    RunUntil([] { return false; }, nullptr, 2);
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 1.0f);
}

TEST_F(MatchPresenceTrackerTest, ASpeedAPlayerRaisedStaysWhenTheBotLeaves)
{
    StartMatch(VipBotSeed);
    // Sent while the partner still plays, so the raise can't be a bot's.
    BotCommandBridge::SubmitGameSpeed(1.7f); // a VIP player's tap, before the bot comes
    ASSERT_TRUE(RunUntil([] { return GameSpeedHelper::CurrentSpeed() > 1.0f; }, nullptr, 5));
    ASSERT_NO_FATAL_FAILURE(HandPartnerToVipBot());
    RunUntil([] { return false; }, nullptr, 1.5); // the bot's ticks find the speed already raised
    // Zero means the bot did not take the player's raise for its own, which is why its departure
    // leaves the speed alone.
    EXPECT_EQ(PartnerBot()->Memory.MembershipBoostSpeed, 0.0f);
    ASSERT_NO_FATAL_FAILURE(PartnerReturns());
    RunUntil([] { return false; }, nullptr, 1);
    EXPECT_GT(GameSpeedHelper::CurrentSpeed(), 1.0f);
}

} // namespace
} // namespace Morvane::Template
