/*
 * Plays a fixed script of commands for two players and compares the checksum of the final frame
 * with a stored value, once for co-op and once for PvP. The script depends on nothing but the tick
 * number, the player and the enemies in the verified frame, so the same rules give the same
 * result. A change to the simulation, the stage configs or the script can move the checksum, even
 * when the other tests still pass.
 */
#include "StageConfigs.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/PvpBattlePointCommand.h"
#include "simulation/commands/SpellMergeCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/state/EnemyComponent.h"

#include <gtest/gtest.h>

namespace {

/// A recorded match: what two clients send over a whole stage, played back tick by tick. Each tick a player sends
/// one batch with its hits (half the health of every enemy of its own area or lane) and, now and then, a summon,
/// a merge, a hero, a captain move or a battle-point action.
std::pair<uint64_t, bool> PlayRecordedMatch(RuntimeConfig config, int ticks)
{
    // Read before the config is moved into the match, after which it must not be relied on.
    const bool pvp = config.IsPvpMode;
    Match match(std::move(config), true);
    // Runs the full number of ticks even if the match ends earlier, so that the checksum belongs
    // to a fixed tick.
    for (int t = 0; t < ticks; ++t) {
        for (int32_t player = 0; player < 2; ++player) {
            FrameBatchCommand batch;
            match.F().ForEach<EnemyComponent>([&](EntityHandle e, const EnemyComponent& enemy) {
                if (enemy.State == uint8_t(EnemyState::Moving) && enemy.PlayerIndex == player
                    && batch.Damages.size() < 64)
                    batch.Damages.push_back({ e, enemy.MaxHp * Fixed::Half(), t % 5 == 0, {}, -1, {} });
            });
            batch.DamageCount = int32_t(batch.Damages.size());
            // Stores the command under its own concrete type and keeps the count in step with the
            // list. The order of the calls below is the order of the operations in the batch.
            const auto add = [&](auto op) {
                batch.UnitOps.push_back(std::make_unique<decltype(op)>(std::move(op)));
                ++batch.UnitOpCount;
            };
            // Player 0 summons on ticks 0, 45, 90 and player 1 one tick later. The spell index
            // cycles through 1, 2 and 3: tick 90 gives 1 + 2 % 3 = 3, and tick 135 is back at 1.
            if (t % 45 == player) {
                SpellSummonCommand summon;
                summon.SpellIndex = 1 + (t / 45) % 3;
                summon.SkillIndex = 10;
                summon.PlayerIndex = player + 1;
                summon.CoolDown = Fixed::FromInt(3);
                summon.UseAuthoritativeSummonCost = 1;
                summon.RequestId = t;
                add(std::move(summon));
            }
            // First on tick 150 and then every 300 ticks, for both players in the same tick.
            if (t % 300 == 150) {
                SpellMergeCommand merge;
                merge.SourceSpellIndex = 1;
                merge.ResultSpellIndex = 9;
                merge.ResultSkillIndex = 90;
                merge.PlayerIndex = player + 1;
                merge.ResultCoolDown = Fixed::FromInt(2);
                merge.ResultGrade = 6;
                add(std::move(merge));
            }
            if (t == 200 + player) {
                HeroSummonCommand hero;
                hero.HeroIndex = 5;
                hero.PlayerIndex = player + 1;
                hero.DefaultSkillIndex = 3;
                hero.Cooldown = Fixed::One();
                hero.AttackRange = Fixed::FromInt(8);
                add(std::move(hero));
            }
            if (t % 97 == 0) {
                CaptainMoveCommand move;
                // Zero-based here, while the spell, merge and hero commands above carry player +
                // 1.
                move.PlayerIndex = player;
                // At tick 97 the x value is 97 % 7 = 6; y is -5 for player 0 and 5 for player 1.
                move.NewPosition = { Fixed::FromInt(t % 7), Fixed::FromInt(player * 10 - 5) };
                add(std::move(move));
            }
            if (pvp && t % 120 == 60) {
                PvpBattlePointCommand action;
                action.ActionIdx = 0;
                // Each of the two players aims at the other's lane.
                action.TargetLane = 1 - player;
                action.BaseCost = 5;
                action.Value = Fixed::FromInt(10);
                add(std::move(action));
            }
            match.Send(player, batch);
        }
        match.Runner->Tick();
    }
    return { match.F().Checksum(), match.G().IsMatchEnded != 0 };
}

TEST(PinnedMatch, RecordedCoopMatchEndsOnItsChecksum)
{
    const auto [checksum, ended] = PlayRecordedMatch(CoopStageConfig(), 30 * 45);
    EXPECT_TRUE(ended);
    // On a mismatch the message prints the new checksum in hexadecimal, the same form as the
    // literal.
    EXPECT_EQ(checksum, 0x12e1e1b74d65d2c0ULL) << std::hex << checksum;
}

TEST(PinnedMatch, RecordedPvpMatchEndsOnItsChecksum)
{
    const auto [checksum, ended] = PlayRecordedMatch(PvpStageConfig(), 30 * 75);
    EXPECT_TRUE(ended);
    EXPECT_EQ(checksum, 0x4504e83be110fb32ULL) << std::hex << checksum;
}

} // namespace
