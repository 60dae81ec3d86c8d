/*
 * Tests the spell slots and heroes on a player's board: paid summons, gambles, merges, sales,
 * locked copies, attack speed and hero changes. The tests call the handlers of SpellSummonSystem
 * on the fixture's frame, or go through its Dispatch, and then compare balances, slot counts and
 * raised events. Summon and Gamble build ready commands, and Slot looks a spell's slot up again
 * for each check. Events pile up in the sink, so tests clear it before a step whose events they
 * count.
 */
#include "BoardFixture.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/HeroTransformCommand.h"
#include "simulation/commands/LockedSpellGrantCommand.h"
#include "simulation/commands/SpellGambleCommand.h"
#include "simulation/commands/SpellMergeCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/rules/HeroCooldownBuffUtility.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/spells/SpellSummonSystem.h"

namespace {

using Board = BoardFixture;
using Mutation = PlayerResourceMutation;

// The skill index is derived from the spell, so spell 7 uses skill 70. With
// UseAuthoritativeSummonCost set, the price comes from the player's summon counter and not from
// the command.
SpellSummonCommand Summon(int32_t spell, int32_t player = 1)
{
    SpellSummonCommand command;
    command.SpellIndex = spell;
    command.SkillIndex = spell * 10;
    command.PlayerIndex = player;
    command.CoolDown = Fixed::FromInt(6);
    command.UseAuthoritativeSummonCost = 1;
    command.RequestId = 1;
    return command;
}

/// A gamble of 5 magic stones at one of the spells 41 and 42 (cooldowns 4 s and 5 s), refunded with the chance given.
SpellGambleCommand Gamble(int32_t percent, int32_t refundPercent = 0)
{
    SpellGambleCommand command;
    command.PlayerIndex = 1;
    command.Grade = 5;
    command.Cost = 5;
    command.CostKind = 1;
    command.RequestId = 9;
    command.SuccessPercent = Fixed::FromInt(percent);
    // The two chances use different scales: SuccessPercent runs to 100, while RefundChance is a
    // share of one, so a refundPercent of 100 becomes 1.
    command.RefundChance = Fixed::FromInt(refundPercent) / 100;
    command.Candidates = { { 41, 410, 2, Fixed::FromInt(4) }, { 42, 420, 3, Fixed::FromInt(5) } };
    command.CandidateCount = 2;
    return command;
}

// For slots the test expects to exist. A slot whose copies are used up can still be found, which
// is why tests can read a Count of 0 after a sale or merge.
SpellSlotComponent& Slot(Lockstep::Frame& frame, int32_t spell, int32_t player = 1)
{
    auto* slot = frame.TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(frame, spell, player));
    EXPECT_NE(slot, nullptr);
    return *slot;
}

TEST_F(Board, AuthoritativeSummonsRiseInPriceAndRefuseWhatCannotBePaid)
{
    // The price starts at 100 and rises by 10 with each summon, so three of them cost 330 and the
    // next would cost 130.
    for (int i = 0; i < 3; ++i)
        SpellSummonSystem::HandleSummon(*frame, Summon(7), 0);
    EXPECT_EQ(Mutation::ReadCoin(*frame, 0).FloorToInt(), 1000 - 100 - 110 - 120);
    // 655 raw units are just under 0.01, which leaves about 129.99 coins. The refusal still
    // reports the full price of 130, and the counter stays at 3, so the price doesn't rise for a
    // summon that never happened.
    Mutation::WriteCoin(*frame, 0, Fixed::FromInt(130) - Fixed::FromRaw(655));
    events.Clear();
    SpellSummonSystem::HandleSummon(*frame, Summon(7), 0);
    const auto answers = Raised<EventResourceSpendResolved>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Accepted, 0);
    EXPECT_EQ(answers[0].Amount, 130);
    EXPECT_EQ(answers[0].Reason, 0);
    EXPECT_EQ(Mutation::ReadSpellSummonCount(*frame, 0), 3);
    EXPECT_TRUE(Raised<EventSpellSummonedEvent>().empty());
    EXPECT_EQ(Slot(*frame, 7).Count, 3);

    // A command-priced summon of cost 0 is free, answered with 0 and leaves the counter.
    SpellSummonCommand free = Summon(8);
    free.UseAuthoritativeSummonCost = 0;
    free.Source = 1;
    free.ShareToPartner = 1;
    events.Clear();
    SpellSummonSystem::HandleSummon(*frame, free, 0);
    EXPECT_EQ(Raised<EventResourceSpendResolved>()[0].Amount, 0);
    EXPECT_EQ(Mutation::ReadSpellSummonCount(*frame, 0), 3);
    const auto summoned = Raised<EventSpellSummonedEvent>();
    ASSERT_EQ(summoned.size(), 2u) << "the co-op partner gets a shared copy";
    // A summon priced by its command has no place in the counter and reports -1 instead.
    EXPECT_EQ(summoned[0].SummonCount, -1);
    EXPECT_EQ(summoned[1].PlayerIndex, 2);
    EXPECT_EQ(summoned[1].Source, 2);
    EXPECT_EQ(Slot(*frame, 8, 2).Count, 1);
}

