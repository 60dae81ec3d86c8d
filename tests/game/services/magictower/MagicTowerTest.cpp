/*
 * Drives the daily mission slots through assignment, claim, reroll and table change, and checks
 * the weighted wish roll on its own. The assigner writes missions into the tower model, and the
 * resolver works out each slot's state from that same model, the mission scores and the mission
 * table. A slot moves from in progress to claimable, then to a reroll by ad while it has one, and
 * last to claimed. The fixture sets the clock and runs the daily reset before it builds these
 * rules.
 */
#include "engine/base/Random.h"
#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/magictower/MagicTowerMissionAssigner.h"
#include "game/services/magictower/MagicTowerSlotStateResolver.h"
#include "game/services/magictower/MagicTowerWishRoller.h"
#include "game/services/missions/MissionManager.h"

#include <set>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int MonsterKill = 1008, BossKill = 1007, Login = 1001;

/// The magic tower's rules over the real mission scores and tower model, driven as the lobby's panels drive them.
class MagicTowerTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(DateTime::FromParts(2026, 12, 28, 10, 0, 0));
        missions = Engine::SceneManager::ActiveScene().CreateRoot("missions")->AddComponent<MissionManager>();
        auto initializing = missions->Initialize(data);
        ASSERT_TRUE(initializing.IsDone());
        tower = data->UserMagicTowerModel();
        tower->PerformDailyResetIfNeeded(clock->GetNow());
        Build();
        // A fixed seed makes the random mission draws the same on every run.
        Engine::Random::Shared().Seed(5);
    }
    /// The rules over the tables as they are now.
    void Build()
    {
        const auto manager = tables->Manager();
        const auto specMission = manager->GetSpecData<SpecData_MagicTowerMission>();
        const Engine::Ref<IMissionService> service(missions.Get(), missions.Get());
        // Both objects get the same tower and the same mission service, so the resolver sees what
        // the assigner has just written.
        assigner = Engine::New<MagicTowerMissionAssigner>(
            tower, specMission, manager->GetSpecData<SpecData_MissionDef>(), service);
        states = Engine::New<MagicTowerSlotStateResolver>(tower, service, specMission);
    }
    void Count(int mission, int amount) { data->UserMissionScoreModel()->AddMissionScore(mission, amount); }
    EMagicTowerSlotState State(int slot) const { return states->GetState(slot, states->GetMissionData(slot)); }
    // Reads through the slot's mission row without a check, so the slot must hold a mission that
    // is still in the table.
    int MissionOf(int slot) const { return states->GetMissionData(slot)->MissionIdx; }

    Engine::Ref<MissionManager> missions;
    Engine::Ref<UserMagicTowerModel> tower;
    Engine::Owned<MagicTowerMissionAssigner> assigner;
    Engine::Owned<MagicTowerSlotStateResolver> states;
};

TEST_F(MagicTowerTest, ADayGetsThreeMissionsOfThreeKindsOnce)
{
    EXPECT_EQ(tower->RemainAdCount(), 3);
    assigner->EnsureDailyMissions();
    ASSERT_TRUE(tower->IsMissionAssigned());
    std::set<int> kinds;
    for (int slot = 0; slot < 3; ++slot) {
        kinds.insert(MissionOf(slot));
        EXPECT_EQ(tower->GetSlot(slot)->_baselineScore, 0) << "the day's whole score counts";
        EXPECT_TRUE(tower->IsMissionUsedToday(MissionOf(slot)));
    }
    // The set drops duplicates, so a size of 3 means that no two slots share a mission.
    EXPECT_EQ(kinds.size(), 3u);
    const auto first = tower->GetSlot(0)->_specIdx;
    assigner->EnsureDailyMissions();
    // A second call on the same day leaves the assigned slots alone, so opening the panel again
    // cannot change the missions.
    EXPECT_EQ(tower->GetSlot(0)->_specIdx, first);

    // A new UTC date empties the slots; the next opening draws again.
    tower->PerformDailyResetIfNeeded(DateTime::FromParts(2026, 12, 29, 0, 0, 1));
    EXPECT_FALSE(tower->IsMissionAssigned());
    assigner->EnsureDailyMissions();
    EXPECT_TRUE(tower->IsMissionAssigned());
}

