#include "SourceDir.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/MatchPresenceTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainFactory.h"
#include "game/battle/units/captain/CaptainManager.h"
#include "game/battle/units/captain/CaptainSpellHandler.h"
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "lockstep/OnlineRunner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;

constexpr uint8_t ControlModeBot = 1;
constexpr uint8_t ControlModeAbsent = 2;

/// This device's battle (map, enemies, captains) over a match of the in-process relay, with a partner's plain runner
/// in the same room: who fires a captain's spells when a slot changes hands or the room's master leaves.
class CaptainAuthorityTest : public Testing::UnitStage<Testing::RelayMatchFixture> {
protected:
    void SetUp() override
    {
        UnitStage::SetUp();
        GlobalServiceLocator::Instance().Register<StatCalculator>(calculator.Get());
        Engine::TemplateLibrary::Add("CaptainAuthorityStage", "CaptainAuthorityStage.xml", R"(
            <Node>
              <MapController id="map"/>
              <Node id="enemies" with="EnemyManager EnemyQuantumCallbacks"/>
              <CaptainManager id="captainManager" summonEffectType="None"/>
              <CaptainQuantumCallbacks captainManager="#captainManager"/>
              <SpellQuantumCallbacks/>
              <Node id="batch" with="FrameBatchService EnemyDamageBatchService"/>
            </Node>)");
        stage = Engine::TemplateLibrary::Instantiate(
            "CaptainAuthorityStage", Engine::SceneManager::ActiveScene().CreateRoot("stage").Get())
                    .root;
        StartMapAndEnemies(stage, map, enemies);
        captains = stage->GetComponentInChildren<CaptainManager>();
        // Hits the captains' spells land reach the simulation through the frame batch, as in the battle scene.
        SceneServiceLocator::Instance()->Register<FrameBatchService>(
            stage->GetComponentInChildren<FrameBatchService>());
        SceneServiceLocator::Instance()->Register<EnemyDamageBatchService>(
            stage->GetComponentInChildren<EnemyDamageBatchService>());
    }
    void TearDown() override
    {
        partner.reset();
        partnerClient = nullptr;
        PhotonMatchSession::Clear();
        GlobalServiceLocator::Instance().Unregister<StatCalculator>();
        UnitStage::TearDown();
    }

    /// The captain manager as the battle scene starts it: on the match's relay client, before the session.
    void InitializeCaptains(const Engine::Owned<Relay::RelayClient>& relay)
    {
        PhotonMatchSession::SetClient(Ref<Relay::RelayClient>(relay));
        SceneServiceLocator::Instance()->Register<ICaptainService>(static_cast<ICaptainService*>(captains.Get()));
        Finish(captains->Initialize(std::make_shared<CaptainFactory>(Prefabs(), Pool())));
    }