TEST_F(Board, AGambleIsRolledChargedAndRefundedHereWhenItArrives)
{
    struct Case {
        const char* name;
        SpellGambleCommand command;
        int64_t stonesAfter;
        bool won;
        bool refunded;
    };
    // One stone more than the 50 on hand; used after the table to test a refusal.
    SpellGambleCommand dear = Gamble(100);
    dear.Cost = 51;
    // An empty candidate list with a certain win. The success is still reported, but with spell 0,
    // no summon and no charge.
    SpellGambleCommand empty = Gamble(100);
    empty.Candidates.clear();
    empty.CandidateCount = 0;
    const Case cases[] = {
        { "a sure win is paid and gives a candidate", Gamble(100), 45, true, false },
        { "a sure failure is paid", Gamble(0), 45, false, false },
        { "a sure refund pays a failure back", Gamble(0, 100), 50, false, true },
        { "a win with nothing to win costs nothing", empty, 50, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 50 stones, so stonesAfter shows the effect of one gamble: 50
        // - 5 = 45, or 50 when the price is refunded or never taken.
        Mutation::WriteMagicStone(*frame, 0, Fixed::FromInt(50));
        events.Clear();
        SpellSummonSystem::HandleGamble(*frame, c.command, 0);
        EXPECT_EQ(Mutation::ReadMagicStone(*frame, 0).FloorToInt(), c.stonesAfter);
        const auto answers = Raised<EventResourceSpendResolved>();
        ASSERT_EQ(answers.size(), 1u);
        // Accepted speaks of the payment, not the roll, so a lost gamble is answered with 1 as
        // well.
        EXPECT_EQ(answers[0].Accepted, 1);
        const auto gambled = Raised<EventSpellGambledEvent>();
        ASSERT_EQ(gambled.size(), 1u);
        EXPECT_EQ(gambled[0].RequestId, 9);
        EXPECT_EQ(bool(gambled[0].IsSuccess), c.won);
        EXPECT_EQ(bool(gambled[0].IsRefunded), c.refunded);
        const auto summoned = Raised<EventSpellSummonedEvent>();
        if (c.won && c.command.CandidateCount > 0) {
            ASSERT_EQ(summoned.size(), 1u);
            EXPECT_EQ(summoned[0].SpellIndex, gambled[0].SpellIndex);
            const SpellSlotComponent& slot = Slot(*frame, gambled[0].SpellIndex);
            // Either candidate may be drawn, so the expected cooldown follows the spell in the
            // event. A slot that took the other candidate's cooldown would fail here.
            EXPECT_EQ(slot.BaseCooldown, Fixed::FromInt(gambled[0].SpellIndex == 41 ? 4 : 5));
        } else {
            EXPECT_EQ(gambled[0].SpellIndex, 0);
            EXPECT_TRUE(summoned.empty());
        }
    }

    // A price above the balance is refused before anything is drawn.
    Mutation::WriteMagicStone(*frame, 0, Fixed::FromInt(50));
    // The random state must not move on a refusal, since a draw made for an unpaid gamble would
    // shift later rolls in the match.
    const uint64_t stream = frame->Random().State;
    events.Clear();
    SpellSummonSystem::HandleGamble(*frame, dear, 0);
    EXPECT_EQ(Raised<EventResourceSpendResolved>()[0].Accepted, 0);
    EXPECT_TRUE(Raised<EventSpellGambledEvent>().empty());
    EXPECT_EQ(frame->Random().State, stream);
    EXPECT_EQ(Mutation::ReadMagicStone(*frame, 0).FloorToInt(), 50);

    // A sure share gives the co-op partner a copy too.
    SpellGambleCommand shared = Gamble(100);
    // The chance is a share of one, so this makes the partner's copy certain. The player's own
    // copy is raised first and the shared one second.
    shared.ShareChance = Fixed::One();
    events.Clear();
    SpellSummonSystem::HandleGamble(*frame, shared, 0);
    const auto summoned = Raised<EventSpellSummonedEvent>();
    ASSERT_EQ(summoned.size(), 2u);
    EXPECT_EQ(summoned[1].PlayerIndex, 2);
    EXPECT_EQ(summoned[1].Source, SpellSummonSystem::SOURCE_SHARED);
}

TEST_F(Board, CopiesKeepTheCooldownPhase)
{
    // The interval is the base cooldown divided by the number of copies: 6 s with 2 copies is 3 s,
    // and with the third copy 2 s.
    SpellSummonSystem::CreateSpellSlot(*frame, 5, 50, 1, 2, Fixed::FromInt(6), 1, 0);
    Slot(*frame, 5).CooldownTimer = Fixed::One();
    SpellSummonSystem::GrantSpell(*frame, 5, 50, 1, Fixed::FromInt(9), 1, 0, false);
    // 2/3 of 65536 is 43690.67, cut to 43690. Leaving the timer at 1 s would move the slot from
    // one third to one half of its interval.
    EXPECT_EQ(Slot(*frame, 5).CooldownTimer.Raw, 43690) << "1 s of a 3 s interval becomes 2/3 s of a 2 s one";
    EXPECT_EQ(Slot(*frame, 5).BaseCooldown, Fixed::FromInt(6)) << "no overwrite";

    // A merge takes three copies, or as many as there are: 4 leaves 1, while 2 leaves 0 and not
    // -1.
    const struct {
        int32_t copies, left;
    } merges[] = { { 4, 1 }, { 2, 0 } };
    for (const auto& m : merges) {
        SpellSummonSystem::CreateSpellSlot(*frame, 100 + m.copies, 1, 1, m.copies, Fixed::FromInt(6), 1, 0);
        SpellMergeCommand merge;
        merge.SourceSpellIndex = 100 + m.copies;
        merge.ResultSpellIndex = 200;
        merge.PlayerIndex = 1;
        merge.ResultCoolDown = Fixed::FromInt(4);
        SpellSummonSystem::HandleMerge(*frame, merge);
        EXPECT_EQ(Slot(*frame, 100 + m.copies).Count, m.left);
    }
    EXPECT_EQ(Slot(*frame, 200).Count, 2) << "the result is granted either way";

    SpellSellCommand paid;
    paid.SpellIndex = 104;
    paid.PlayerIndex = 1;
    paid.Count = 3;
    paid.CoinPrice = 5;
    // Two copies are held against a sale of three. With a price the sale is dropped whole, so no
    // coins are paid for copies that aren't there; at price 0 the same command takes what is left.
    SpellSummonSystem::CreateSpellSlot(*frame, 300, 1, 1, 2, Fixed::FromInt(6), 1, 0);
    paid.SpellIndex = 300;
    events.Clear();
    SpellSummonSystem::HandleSell(*frame, paid, 0);
    EXPECT_EQ(Slot(*frame, 300).Count, 2) << "a paid sale of more than is held is ignored";
    paid.CoinPrice = 0;
    SpellSummonSystem::HandleSell(*frame, paid, 0);
    EXPECT_EQ(Slot(*frame, 300).Count, 0);
    // The events were cleared before the paid sale, so a count of one also shows that the ignored
    // sale raised none.
    EXPECT_EQ(Raised<EventSpellConsumedEvent>().size(), 1u);
}

TEST_F(Board, NegativeCountsMintNoCopies)
{
    // Taking away a negative number of copies would add them: a sale or a hero's materials of that kind do nothing.
    SpellSummonSystem::CreateSpellSlot(*frame, 70, 1, 1, 2, Fixed::FromInt(6), 1, 0);
    SpellSummonSystem::CreateSpellSlot(*frame, 71, 1, 1, 2, Fixed::FromInt(6), 1, 0);
    // INT32_MIN is in the list because its negation doesn't fit into an int32_t, so a check that
    // flips the sign first could be fooled by it.
    for (const int32_t count : { -1, -1000, INT32_MIN }) {
        events.Clear();
        SpellSellCommand sell;
        sell.SpellIndex = 70;
        sell.PlayerIndex = 1;
        sell.Count = count;
        SpellSummonSystem::HandleSell(*frame, sell, 0);
        EXPECT_EQ(Slot(*frame, 70).Count, 2) << count;
        EXPECT_TRUE(Raised<EventSpellConsumedEvent>().empty());

        HeroSummonCommand summon;
        summon.HeroIndex = 1;
        summon.PlayerIndex = 1;
        summon.MaterialCount = 2;
        // The valid material stands before the negative one. The counts therefore have to be
        // checked ahead of taking anything, or spell 71 would lose a copy to a summon that is then
        // dropped.
        summon.Materials = { { 71, 1 }, { 70, count } };
        SpellSummonSystem::HandleHeroSummon(*frame, summon);
        EXPECT_EQ(Slot(*frame, 70).Count, 2) << count;
        EXPECT_EQ(Slot(*frame, 71).Count, 2) << "the whole summon is dropped, its other materials too";
        EXPECT_TRUE(Raised<EventHeroSummonedEvent>().empty());
        EXPECT_EQ(frame->Count<HeroComponent>(), 0);
    }
    // A material past MaterialCount is not read, so it does not stop the summon.
    HeroSummonCommand summon;
    summon.HeroIndex = 1;
    summon.PlayerIndex = 1;
    summon.MaterialCount = 1;
    summon.Materials = { { 71, 1 }, { 70, -5 } };
    SpellSummonSystem::HandleHeroSummon(*frame, summon);
    EXPECT_EQ(Slot(*frame, 71).Count, 1);
    EXPECT_EQ(Slot(*frame, 70).Count, 2);
    EXPECT_EQ(frame->Count<HeroComponent>(), 1);
}

TEST_F(Board, LockedCopiesFollowTheirHero)
{
    HeroSummonCommand summon;
    summon.HeroIndex = 3;
    summon.PlayerIndex = 1;
    SpellSummonSystem::HandleHeroSummon(*frame, summon);
    EntityHandle hero;
    // This is the one hero on the board, so the loop finds it without needing the summon event.
    frame->ForEach<HeroComponent>([&](EntityHandle e, HeroComponent&) { hero = e; });
    ASSERT_TRUE(hero);
    EXPECT_FALSE(frame->Has<HeroAttackComponent>(hero)) << "no default skill, no attack";

    LockedSpellGrantCommand grant;
    grant.HeroEntity = hero;
    grant.SpellIndex = 40;
    grant.PlayerIndex = 1;
    grant.CoolDown = Fixed::FromInt(3);
    grant.Amount = 3;
    grant.RequestId = 9;
    const struct {
        const char* what;
        int32_t amount;
        Fixed coolDown;
    } refused[] = { { "eleven copies", 11, Fixed::FromInt(3) }, { "no cooldown", 3, Fixed::Zero() } };
    // Each pass changes a fresh copy of the grant, so the valid one stays as it was for the steps
    // below. Both refusals give reason 1.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        auto bad = grant;
        bad.Amount = r.amount;
        bad.CoolDown = r.coolDown;
        events.Clear();
        SpellSummonSystem::Dispatch(*frame, 0, bad);
        ASSERT_EQ(Raised<EventResourceSpendResolved>().size(), 1u);
        EXPECT_EQ(Raised<EventResourceSpendResolved>()[0].Reason, 1);
    }
    SpellSummonSystem::Dispatch(*frame, 0, grant);
    EXPECT_EQ(Slot(*frame, 40).LockedCount, 3);
    events.Clear();
    SpellSummonSystem::Dispatch(*frame, 0, grant);
    EXPECT_EQ(Raised<EventResourceSpendResolved>()[0].Reason, 1) << "the same bonus again";
    // A hero holds one locked bonus at a time. Granting another spell takes the 3 copies from
    // spell 40 before spell 41 gets its own, and the event names the old spell.
    grant.SpellIndex = 41;
    events.Clear();
    SpellSummonSystem::Dispatch(*frame, 0, grant);
    EXPECT_EQ(Slot(*frame, 40).LockedCount, 0);
    EXPECT_EQ(Slot(*frame, 41).LockedCount, 3);
    EXPECT_EQ(Raised<EventLockedSpellGrantedEvent>()[0].OldSpellIndex, 40);

    // Removing the hero takes its copies back through the removal hook.
    events.Clear();
    // No despawn command is used here, so the release has to hang on the removal of the entity
    // itself. It's reported as a grant of amount 0 that names spell 41 as the old one.
    frame->Destroy(hero);
    EXPECT_EQ(Slot(*frame, 41).LockedCount, 0);
    const auto released = Raised<EventLockedSpellGrantedEvent>();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].Amount, 0);
    EXPECT_EQ(released[0].OldSpellIndex, 41);
}

