#include "game/battle/rules/session/MatchPresenceTracker.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/ISlotController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "lockstep/OnlineRunner.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"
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

constexpr uint8_t ControlModeBot = 1;

/// This device opens a co-op room and its match (so it is the master client); a partner's plain runner joins.
class MatchPresenceTrackerTest : public Testing::RelayMatchFixture {
protected:
    void SetUp() override
    {
        RelayMatchFixture::SetUp();
        GlobalServiceLocator::Instance().Register<StatCalculator>(calculator.Get());
        auto heroes = Engine::SceneManager::ActiveScene().CreateRoot("heroes")->AddComponent<HeroManager>();
        auto init = heroes->Initialize(nullptr); // takes the calculator the bot brain will use
    }
    void TearDown() override
    {
        partner.reset();
        partnerClient = nullptr;
        GlobalServiceLocator::Instance().Unregister<StatCalculator>();
        RelayMatchFixture::TearDown();
    }
    void StartMatch()
    {
        client = JoinRoom("device");
        auto start = service->StartSession(client, [](RuntimeConfig& config) { config.Seed = 5; }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
        ASSERT_TRUE(RunUntil([&] { return LocalPlayerSlotResolver::IsResolved(); }));
        partnerClient = JoinRoom("partner");
        ASSERT_NO_FATAL_FAILURE(StartPartner(
            partnerClient, std::make_shared<RuntimeConfig>(), std::make_shared<RuntimePlayer>(), partnerClient.Get()));
        ASSERT_TRUE(RunUntil(
            [&] {
                return QuantumViewFrame::Verified() && QuantumViewFrame::Verified()->GetPlayerData<RuntimePlayer>(1);
            },
            partnerClient.Get()));
        ASSERT_TRUE(client->IsMasterClient());
        tracker = Engine::SceneManager::ActiveScene().CreateRoot("presence")->AddComponent<MatchPresenceTracker>();
        tracker->Initialize(service, client, {}, {},
            std::make_shared<BotProfileResolver>(
                BotProfileResolver::LoadAsset(std::filesystem::path(MORVANE_SOURCE_DIR) / "content")));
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
    EXPECT_TRUE(RunUntil([] { return PartnerMode() == ControlModeBot; }, nullptr, 5));
    EXPECT_TRUE(RunUntil([&] { return !client->CurrentRoom()->IsOpen; }, nullptr, 5)) << "the room closes";
    RunUntil([] { return false; }, nullptr, 1.5); // later polls and sweeps start no second bot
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
    const double absentAt = Engine::Time::Unscaled().Now();
    RunUntil([&] { return Engine::Time::Unscaled().Now() - absentAt > 20.0; }, nullptr, 30);
    EXPECT_FALSE(tracker->HasLocalBot(1)) << "within the grace the partner may still come back";
    ASSERT_TRUE(RunUntil([&] { return tracker->HasLocalBot(1); }, nullptr, 30));
    EXPECT_GE(Engine::Time::Unscaled().Now() - absentAt, 28.0);
    EXPECT_TRUE(RunUntil([] { return PartnerMode() == ControlModeBot; }, nullptr, 5));
}

} // namespace
} // namespace Morvane::Template
