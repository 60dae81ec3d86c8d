/*
 * Checks the PvP helpers of the battle view against match state that the tests write by hand. The
 * fixture starts a four-lane duel, and its tests edit the globals of the verified frame, then ask
 * a helper about costs, targets, bans, lane names or result rows. No test advances the runner
 * after such an edit, so the written values stand until the helper reads them. The last test needs
 * no simulation and checks a static rank rule.
 */
#include "engine/base/BaseFixture.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/pvp/DuelTesting.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"
#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"
#include "game/battle/rules/pvp/PvpResultRankRowBuilder.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"
#include "game/ui/battle/pvp/UI_PvpResultPopupController.h"
#include "lockstep/LocalRunner.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"

#include <array>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// A running four-lane simulation whose state a test sets directly, seen as lane 0's player.
class PvpRulesTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        runner = Testing::StartFourLaneDuel();
    }
    void TearDown() override
    {
        // The resolver and the running game are static state, so both are cleared or the next test
        // would start with this duel's.
        LocalPlayerSlotResolver::Shutdown();
        QuantumViewFrame::SetRunningGame({});
        BaseFixture::TearDown();
    }
    Lockstep::Frame& Frame() { return const_cast<Lockstep::Frame&>(*runner->Verified()); }
    MatchGlobals& State() { return Globals(Frame()); }
    void SetPoints(int lane, Fixed points)
    {
        // The balances are four separate fields, so a lane number picks one by address; it must be
        // 0 to 3, as nothing checks it.
        Fixed* slots[] = { &State().PlayerPvpBattlePoint0, &State().PlayerPvpBattlePoint1,
            &State().PlayerPvpBattlePoint2, &State().PlayerPvpBattlePoint3 };
        *slots[lane] = points;
    }

    std::shared_ptr<Lockstep::LocalRunner> runner;
    // Idx is the action, BattlePts its first cost and BattlePtsIncrease the growth per use. There
    // is no row 2, which the cost test relies on.
    PvpBattlePointService service { Testing::TableFrom<SpecData_PvPInGameBattle>(R"([
        {"Idx": 0, "BattlePts": 10, "BattlePtsIncrease": 5, "value": 20},
        {"Idx": 1, "BattlePts": 4, "BattlePtsIncrease": 2, "value": 3},
        {"Idx": 3, "BattlePts": 8, "BattlePtsIncrease": 4, "value": 2}])") };
};

TEST_F(PvpRulesTest, CostsGrowWithEachUseOfTheLaneAndOnlyWholePointsPay)
{
    // Use counts lie flat as lane * 4 + action. Three uses of action 0 in lane 0 make its next
    // cost 10 + 3 * 5 = 25, while lane 1 has its own count and still pays 10.
    State().PvpBattleActionUseCount[0 * 4 + 0] = 3;
    EXPECT_EQ(service.GetCurrentCost(0, 0), 25) << "the fourth use";
    EXPECT_EQ(service.GetCurrentCost(0, 1), 10) << "another lane's first use";
    EXPECT_EQ(service.GetCurrentCost(2), -1) << "no row";
    EXPECT_FALSE(service.CanUse(2));

    // One raw step below 4, the first cost of action 1: a balance that is rounded up would pay
    // here.
    SetPoints(0, Fixed::FromRaw(Fixed::RawOne * 4 - 1)); // 3.99...
    EXPECT_FALSE(service.CanUse(1));
    SetPoints(0, Fixed::FromInt(4));
    EXPECT_TRUE(service.CanUse(1)) << "a balance equal to the cost pays";
    // 30 covers both the raised 25 of action 0 and the 8 of action 3, so action 3 is refused below
    // for the stun alone.
    SetPoints(0, Fixed::FromInt(30));
    EXPECT_TRUE(service.CanUse(0));
    State().PvpLaneStunRemain[0] = Fixed::FromInt(1);
    EXPECT_FALSE(service.CanUse(3)) << "the stun of the lane still runs";
    State().PvpLaneStunRemain[0] = Fixed {};
    EXPECT_TRUE(service.CanUse(3));
    State().PvpLaneRank[0] = 4;
    for (int action = 0; action < 4; ++action)
        EXPECT_FALSE(service.CanUse(action)) << "a settled lane acts no more: " << action;
}

TEST_F(PvpRulesTest, AttacksTargetOtherUnsettledLanesAndTheRandomHeroOnlyLanesWithHeroes)
{
    EXPECT_FALSE(service.IsTargetableLane(0, 0)) << "never the own lane";
    EXPECT_TRUE(service.IsTargetableLane(1, 0));
    EXPECT_FALSE(service.IsTargetableLane(4, 0));
    State().PvpLaneDead[2] = 1;
    State().PvpLaneRank[2] = 4;
    EXPECT_FALSE(service.IsTargetableLane(2, 1));
    EXPECT_FALSE(service.IsTargetableLane(3, PvpBattlePointService::ActionHeroRandom)) << "a lane without heroes";
}