TEST_F(MagicTowerTest, ShortTablesAssignNothingAndSayWhy)
{
    Rows<SpecData_MagicTowerMission>(R"([{"Idx": 1, "MissionIdx": 1008}, {"Idx": 2, "MissionIdx": 1007}])");
    assigner->EnsureDailyMissions();
    // Three rows but only two kinds, since 1008 appears twice. This passes the row count check and
    // fails the one on distinct missions.
    Rows<SpecData_MagicTowerMission>(
        R"([{"Idx": 1, "MissionIdx": 1008}, {"Idx": 2, "MissionIdx": 1007}, {"Idx": 3, "MissionIdx": 1008}])");
    assigner->EnsureDailyMissions();
    assigner->EnsureDailyMissions();
    EXPECT_FALSE(tower->IsMissionAssigned());
    ASSERT_EQ(errors.size(), 3u) << "once per attempt";
    EXPECT_NE(errors[0].find("MagicTower_Mission 행이 3개 미만입니다"), std::string::npos);
    EXPECT_NE(errors[1].find("3종 미만"), std::string::npos);
}

TEST_F(MagicTowerTest, ASlotIsClaimedRerolledOnceAndThenDone)
{
    Rows<SpecData_MagicTowerMission>(R"([{"Idx": 1, "MissionIdx": 1008, "TargetValue": 5},
        {"Idx": 2, "MissionIdx": 1007, "TargetValue": 5}, {"Idx": 3, "MissionIdx": 1001, "TargetValue": 1},
        {"Idx": 4, "MissionIdx": 1009, "TargetValue": 5}])");
    Build();
    // The two lists run in parallel: the table rows first, then the mission of each row, in slot
    // order.
    tower->AssignDailyMissions({ 1, 2, 3 }, std::vector<int> { MonsterKill, BossKill, Login });

    Count(MonsterKill, 4);
    EXPECT_EQ(State(0), EMagicTowerSlotState::InProgress);
    EXPECT_EQ(states->GetProgress(0, states->GetMissionData(0)), 4);
    Count(MonsterKill, 9);
    // The score is now 4 + 9 = 13, and the progress shown stops at the target of 5.
    EXPECT_EQ(states->GetProgress(0, states->GetMissionData(0)), 5) << "kept within the target";
    EXPECT_TRUE(states->IsClaimable(0));
    tower->ClaimSlotReward(0);
    EXPECT_THROW(tower->ClaimSlotReward(0), std::logic_error);
    EXPECT_EQ(State(0), EMagicTowerSlotState::AdAvailable);
    EXPECT_TRUE(states->HasActionToTake(0));

    // The only candidate is the one mission no slot holds: Login is never offered, and the others are taken.
    Count(1009, 4);
    assigner->ReassignByAd(0);
    EXPECT_EQ(MissionOf(0), 1009);
    EXPECT_EQ(tower->GetSlot(0)->_baselineScore, 4) << "what was done before the reroll is not the slot's";
    EXPECT_EQ(State(0), EMagicTowerSlotState::InProgress);
    EXPECT_FALSE(states->HasActionToTake(0));
    Count(1009, 4);
    // The score is 8, less the baseline of 4, which leaves 4 of 5. One more kill below makes it 5
    // and the slot claimable.
    EXPECT_EQ(State(0), EMagicTowerSlotState::InProgress);
    Count(1009, 1);
    EXPECT_EQ(State(0), EMagicTowerSlotState::Claimable);
    tower->ClaimSlotReward(0);
    // Two ads are left for the day, yet the slot does not return to AdAvailable, because it has
    // already used its one reroll.
    EXPECT_EQ(State(0), EMagicTowerSlotState::Claimed);
    EXPECT_EQ(tower->RemainAdCount(), 2);

    // A mission given up by one slot may come to another; the Login slot rerolls to what is left.
    tower->ClaimSlotReward(1);
    assigner->ReassignByAd(1);
    // Slot 0 gave up MonsterKill for 1009, so that is the one mission no slot holds apart from the
    // excluded Login. Slot 2 then gets BossKill in the same way, from slot 1.
    EXPECT_EQ(MissionOf(1), MonsterKill);
    tower->ClaimSlotReward(2);
    assigner->ReassignByAd(2);
    EXPECT_EQ(MissionOf(2), BossKill);
    EXPECT_EQ(tower->RemainAdCount(), 0);
    // With nothing left to offer, a reroll says so.
    assigner->ReassignByAd(0);
    // The slots now hold 1009, 1008 and 1007, and Login is not a candidate. This is also the first
    // error of the test, so the earlier rerolls reported none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.back().find("재추첨 후보가 없습니다"), std::string::npos);
}