TEST_F(Board, HeroAttacksAndSpeedBuffs)
{
    HeroSummonCommand summon;
    summon.HeroIndex = 1;
    summon.PlayerIndex = 1;
    summon.DefaultSkillIndex = 11;
    summon.Cooldown = Fixed::FromInt(2);
    summon.AttackSpeedRate = Fixed::One();
    summon.AttackRange = Fixed::FromInt(3);
    summon.MaterialCount = 1;
    // Asks for three copies where one is held; the one is taken and the summon goes ahead. A
    // shortage is thus treated differently from a negative count, which drops the summon.
    summon.Materials = { { 60, 3 } };
    SpellSummonSystem::CreateSpellSlot(*frame, 60, 1, 1, 1, Fixed::FromInt(6), 1, 0);
    SpellSummonSystem::HandleHeroSummon(*frame, summon);
    EXPECT_EQ(Slot(*frame, 60).Count, 0) << "too few copies do not stop the summon";
    EntityHandle hero;
    frame->ForEach<HeroComponent>([&](EntityHandle e, HeroComponent&) { hero = e; });
    auto* attack = frame->TryGet<HeroAttackComponent>(hero);
    ASSERT_NE(attack, nullptr);
    // The cooldown is divided by one plus the speed rate: 2 s / (1 + 1) is 1 s, and the timer
    // starts with a full interval.
    EXPECT_EQ(attack->BaseCooldown, Fixed::One());
    EXPECT_EQ(attack->CooldownTimer, Fixed::One());

    // With the static rate at zero, the senders' rates alone make up the total below. The timer is
    // put at half of its 1 s interval, a phase that the changes of rate must keep.
    attack->StaticSpeedRate = Fixed::Zero();
    attack->CooldownTimer = Fixed::Half();
    // The rates of different senders add up: 1 and 0.5 from sender 0 and 1 from sender 1.
    HeroCooldownBuffUtility::ApplySenderRate(*attack, 0, Fixed::One(), Fixed::Half());
    HeroCooldownBuffUtility::ApplySenderRate(*attack, 1, Fixed::One(), Fixed::Zero());
    // Rate 2.5: 2 / 3.5 s, and the timer still at half of it.
    EXPECT_EQ(attack->BaseCooldown, Fixed::FromInt(2) / Fixed::FromDecimal("3.5"));
    // The timer was rescaled once per sender and rounded each time, hence the leeway of 2 raw
    // units.
    EXPECT_NEAR(double(attack->CooldownTimer.Raw), double(attack->BaseCooldown.Raw) / 2, 2);
    // The sum would be 6.5; at the clamp of 4 the cooldown is 2 / (1 + 4) = 0.4 s.
    HeroCooldownBuffUtility::ApplySenderRate(*attack, 2, Fixed::FromInt(4), Fixed::Zero());
    EXPECT_EQ(attack->BaseCooldown, Fixed::FromDecimal("0.4")) << "the total is clamped to 4";

    // The transform replaces the entity, so progress has to be carried over on purpose: the wave
    // growth moves to the new hero, while its kill count starts at 0.
    frame->TryGet<HeroComponent>(hero)->WaveGrowthStack = 5;
    frame->TryGet<HeroComponent>(hero)->KillCount = 9;
    HeroTransformCommand transform;
    transform.OldHeroEntity = hero;
    transform.NewHeroIndex = 2;
    transform.PlayerIndex = 1;
    SpellSummonSystem::HandleHeroTransform(*frame, transform);
    EXPECT_FALSE(frame->Exists(hero));
    const auto transformed = Raised<EventHeroTransformedEvent>();
    ASSERT_EQ(transformed.size(), 1u);
    // The old handle is dead after the transform, so the new hero is reached through the entity
    // named in the event.
    const auto* next = frame->TryGet<HeroComponent>(transformed[0].NewEntity);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->WaveGrowthStack, 5);
    EXPECT_EQ(next->KillCount, 0);
}

TEST_F(Board, DungeonRangesDoubleAndPvpSummonsWaitForTheCountdown)
{
    // The tick is closed before the config changes, and Open then starts a frame that runs under
    // the new mode.
    frame->EndTick();
    config.IsDungeonMode = true;
    Open();
    EXPECT_EQ(SpellSummonSystem::GetHeroAttackRange(*frame, Fixed::FromInt(3)), Fixed::FromInt(6));

    frame->EndTick();
    config.IsDungeonMode = false;
    config.IsPvpMode = true;
    Open();
    HeroSummonCommand summon;
    summon.HeroIndex = 1;
    summon.PlayerIndex = 1;
    // Before the countdown starts, a PvP summon is dropped without creating a hero. It isn't
    // queued either: after the start the command has to be sent again, and there is then one hero,
    // not two.
    SpellSummonSystem::HandleHeroSummon(*frame, summon);
    EXPECT_EQ(frame->Count<HeroComponent>(), 0);
    G().PvpCountdownStarted = 1;
    SpellSummonSystem::HandleHeroSummon(*frame, summon);
    EXPECT_EQ(frame->Count<HeroComponent>(), 1);
}

} // namespace