TEST_F(PvpRulesTest, BansCountOnlyOnceTheyApply)
{
    State().PvpBannedHeroes = { 7, -1, 12 };
    // The stale 99 shows that collecting empties the list first, even while no ban applies.
    std::vector<int> banned { 99 };
    PvpBanViewUtility::CollectBannedHeroes(banned);
    EXPECT_TRUE(banned.empty());
    EXPECT_FALSE(PvpBanViewUtility::IsHeroBanned(7));
    State().PvpBanApplied = 1;
    EXPECT_TRUE(PvpBanViewUtility::IsHeroBanned(7));
    EXPECT_TRUE(PvpBanViewUtility::IsHeroBanned(12));
    // -1 marks an unused ban slot: it stands in the array, yet must not count as a hero.
    EXPECT_FALSE(PvpBanViewUtility::IsHeroBanned(-1));
    PvpBanViewUtility::CollectBannedHeroes(banned);
    EXPECT_EQ(banned, (std::vector<int> { 7, 12 }));
}

TEST_F(PvpRulesTest, ALaneWithoutANameFallsBackAndABotLaneTakesItsRecordedPlayer)
{
    const PvpLaneNicknameResolver resolver(nullptr);
    EXPECT_EQ(resolver.ResolveOrFallback(&Frame(), 2), "P3");
    State().SlotControlMode2 = 1;
    EXPECT_EQ(resolver.ResolveOrFallback(&Frame(), 2), "P3") << "a bot lane with neither owner nor persona";
    ASSERT_TRUE(State().PvpBotOwners[2].Nickname.TryAssign("Quill"));
    EXPECT_EQ(resolver.ResolveOrFallback(&Frame(), 2), "Quill");
    // The owner's name stays recorded; the control mode alone changes back, and that must be
    // enough to hide it.
    State().SlotControlMode2 = 0;
    EXPECT_EQ(resolver.ResolveOrFallback(&Frame(), 2), "P3") << "a recorded player names only a bot lane";
    EXPECT_EQ(SummonToastNicknameResolver(nullptr).Resolve(0, 1), "Player");
    EXPECT_EQ(SummonToastNicknameResolver(nullptr).Resolve(3, 1), "Player 3");
}

TEST_F(PvpRulesTest, RowsGoByRankThenNameAndUnrankedLanesTakeTheFreeRanks)
{
    // Lane 2 cleared first, lane 0 died first; lanes 1 and 3 still play.
    State().PvpLaneRank = { 4, 0, 1, 0 };
    State().PvpLaneDead = { 1, 0, 0, 0 };
    ASSERT_TRUE(State().PvpBotOwners[1].Nickname.TryAssign("Zed"));
    ASSERT_TRUE(State().PvpBotOwners[3].Nickname.TryAssign("Ash"));
    State().SlotControlMode1 = 1;
    State().SlotControlMode3 = 1;
    PvpResultRankRowBuilder builder(nullptr);
    std::array<std::string, 4> names;
    std::array<std::string, 4> icons;
    // -2 is neither a row nor the -1 for no local row, so the check below proves that Build wrote
    // the value.
    int local = -2;
    builder.Build(&Frame(), 0, names, icons, local);
    // Lane 2 holds rank 1 and lane 0 rank 4. Ranks 2 and 3 are free and go to the unranked lanes
    // by name, so Ash comes before Zed although Zed's lane number is lower.
    EXPECT_EQ(names, (std::array<std::string, 4> { "P3", "Ash", "Zed", "P1" }));
    EXPECT_EQ(icons, (std::array<std::string, 4> { "ui_pvp_1st", "ui_pvp_2nd", "ui_pvp_3rd", "ui_pvp_4th" }));
    EXPECT_EQ(local, 3);

    // Lane 0 left while the others play on: it comes last of the unranked lanes, not by its name among them.
    State().PvpLaneRank = { 0, 0, 0, 0 };
    State().PvpLaneDead = { 0, 0, 0, 0 };
    builder.Build(&Frame(), 0, names, icons, local);
    EXPECT_EQ(names, (std::array<std::string, 4> { "Ash", "P3", "Zed", "P1" }));
    EXPECT_EQ(icons, (std::array<std::string, 4> { "ui_pvp_1st", "ui_pvp_2nd", "ui_pvp_3rd", "ui_pvp_4th" }));
    EXPECT_EQ(local, 3);
    // With lane 2 as the viewer, P3 drops from second to last and P1 is sorted by name among the
    // others.
    builder.Build(&Frame(), 2, names, icons, local);
    EXPECT_EQ(names, (std::array<std::string, 4> { "Ash", "P1", "Zed", "P3" })) << "seen from lane 2, which left";

    // Clears ranks, control modes and recorded names together. Lane 5 does not exist, so no lane
    // is moved to the end and no row is the local one.
    State() = MatchGlobals {};
    builder.Build(&Frame(), 5, names, icons, local);
    EXPECT_EQ(names, (std::array<std::string, 4> { "P1", "P2", "P3", "P4" })) << "fallback names keep lane order";
    EXPECT_EQ(local, -1);
    builder.Build(nullptr, 0, names, icons, local);
    EXPECT_EQ(local, -1);
}

TEST(PvpResultTest, OnlyTheFirstThreePlacesSucceed)
{
    // Rank 0 means a lane not yet settled, so it must not pass for a place better than first.
    const std::array<std::pair<int, bool>, 5> cases { { { 0, false }, { 1, true }, { 2, true }, { 3, true },
        { 4, false } } };
    for (const auto& [rank, success] : cases)
        EXPECT_EQ(UI_PvpResultPopupController::IsSuccessRank(rank), success) << rank;
}

} // namespace
} // namespace Morvane::Template