    void StartDevice(bool pvp)
    {
        client = JoinRoom("device", pvp ? "pvp" : "coop", pvp ? 6 : 4);
        InitializeCaptains(client);
        auto start = service->StartSession(client, [this, pvp](RuntimeConfig& config) { Configure(config, pvp); }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
        ASSERT_TRUE(RunUntil([&] { return LocalPlayerSlotResolver::IsResolved(); }));
    }

    /// The partner's runner joins the match; its client enters the room first when it is not in it yet.
    void StartPartner(bool pvp)
    {
        if (!partnerClient)
            partnerClient = JoinRoom("partner", pvp ? "pvp" : "coop", pvp ? 6 : 4);
        auto config = std::make_shared<RuntimeConfig>();
        Configure(*config, pvp);
        RelayMatchFixture::StartPartner(partnerClient, config, std::make_shared<RuntimePlayer>(), partnerClient.Get());
    }

    /// A co-op match walks the shipped map's first waves past the captains, who reach the whole board and so fire at
    /// the first enemy; a duel has no enemies.
    void Configure(RuntimeConfig& config, bool pvp) const
    {
        if (pvp) {
            config.Seed = 5;
            config.IsPvpMode = true;
            config.CaptainCommanderIdx = 10000;
            return;
        }
        config = MapMatchConfig(*map, 2);
        PlaceCaptains(config, *map, 10000);
        config.CaptainAttackRange = Lockstep::Fixed::FromInt(30);
    }

    /// The presence tracker on this device's relay client, as the battle scene starts it for a match over a room.
    void TrackPresence()
    {
        auto heroes = Engine::SceneManager::ActiveScene().CreateRoot("heroes")->AddComponent<HeroManager>();
        heroesReady = heroes->Initialize(nullptr); // the bot brain takes its calculator from the heroes
        const auto tracker
            = Engine::SceneManager::ActiveScene().CreateRoot("presence")->AddComponent<MatchPresenceTracker>();
        tracker->Initialize(service, client, {}, {},
            std::make_shared<BotProfileResolver>(BotProfileResolver::LoadAsset(MorvaneSourceDir() / "content")));
    }

    static uint8_t ModeOf(int32_t slot)
    {
        return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), slot);
    }

    /// The spell handler of a slot's captain, once the captain's view is linked.
    Ref<CaptainSpellHandler> HandlerOf(int32_t slot) const
    {
        const Ref<CaptainController> captain = captains->GetCaptainController(slot);
        return captain ? captain->GetComponent<CaptainSpellHandler>() : Ref<CaptainSpellHandler>();
    }

    bool LocalOwnerOf(int32_t slot) const
    {
        const auto handler = HandlerOf(slot);
        return handler && handler->IsLocalOwner();
    }

    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    Ref<Engine::Node> stage;
    Ref<MapController> map;
    Ref<EnemyManager> enemies;
    Ref<CaptainManager> captains;
    Engine::Owned<Relay::RelayClient> client;
    Engine::Owned<Relay::RelayClient> partnerClient;
    Engine::Task<> heroesReady;
};

TEST_F(CaptainAuthorityTest, ABotTakingOverAnAbsentPartnerMakesThisClientFireThePartnersCaptain)
{
    StartDevice(false);
    StartPartner(false);
    ASSERT_TRUE(client->IsMasterClient());
    ASSERT_TRUE(RunUntil([&] { return HandlerOf(0) && HandlerOf(1); }, partnerClient.Get()));
    EXPECT_TRUE(LocalOwnerOf(0));
    EXPECT_FALSE(LocalOwnerOf(1)) << "the partner fires its own captain; this client mirrors it";

    TrackPresence();
    partner.reset(); // the partner's runner stops; its client leaves the room for good
    auto leave = partnerClient->LeaveRoomAsync(false);
    ASSERT_TRUE(RunUntil([&] { return leave.IsDone(); }, partnerClient.Get()));
    ASSERT_TRUE(RunUntil([] { return ModeOf(1) == ControlModeBot; }));
    EXPECT_TRUE(RunUntil([&] { return LocalOwnerOf(1); }, nullptr, 3)) << "the bot's captain fires here now";
    EXPECT_TRUE(LocalOwnerOf(0));

    // This device comes back from a drop while the bot still plays the partner: the rebuilt captain fires here again.
    captains->Clear();
    Finish(captains->Initialize(std::make_shared<CaptainFactory>(Prefabs(), Pool())));
    captains->RestoreFromSnapshot();
    EXPECT_TRUE(RunUntil([&] { return HandlerOf(0) && HandlerOf(1); }, nullptr, 3));
    EXPECT_TRUE(LocalOwnerOf(1)) << "rebuilt from the state, the bot's slot is still this client's to fire";
    EXPECT_TRUE(LocalOwnerOf(0));
}

