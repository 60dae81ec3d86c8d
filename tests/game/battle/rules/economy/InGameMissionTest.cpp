/*
 * Runs in-battle missions against a solo match on the local session, so that progress, clears,
 * coin rewards and checkpoints pass through the real simulation. The fixture starts the session
 * after binding a manager to the shared model and small JSON tables, then steps a few frames until
 * the local player is resolved. Tests feed the manager through model changes, sale notices and
 * enemy life events, then step frames before reading the verified frame, because coins and
 * checkpoints change there and not at the moment of the call. The player slot resolver and the
 * time scale are global state, so a test that changes them has to put them back.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/InGameMissionManager.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

class Clears final : public Engine::Object {
public:
    // Keeps the mission index and drops the other two arguments, so a repeated clear shows up as a
    // second entry in the list.
    void Cleared(const int32_t& mission, const int32_t&, const int32_t&) { missions.push_back(mission); }
    std::vector<int> missions;
};

/// Missions of a solo battle on the local runner; their coin rewards are paid by the simulation.
class InGameMissionTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        manager = MakeManager("missions");
        // The manager already exists when the session starts, so it is there when the local player
        // gets confirmed.
        auto start = session->StartLocalTutorialSession([](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
        // These six frames also count toward the match time that the checkpoint timing test
        // measures.
        Ticks(6);
    }
    // Each manager made here shares the fixture's model, tables and clear listener. A second
    // manager therefore sees the spells already on the board, and its clear notices would land in
    // the same list.
    Engine::Ref<InGameMissionManager> MakeManager(const char* name)
    {
        auto node = Engine::SceneManager::ActiveScene().CreateRoot(name);
        auto created = node->AddComponent<InGameMissionManager>();
        created->Bind(Engine::Ref<UserInGameModel>(model), missions, spells, currencies);
        // Subscribed before Initialize, so a clear announced during start-up would be recorded as
        // well.
        created->OnMissionCleared().Subscribe(clears.Get(), &Clears::Cleared);
        auto initializing = created->Initialize();
        return created;
    }
    // Reads the coins of player 0 from the verified frame, rounded down to whole coins. It
    // dereferences that frame, so the session must be running.
    static int64_t SimCoins()
    {
        return PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 0).FloorToInt();
    }

    // Mission 1 pays 100 coins, mission 3 is hidden, and mission 4 names currency 91009, which the
    // currency table below leaves out on purpose. Missions 3 and 4 share the same type and goal,
    // so the hidden flag and the reward are what set them apart.
    std::shared_ptr<SpecData_InGameMission> missions = TableFrom<SpecData_InGameMission>(R"([
        {"MissionIndex": 1, "MissionType": "CollectSpell", "Value": [11, 12, 13], "RewardIndex": 91001, "RewardAmount": 100},
        {"MissionIndex": 2, "MissionType": "LeaveHeart", "Value": [7], "RewardIndex": 91002, "RewardAmount": 2},
        {"MissionIndex": 3, "MissionType": "SellCount", "Value": [2], "Hidden_Open": true},
        {"MissionIndex": 4, "MissionType": "SellCount", "Value": [2], "RewardIndex": 91009, "RewardAmount": 1}])");
    std::shared_ptr<SpecData_Spell> spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 11, "SpellGrade": "Common"}, {"SpellIndex": 12, "SpellGrade": "Common"},
        {"SpellIndex": 13, "SpellGrade": "Common"}])");
    std::shared_ptr<SpecData_InGameCurrencyDef> currencies = TableFrom<SpecData_InGameCurrencyDef>(R"([
        {"CurrencyIdx": 91001, "CurrencyType": "Coin"}, {"CurrencyIdx": 91002, "CurrencyType": "MagicStone"}])");
    // Built with an empty save service reference; the missions need just the in-memory state.
    Engine::Owned<UserInGameModel> model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService> {});
    Engine::Owned<Clears> clears = Engine::New<Clears>();
    Engine::Ref<EventHub> hub;
    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<InGameMissionManager> manager;
};

TEST_F(InGameMissionTest, ACollectMissionFollowsTheBoardAndItsClearPaysOnceThroughTheSimulation)
{
    ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    model->AddSpell(11, true);
    model->AddSpell(13, true);
    EXPECT_EQ(manager->GetProgress(1), 2);
    EXPECT_EQ(manager->GetMaxProgress(1), 3);
    // The second argument is a zero-based position in the mission's Value list: position 2 is
    // spell 13, which is on the board, and position 1 is spell 12, which is not yet.
    EXPECT_TRUE(manager->IsCollectConditionMet(1, 2));
    EXPECT_FALSE(manager->IsCollectConditionMet(1, 1));
    EXPECT_EQ(manager->GetMaxProgress(3), 0); // hidden missions are left out
    // Read before the last spell arrives, since that spell clears the mission and starts the
    // payment.
    const int64_t before = SimCoins();
    model->AddSpell(12, true);
    EXPECT_TRUE(manager->IsCleared(1));
    model->RemoveSpell(12, 1);
    EXPECT_EQ(manager->GetProgress(1), 2); // the progress falls back, the clear stays
    EXPECT_TRUE(manager->IsCleared(1));
    // Completes the set a second time. The listener still holds a single entry and the coins rise
    // by 100, not 200, so the clear is latched and not derived from current progress.
    model->AddSpell(12, true);
    EXPECT_EQ(clears->missions, std::vector<int> { 1 });
    // The reward travels through the simulation, so the coins are compared after some frames and
    // not right after the clear.
    Ticks(10);
    EXPECT_EQ(SimCoins(), before + 100);

    // A reward the battle cannot pay is logged and the mission still clears.
    manager->NotifySell();
    // The second sale reaches mission 4's goal of 2, which triggers the payment attempt with the
    // undefined currency.
    manager->NotifySell();
    EXPECT_TRUE(manager->IsCleared(4));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[InGameMission] 보상 재화 정의(CurrencyIdx 91009) 누락"), std::string::npos);
}

TEST_F(InGameMissionTest, LeaveHeartWaitsForALifeUpdate)
{
    // No life has been reported yet, and that must not be taken for a value at or below the goal.
    EXPECT_FALSE(manager->IsCleared(2));
    const auto enemies = hub->GetEvent<EnemyEventChannel>();
    // The goal is 7, so a report of 9 leaves the mission open and the later report of 7 clears it.
    enemies->UpdateLife(9, 0, 10);
    EXPECT_FALSE(manager->IsCleared(2));
    enemies->UpdateLife(7, 0, 10);
    EXPECT_TRUE(manager->IsCleared(2));
}

TEST_F(InGameMissionTest, ARejoinRestoresTheCheckpointAndMarksClearsWithoutPayingAgain)
{
    // One sale out of the two mission 4 needs, so the checkpoint has to carry a partial count next
    // to a finished mission.
    manager->NotifySell();
    model->AddSpell(11, true);
    model->AddSpell(12, true);
    model->AddSpell(13, true);
    ASSERT_TRUE(manager->IsCleared(1));
    Ticks(150); // the two-second checkpoint loop and the clear's own send
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    // Checkpoint positions skip the hidden mission: mission 1 is read at 0, and mission 4 at 2
    // although it is fourth in the table.
    EXPECT_TRUE(MissionCheckpointReader::ReadCleared(*QuantumViewFrame::Verified(), slot.Value, 0));
    EXPECT_EQ(MissionCheckpointReader::ReadCount(*QuantumViewFrame::Verified(), slot.Value, 2), 1);
    EXPECT_FALSE(manager->IsCheckpointDirty());

    // A fresh client: the model forgot its clears, a new manager restores them when its player is confirmed.
    manager->Clear();
    // The model outlives the manager and would otherwise still report mission 1 as cleared, which
    // would hide whether the checkpoint restored it.
    model->SetMissionCleared(1, false);
    clears->missions.clear();
    const int64_t before = SimCoins();
    // Shutting down and initializing again drops the resolved slot, so the new manager starts
    // without a known player.
    LocalPlayerSlotResolver::Shutdown();
    LocalPlayerSlotResolver::Initialize();
    auto rejoined = MakeManager("rejoined"); // before the simulation confirms the player, as a rejoin starts
    // The model still holds spells 11, 12 and 13, yet the full set does not clear the mission
    // before the player is confirmed.
    EXPECT_FALSE(rejoined->IsCleared(1));
    // Confirms the player by hand; the restore happens within this call, as the checks right after
    // it step no frames.
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    EXPECT_TRUE(rejoined->IsCleared(1));
    EXPECT_EQ(rejoined->GetProgress(4), 1); // the sale counted before the rejoin
    // Restored clears raise no notice, which together with the unchanged coins below shows that
    // they are not treated as new ones.
    EXPECT_TRUE(clears->missions.empty());
    Ticks(10);
    EXPECT_EQ(SimCoins(), before);
}

TEST_F(InGameMissionTest, TheCheckpointGoesOutEveryTwoSecondsOfTheMatchsTimeNotOfTheFramesClock)
{
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    // Fetches the verified frame anew on each call, so the same lambda can be used before and
    // after stepping. Position 2 is mission 4's sale count.
    const auto sentSales
        = [slot] { return MissionCheckpointReader::ReadCount(*QuantumViewFrame::Verified(), slot.Value, 2); };
    ASSERT_FALSE(manager->IsCheckpointDirty()); // the first went out when the player was confirmed
    // The picture stands under a popup while the match runs on: its second second still brings a checkpoint.
    Engine::Time::SetTimeScale(0);
    manager->NotifySell();
    // With the six frames from SetUp this makes 96, or 1.6 s at 60 frames a second. The next 40
    // bring it to 136, about 2.27 s, just past the two-second mark.
    Ticks(90);
    EXPECT_EQ(sentSales(), 0) << "1.6 s into the match";
    Ticks(40);
    EXPECT_EQ(sentSales(), 1);
    // The time scale is global and would stay at zero for later tests.
    Engine::Time::SetTimeScale(1);
}

} // namespace
} // namespace Morvane::Template
