/*
 * Sends player commands through a running match and checks the coins, stones, upgrade levels,
 * control modes, bans, cell flags and mission records they leave behind. A typical test builds its
 * own Match, passes a command to Do with the number of the slot that sends it, then reads the
 * state through PlayerResourceMutation or a similar reader, and the answers through a Recorder of
 * one event type. Steps within a test build on one another, because balances, used request ids and
 * the frame number carry over from command to command.
 */
#include "MatchFixture.h"
#include "simulation/commands/CellUnlockCommand.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/InGameUpgradeCommand.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/commands/PvpApplyBanCommand.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using Mutation = PlayerResourceMutation;

// The default target of -1 names no slot, so the spend falls on the sender. Any other value is an
// explicit target and has to pass the gate that the SpendsAnswerAsSpecified cases exercise.
SpendResourceCommand Spend(int64_t amount, int32_t requestId, int32_t target = -1)
{
    SpendResourceCommand command;
    command.Amount = amount;
    command.RequestId = requestId;
    command.TargetGlobalSlot = target;
    return command;
}

TEST(PlayerResources, StartResourcesAndValueConventions)
{
    Match match;
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0), Fixed::FromInt(100));
    EXPECT_EQ(Mutation::ReadMagicStone(match.F(), 1), Fixed::FromInt(20));
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 2), Fixed::Zero()) << "outside PvP only slots 0 and 1 start";
    // Reading an invalid slot falls back to slot 0 instead of failing, so a caller that gets 100
    // here can't tell a bad slot from a real one.
    EXPECT_EQ(Mutation::ReadCoin(match.F(), -1), Mutation::ReadCoin(match.F(), 0));
    // Fixed has 16 fraction bits, so 1 / 10000 is 6.5536 raw units and must come out as 7, not be
    // cut to 6. 5000 lands exactly on 32768, which is one half.
    EXPECT_EQ(BpToFixed(1).Raw, 7);
    EXPECT_EQ(BpToFixed(5000), Fixed::Half());
    // Upgrade levels start at 1, and lookups with slot 4, slot -1 or type 8 give that same 1, so a
    // multiplier built on the level never sees 0 from them.
    EXPECT_EQ(GetInGameUpgradeLevel(match.F(), 4, 1), 1);
    EXPECT_EQ(GetInGameUpgradeLevel(match.F(), 3, 8), 1);
    EXPECT_EQ(GetInGameUpgradeLevel(match.F(), -1, 2), 1);
}

TEST(PlayerResources, EveryFieldOfEverySlotIsItsOwn)
{
    Match match;
    Lockstep::Frame frame = match.F();
    // Every field of every slot gets a value of its own; reading them all back finds each where it was put.
    const auto value = [](int32_t field, int32_t slot) { return 10 * field + slot + 1; };
    // The values can't collide: slot + 1 stays within 1 to 4 while fields are 10 apart, so field 3
    // of slot 2 holds 33. The largest, 64, still fits the uint8_t control mode, and none is 0, so
    // a write that went nowhere shows as well.
    for (int32_t slot = 0; slot < 4; ++slot) {
        Mutation::WriteCoin(frame, slot, Fixed::FromInt(value(0, slot)));
        Mutation::WriteMagicStone(frame, slot, Fixed::FromInt(value(1, slot)));
        Mutation::WritePvpBattlePoint(frame, slot, Fixed::FromInt(value(2, slot)));
        Mutation::WriteDamage(frame, slot, value(3, slot));
        Mutation::WriteSpellSummonCount(frame, slot, value(4, slot));
        Mutation::WriteSlotControlMode(frame, slot, uint8_t(value(5, slot)));
        Mutation::WritePendingBotTakeoverFrame(frame, slot, value(6, slot));
    }
    // -1 and 4 lie just outside both ends of the slot range. 99 and 999 are not among the values
    // written above, so a stray write into a neighbouring slot or field would show up in the
    // comparison below.
    for (const int32_t invalid : { -1, 4 }) {
        Mutation::WriteCoin(frame, invalid, Fixed::FromInt(999));
        Mutation::WriteDamage(frame, invalid, 999);
        Mutation::WriteSlotControlMode(frame, invalid, 99);
        Mutation::AddCoin(frame, invalid, int64_t(999), Mutation::SOURCE_NORMAL);
    }
    // The order of the seven reads must match the field numbers used in the writes above, since
    // the loop below compares by position. The Fixed values were whole numbers, so FloorToInt
    // loses nothing.
    const auto readAll = [&](int32_t slot) {
        return std::array<int64_t, 7> { Mutation::ReadCoin(frame, slot).FloorToInt(),
            Mutation::ReadMagicStone(frame, slot).FloorToInt(), Mutation::ReadPvpBattlePoint(frame, slot).FloorToInt(),
            Mutation::ReadDamage(frame, slot), Mutation::ReadSpellSummonCount(frame, slot),
            Mutation::ReadSlotControlMode(frame, slot), Mutation::ReadPendingBotTakeoverFrame(frame, slot) };
    };
    for (int32_t slot = 0; slot < 4; ++slot) {
        const auto read = readAll(slot);
        for (int32_t field = 0; field < 7; ++field)
            EXPECT_EQ(read[size_t(field)], value(field, slot)) << "field " << field << ", slot " << slot;
    }
    EXPECT_EQ(readAll(-1), readAll(0)) << "an invalid slot reads slot 0, and writes to one change nothing";
    EXPECT_EQ(readAll(4), readAll(0));
}