TEST_F(CaptainAuthorityTest, APartnerWhoDropsOutIsMarkedAbsentAndThisClientFiresItsCaptainUntilTheBotComes)
{
    StartDevice(false);
    StartPartner(false);
    ASSERT_TRUE(client->IsMasterClient());
    // The partner's captain holds a fire bomb.
    ASSERT_EQ(partner->Send(0, FireSpellSummon(100001, 2)), Lockstep::SendResult::Sent);
    ASSERT_TRUE(
        RunUntil([&] { return HandlerOf(0) && HandlerOf(1) && HandlerOf(1)->GetSkill(100001); }, partnerClient.Get()));
    EXPECT_FALSE(LocalOwnerOf(1)) << "while the partner plays, its own client fires its captain";

    // The partner's game stops answering: the relay keeps its player, inactive, and the master's tracker sees it.
    TrackPresence();
    partner.reset();
    auto drop = partnerClient->LeaveRoomAsync(true);
    ASSERT_TRUE(RunUntil([&] { return drop.IsDone(); }, partnerClient.Get()));
    ASSERT_TRUE(RunUntil([] { return ModeOf(1) == ControlModeAbsent; }));
    const Lockstep::Frame& marked = *QuantumViewFrame::Verified();
    EXPECT_NEAR(PlayerResourceMutation::ReadPendingBotTakeoverFrame(marked, 1) - marked.Number(), 30 * 30, 30)
        << "the bot comes 30 s after the mark";
    EXPECT_TRUE(RunUntil([&] { return LocalOwnerOf(1); }, nullptr, 1)) << "the absent partner's captain fires here";
    EXPECT_TRUE(HandlerOf(1)->GetSkill(100001)->IsLocalAuthority());
    EXPECT_TRUE(LocalOwnerOf(0));

    // Its fire bomb lands on the lane's enemies from this client, in the partner's name.
    const int64_t before = Globals(*QuantumViewFrame::Verified()).PlayerTotalDamage1;
    EXPECT_TRUE(RunUntil([&] { return Globals(*QuantumViewFrame::Verified()).PlayerTotalDamage1 > before; }));
    EXPECT_EQ(ModeOf(1), ControlModeAbsent) << "no bot plays the lane yet";
}

TEST_F(CaptainAuthorityTest, WhenTheMasterLeavesTheNewMasterFiresTheBotLanesCaptainsOfADuel)
{
    partnerClient = JoinRoom("partner", "pvp", 6); // the partner opens the room: it is the master
    StartDevice(true);
    StartPartner(true);
    ASSERT_FALSE(client->IsMasterClient());
    // The master drives the duel's bot lanes.
    auto toBot = std::make_shared<SwitchSlotControlCommand>();
    toBot->SlotIndex = 2;
    toBot->TargetMode = ControlModeBot;
    ASSERT_EQ(partner->Send(0, *toBot), Lockstep::SendResult::Sent);
    const int32_t own = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    ASSERT_EQ(own, 0);
    ASSERT_TRUE(RunUntil(
        [&] { return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), 2) == ControlModeBot; },
        partnerClient.Get()));
    ASSERT_TRUE(RunUntil([&] { return HandlerOf(own) && HandlerOf(1) && HandlerOf(2); }, partnerClient.Get()));
    EXPECT_FALSE(LocalOwnerOf(2)) << "the master fires the bot lane";
    EXPECT_FALSE(LocalOwnerOf(1));
    EXPECT_TRUE(LocalOwnerOf(own));

    partner.reset();
    auto leave = partnerClient->LeaveRoomAsync(false);
    ASSERT_TRUE(RunUntil([&] { return leave.IsDone(); }, partnerClient.Get()));
    ASSERT_TRUE(RunUntil([&] { return client->IsMasterClient(); }));
    EXPECT_TRUE(RunUntil([&] { return LocalOwnerOf(2); }, nullptr, 3)) << "the new master fires the bot lane";
    EXPECT_FALSE(LocalOwnerOf(1)) << "the human lane stays its own player's until it changes hands";
    EXPECT_TRUE(LocalOwnerOf(own));
}

} // namespace
} // namespace Morvane::Template