TEST_F(MagicTowerTest, ASlotWhoseMissionLeftTheTableGetsAnotherAndKeepsItsFlags)
{
    tower->AssignDailyMissions({ 1, 3, 4 }, std::vector<int> { 1008, 1007, 1009 });
    tower->ClaimSlotReward(1);
    // Gives mission 1016 a score before it is handed out. A reroll by ad would start it from a
    // baseline of 7, so the zero checked below tells a replacement from a reroll.
    Count(1016, 7);
    // A table update drops rows 3 and 4; 5 (SummonSpell) and the MonsterKill rows remain.
    Rows<SpecData_MagicTowerMission>(R"([{"Idx": 1, "MissionIdx": 1008, "TargetValue": 300},
        {"Idx": 2, "MissionIdx": 1008, "TargetValue": 800}, {"Idx": 5, "MissionIdx": 1016, "TargetValue": 100},
        {"Idx": 6, "MissionIdx": 1012, "TargetValue": 15}])");
    assigner->ReplaceRemovedMissions();
    // Row 1 is still in the table, so slot 0 keeps it.
    EXPECT_EQ(tower->GetSlot(0)->_specIdx, 1);
    for (int slot : { 1, 2 }) {
        EXPECT_NE(MissionOf(slot), 1008) << slot;
        EXPECT_EQ(tower->GetSlot(slot)->_baselineScore, 0) << "no ad was used";
    }
    // With 1008 held by slot 0, only 1016 and 1012 remain for the two slots. Either order is
    // accepted, but not the same mission twice.
    EXPECT_NE(MissionOf(1), MissionOf(2));
    EXPECT_TRUE(tower->GetSlot(1)->_isRewardClaimed);
    // The claim made before the table change still stands and the slot's reroll is unused, so the
    // new mission does not have to be completed first.
    EXPECT_EQ(State(1), EMagicTowerSlotState::AdAvailable);
}

TEST(MagicTowerWishTest, AWishFollowsTheWeightsAndNeedsSome)
{
    const auto rewards = std::make_shared<SpecData_MagicTowerRewards>();
    const auto owned = Engine::New<MagicTowerWishRoller>(rewards);
    const MagicTowerWishRoller& roller = *owned;
    EXPECT_FALSE(roller.Roll()) << "an empty table";
    // The roller was built over the empty table and sees the new rows without being rebuilt.
    ApplyTableJson(*rewards, R"([{"Idx": 1, "weight": 0}, {"Idx": 2, "weight": 0}, {"Idx": 3, "weight": 5}])");
    // Rows of weight 0 must not come up, so all twenty rolls land on row 3, which holds the whole
    // weight of 5.
    for (int wish = 0; wish < 20; ++wish)
        EXPECT_EQ(roller.Roll()->Idx, 3);
    ApplyTableJson(*rewards, R"([{"Idx": 1, "weight": 0}, {"Idx": 2, "weight": 0}])");
    // Rows exist but their weights add up to 0, which gives no result, just like an empty table.
    // Callers must check the result before reading it.
    EXPECT_FALSE(roller.Roll());
    EXPECT_EQ(Engine::New<MagicTowerSetting>()->WishCost(), 30);
}

} // namespace
} // namespace Morvane::Template