TEST(PlayerResources, SpendsAnswerAsSpecified)
{
    Match match(Match::DefaultConfig(), false, false);
    auto answers = match.Recorder<EventResourceSpendResolved>();
    // The cases share one match and run in order: the balance must stay at 100 through the
    // refusals so that the last case can spend it to exactly 0. Reason 1 marks a gate refusal,
    // while a short balance gives reason 0, the same as an accepted spend, so Accepted has to be
    // read along with Reason.
    const struct {
        const char* what;
        SpendResourceCommand command;
        uint8_t accepted, reason;
        int64_t coinAfter;
    } cases[] = {
        { "nothing to spend is accepted", Spend(0, 1), 1, 0, 100 },
        { "own human slot named explicitly is a gate refusal", Spend(5, 2, 0), 0, 1, 100 },
        { "a human partner is a gate refusal", Spend(5, 3, 1), 0, 1, 100 },
        { "more than the balance is refused with reason 0", Spend(101, 4), 0, 0, 100 },
        { "exactly the whole balance is accepted", Spend(100, 5), 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first makes the size check below count the answers to this one command, which
        // must be exactly one whether it is accepted or refused.
        answers->clear();
        match.Do(0, c.command);
        ASSERT_EQ(answers->size(), 1u);
        EXPECT_EQ(answers->front().Accepted, c.accepted);
        EXPECT_EQ(answers->front().Reason, c.reason);
        EXPECT_EQ(Mutation::ReadCoin(match.F(), 0).FloorToInt(), c.coinAfter);
    }
    answers->clear();
    // The balance is 0 by now, so this spend can't be paid either; with request id 0 even that
    // refusal raises no event.
    match.Do(0, Spend(1, 0));
    EXPECT_TRUE(answers->empty()) << "no request id, no answer";

    GrantResourceCommand grant;
    // Amount holds whole coins and AmountBp the fraction in 1/10000, so 5000 adds half a coin to
    // the empty balance. A grant with both parts at zero, as sent next, leaves the balance alone.
    grant.AmountBp = 5000;
    match.Do(0, grant);
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0), Fixed::Half());
    grant.AmountBp = 0;
    const Fixed before = Mutation::ReadCoin(match.F(), 0);
    match.Do(0, grant);
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0), before);
    // 9.99 coin refuses a spend of 10.
    grant.Amount = 9;
    // The half coin from the first grant is still there: 0.5 + 9 + 0.49 makes 9.99. A balance
    // rounded up before the comparison would wrongly pay the 10.
    grant.AmountBp = 4900;
    match.Do(0, grant);
    answers->clear();
    match.Do(0, Spend(10, 6));
    EXPECT_EQ(answers->back().Accepted, 0);
}

