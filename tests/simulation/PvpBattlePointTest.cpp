/*
 * Tests the PvP battle-point actions and the ranking of lanes directly on an opened board's frame,
 * without sending commands through a runner. The action tests apply commands for a lane and read
 * its remaining points and the effect on the target. The rank tests write lives and ranks into the
 * globals, collect the lanes still without a rank and settle them.
 */
#include "BoardFixture.h"
#include "simulation/commands/PvpBattlePointCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/systems/pvp/PvpBattlePointSystem.h"
#include "simulation/systems/pvp/PvpRankSystem.h"

namespace {

struct BattlePoints : BoardFixture {
    void SetUp() override
    {
        config.IsPvpMode = true;
        config.StartPvpBattlePoint = 100;
        config.WaveMaxWave = 5; // a PvP match without waves is over at once
        Open();
    }
    // An action costing 10 at first and 5 more with each further use; value is the strength of the
    // effect, 10 unless given.
    PvpBattlePointCommand Action(uint8_t action, int32_t target, int32_t value = 10)
    {
        PvpBattlePointCommand command;
        command.ActionIdx = action;
        command.TargetLane = target;
        command.BaseCost = 10;
        command.CostIncrease = 5;
        command.Value = Fixed::FromInt(value);
        return command;
    }
    int64_t Points(int32_t lane) { return PlayerResourceMutation::ReadPvpBattlePoint(*frame, lane).FloorToInt(); }
};

// Three uses by lane 1 cost 10, 15 and 20, leaving 55 of 100 points. Six refused commands must
// then leave those 55 as they are.
TEST_F(BattlePoints, CostsRiseWithUseAndInvalidTargetsCostNothing)
{
    for (int i = 0; i < 3; ++i)
        PvpBattlePointSystem::TryApply(*frame, 1, Action(PvpBattlePointSystem::ACTION_ENEMY_HP, 2));
    EXPECT_EQ(Points(1), 100 - 10 - 15 - 20);
    EXPECT_EQ(G().PvpLaneEnemyHpStack[2], 3);
    // A tenth of 65536 is 6553.6, cut to 6553 at each use, so the sum is 19659 and not the 19660
    // that truncating once would give.
    EXPECT_EQ(G().PvpLaneEnemyHpBonus[2].Raw, 3 * 6553) << "10 % three times, each truncated";
    EXPECT_EQ(G().PvpBattleActionUseCount[1 * 4 + 1], 0);

    const int64_t before = Points(1);
    // A nonzero rank marks lane 3 as already settled, which makes it an invalid target.
    G().PvpLaneRank[3] = 2;
    for (const auto& command :
        { Action(PvpBattlePointSystem::ACTION_ENEMY_HP, 1), Action(PvpBattlePointSystem::ACTION_ENEMY_HP, 3),
            Action(PvpBattlePointSystem::ACTION_ENEMY_HP, 4), Action(PvpBattlePointSystem::ACTION_LANE_STUN, 2),
            Action(PvpBattlePointSystem::ACTION_HERO_RANDOM, 2), Action(7, 2) })
        PvpBattlePointSystem::TryApply(*frame, 1, command);
    EXPECT_EQ(Points(1), before) << "own lane, a ranked lane, lane 4, a stun of another lane, no heroes, no action";
}

// A 3-second stun lifts the walking enemy from 0 to 3 seconds, leaves the one with 5 seconds alone
// and does not revive the dead one.
TEST_F(BattlePoints, LaneStunsDoNotShortenLongerStuns)
{
    const auto addEnemy = [&](Fixed stun, EnemyState state) {
        const auto e = frame->Create();
        EnemyComponent enemy;
        enemy.PlayerIndex = 0;
        enemy.State = uint8_t(state);
        enemy.StunTimer = stun;
        frame->Add(e, enemy);
        return e;
    };
    const auto walking = addEnemy(Fixed::Zero(), EnemyState::Moving);
    const auto stunned = addEnemy(Fixed::FromInt(5), EnemyState::Stunned);
    const auto dead = addEnemy(Fixed::Zero(), EnemyState::Dead);
    PvpBattlePointSystem::TryApply(*frame, 0, Action(PvpBattlePointSystem::ACTION_LANE_STUN, 0, 3));
    EXPECT_EQ(frame->TryGet<EnemyComponent>(walking)->StunTimer, Fixed::FromInt(3));
    EXPECT_EQ(frame->TryGet<EnemyComponent>(stunned)->StunTimer, Fixed::FromInt(5));
    EXPECT_EQ(frame->TryGet<EnemyComponent>(dead)->State, uint8_t(EnemyState::Dead));
    // 75 ticks are 2.5 seconds, so the second stun comes while the first is still running and must
    // cost nothing.
    Run(75);
    const int64_t before = Points(0);
    PvpBattlePointSystem::TryApply(*frame, 0, Action(PvpBattlePointSystem::ACTION_LANE_STUN, 0, 3));
    EXPECT_EQ(Points(0), before) << "0.5 s of the first stun remain";
}

using PvpRanks = BattlePoints;

// Lives of 5, 3, 3 and 0 must rank 1, 2, 2 and 4 from either direction: the tied pair takes the
// better of places 2 and 3, and place 3 stays empty.
TEST_F(PvpRanks, LanesOfEqualLivesShareTheBetterPlaceFromTheTopAndFromTheBottom)
{
    struct Case {
        bool fromTop;
        std::array<uint8_t, 4> ranks;
    };
    for (const Case& c : { Case { true, { 1, 2, 2, 4 } }, Case { false, { 1, 2, 2, 4 } } }) {
        SCOPED_TRACE(c.fromTop ? "from the top" : "from the bottom");
        // Both cases use the same frame, so lives, ranks and the death count are reset before the
        // lanes are collected; a rank left from the first case would hide its lane from the
        // second.
        G().PvpLaneLife = { 5, 3, 3, 0 };
        G().PvpLaneRank = {};
        G().PvpDeathCount = 0;
        PvpRankResolver::Lanes lanes {};
        const int32_t count = PvpRankResolver::CollectUnsettledLanes(*frame, lanes);
        if (c.fromTop)
            PvpRankResolver::SettleGroupFromTop(*frame, lanes, count, false);
        else
            PvpRankResolver::SettleGroupFromBottom(*frame, lanes, count);
        EXPECT_EQ(G().PvpLaneRank, c.ranks);
    }
    // Two lanes already out: the two left, tied on lives, share first place.
    G().PvpLaneLife = { 2, 2, 0, 0 };
    G().PvpLaneRank = { 0, 0, 3, 4 };
    // Matches the two ranks already given. Those stay at 3 and 4, while the remaining pair gets 1
    // and 1.
    G().PvpDeathCount = 2;
    PvpRankResolver::Lanes lanes {};
    const int32_t count = PvpRankResolver::CollectUnsettledLanes(*frame, lanes);
    PvpRankResolver::SettleGroupFromBottom(*frame, lanes, count);
    EXPECT_EQ(G().PvpLaneRank, (std::array<uint8_t, 4> { 1, 1, 3, 4 }));
}

} // namespace