TEST(PlayerResources, UpgradesRiseOneLevelAtATimeAndRelicsConfigureOnce)
{
    Match match;
    InGameUpgradeCommand upgrade;
    upgrade.UpgradeType = 2;
    // The level starts at 1, so asking for 3 skips a level and is refused. It costs nothing
    // either: after the purchase of level 2 the balance is 100 - 10 = 90.
    upgrade.NewLevel = 3;
    upgrade.Cost = 10;
    match.Do(0, upgrade);
    EXPECT_EQ(GetInGameUpgradeLevel(match.F(), 0, 2), 1);
    upgrade.NewLevel = 2;
    match.Do(0, upgrade);
    EXPECT_EQ(GetInGameUpgradeLevel(match.F(), 0, 2), 2);
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0).FloorToInt(), 90);
    // The level is already 2, so NewLevel is no longer one above it. The same rule that blocks
    // skipping makes a command that arrives twice charge once.
    match.Do(0, upgrade);
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0).FloorToInt(), 90) << "a repeated purchase is harmless";

    RelicEconomyConfigCommand relic;
    // The 30 coins are added to the 90 left after the upgrade, giving 120. The second send from
    // the same slot must not add them again.
    relic.StartCoin = 30;
    relic.CoopExtraLifeBp = 5000;
    match.Do(0, relic);
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0).FloorToInt(), 120);
    match.Do(0, relic);
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 0).FloorToInt(), 120) << "no second start coin";
    // Read after slot 0 has already contributed its half life, so the difference measures what
    // slot 1's half adds: 5000 + 5000 is 10000, one whole life in a pool both players share.
    const int32_t lives = match.G().MaxLife;
    match.Do(1, relic);
    EXPECT_EQ(match.G().MaxLife, lives + 1) << "two halves make one shared life";
}

TEST(SlotControl, DelayedTakeoverAndItsCancellation)
{
    Match match;
    // Slot 1 asks for slot 0 to change to mode 1 after a delay. Until the delay runs out the slot
    // sits in mode 2, and the frame of the change is kept as pending.
    SwitchSlotControlCommand away;
    away.SlotIndex = 0;
    away.TargetMode = 1;
    away.DelaySeconds = 30;
    match.Do(1, away);
    const int32_t start = match.F().Number();
    EXPECT_EQ(Mutation::ReadSlotControlMode(match.F(), 0), 2);
    // 30 seconds become 900 frames, at 30 frames a second, counted from the frame in which the
    // command took effect.
    EXPECT_EQ(Mutation::ReadPendingBotTakeoverFrame(match.F(), 0), start + 900);
    // This request arrives at a later frame, so restarting the delay would move the pending frame
    // past start + 900.
    match.Do(1, away);
    EXPECT_EQ(Mutation::ReadPendingBotTakeoverFrame(match.F(), 0), start + 900) << "a second request changes nothing";
    // Stopping one frame short pins the change to an exact tick: mode 2 still holds at start +
    // 899, and the next tick brings mode 1.
    while (match.F().Number() < start + 899)
        match.Runner->Tick();
    EXPECT_EQ(Mutation::ReadSlotControlMode(match.F(), 0), 2);
    match.Runner->Tick();
    EXPECT_EQ(Mutation::ReadSlotControlMode(match.F(), 0), 1);

    // TargetMode is left at its default, and slot 0 sends the command for itself, which ends mode
    // 1 and returns it to 0.
    SwitchSlotControlCommand back;
    back.SlotIndex = 0;
    match.Do(0, back);
    EXPECT_EQ(Mutation::ReadSlotControlMode(match.F(), 0), 0);
    SwitchSlotControlCommand outOfRange;
    outOfRange.SlotIndex = 4;
    outOfRange.TargetMode = 1;
    match.Do(0, outOfRange);
}

TEST(SlotControl, PvpBanWaitsForTheIntroEnd)
{
    RuntimeConfig config = Match::DefaultConfig();
    config.IsPvpMode = true;
    Match match(config);
    auto bans = match.Recorder<EventPvpBanAppliedEvent>();
    // Both bans are sent while the intro still runs. They have to be held back, so PvpBanApplied
    // stays 0 until the later ticks apply them.
    while (match.F().Number() < 39)
        match.Runner->Tick();
    PvpApplyBanCommand ban;
    // -1 is an empty pick and isn't counted, hence a BannedCount of 1. The 5 keeps its position,
    // index 1, rather than moving to the front.
    ban.BannedHeroes = { -1, 5, -1 };
    match.Do(0, ban);
    PvpApplyBanCommand later;
    // A second ban list from the other slot must not replace the first or raise an event of its
    // own: at frame 150 there is one event, and it carries the first list.
    later.BannedHeroes = { 1, 2, 3 };
    match.Do(1, later);
    EXPECT_EQ(match.G().PvpBanApplied, 0);
    while (match.F().Number() < 150)
        match.Runner->Tick();
    ASSERT_EQ(bans->size(), 1u);
    EXPECT_EQ(bans->front().BannedCount, 1);
    EXPECT_EQ(match.G().PvpBannedHeroes[1], 5);
}

TEST(CellUnlock, PaysRollsAndAnswersOnce)
{
    Match match;
    auto results = match.Recorder<EventCellUnlockResultEvent>();
    CellUnlockCommand unlock;
    unlock.CellIndex = 3;
    // 20 is the whole starting stone balance, so the price check must accept equality. The stones
    // are gone even though the roll fails.
    unlock.MagicStoneCost = 20;
    unlock.SuccessPercent = 0;
    unlock.RequestId = 7;
    match.Do(0, unlock);
    EXPECT_EQ(results->back().Result, 0) << "0 percent fails";
    // Events number players from 1, so slot 0 is reported as player 1.
    EXPECT_EQ(results->back().PlayerIndex, 1);
    EXPECT_EQ(Mutation::ReadMagicStone(match.F(), 0), Fixed::Zero()) << "the whole stone balance is accepted and paid";
    match.Do(0, unlock);
    EXPECT_EQ(results->back().Result, 3) << "a resend is a duplicate";
    // A new id gets past the duplicate check, so the refusal comes from the empty balance. Results
    // read 0 for a failed roll, 1 for success, 2 for a rejection and 3 for a duplicate.
    unlock.RequestId = 8;
    match.Do(0, unlock);
    EXPECT_EQ(results->back().Result, 2) << "no stones left: rejected";
    unlock.MagicStoneCost = 0;
    unlock.SuccessPercent = 100;
    // Cells run from 0 to 63. The request id is still 8 and the answer is 2, not 3, so a rejected
    // request doesn't use up its id.
    unlock.CellIndex = 64;
    match.Do(0, unlock);
    EXPECT_EQ(results->back().Result, 2);
    unlock.CellIndex = 63;
    unlock.ActorLane = 1; // the bot partner
    match.Do(0, unlock);
    EXPECT_EQ(results->back().Result, 1);
    // The flags of the slots lie one after another, 64 to a slot, so cell 63 of slot 1 is at index
    // 127.
    EXPECT_EQ(match.G().CellUnlockFlags[64 + 63], 1);
}

TEST(MissionCheckpoint, BotRewardIsPaidOnceAndHumanFlagsCanReset)
{
    Match match;
    MissionCheckpointCommand report;
    // Slot 0 reports on behalf of lane 1, and the reward goes to that lane's slot, not to the
    // sender.
    report.ActorLane = 1;
    report.RewardOrdinal = 5;
    report.RewardCoinBp = 15000;
    report.Counts[2] = 9;
    const Fixed before = Mutation::ReadCoin(match.F(), 1);
    match.Do(0, report);
    match.Do(0, report);
    // 15000 / 10000 is 1.5 coins, or 1.5 * 65536 = 98304 raw units. Two reports raise the balance
    // once, since the first marks ordinal 5 as cleared.
    EXPECT_EQ(Mutation::ReadCoin(match.F(), 1) - before, Fixed::FromRaw(98304));
    EXPECT_TRUE(MissionCheckpointReader::ReadCleared(match.F(), 1, 5));
    EXPECT_EQ(MissionCheckpointReader::ReadCount(match.F(), 1, 2), 9);
    // Count index 40 and slot 4 both read as 0, so callers can ask without checking the range
    // first.
    EXPECT_EQ(MissionCheckpointReader::ReadCount(match.F(), 1, 40), 0);
    EXPECT_EQ(MissionCheckpointReader::ReadCount(match.F(), 4, 2), 0);

    MissionCheckpointCommand human;
    human.Cleared[3] = 1;
    match.Do(0, human);
    EXPECT_TRUE(MissionCheckpointReader::ReadCleared(match.F(), 0, 3));
    // A human's report replaces the stored flag, so a later report with 0 clears it again.
    human.Cleared[3] = 0;
    match.Do(0, human);
    EXPECT_FALSE(MissionCheckpointReader::ReadCleared(match.F(), 0, 3));
}

} // namespace
