/*
 * Checks when a spell slot casts and what holds it back, on a board run at 30 ticks a second. Each
 * test puts a slot on the frame directly, runs a number of ticks and counts the executed-spell
 * events in the sink. A count covers the time since the last clear, so where the events are
 * cleared decides what is measured.
 */
#include "BoardFixture.h"
#include "simulation/commands/SpellCooldownBuffCommand.h"
#include "simulation/commands/SpellElementLockCommand.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/spells/SpellCooldownBuffSystem.h"
#include "simulation/systems/spells/SpellElementLockSystem.h"
#include "simulation/systems/spells/SpellSummonSystem.h"

namespace {

using Casting = BoardFixture;

int CastsOf(const Lockstep::EventSink& events, int32_t spell)
{
    int casts = 0;
    for (size_t i = 0; i < events.Count(); ++i)
        if (const auto* e = events.As<EventSpellExecutedEvent>(i); e != nullptr && e->SpellIndex == spell)
            ++casts;
    return casts;
}

TEST_F(Casting, StacksCastOncePerIntervalShortenedByTheBuff)
{
    // Three copies share the 6 s interval: 6 / 3 = 2 s or 60 ticks, so 180 ticks hold three casts.
    SpellSummonSystem::CreateSpellSlot(*frame, 1, 10, 1, 3, Fixed::FromInt(6), 1, 0);
    events.Clear();
    Run(60 * 3);
    EXPECT_EQ(CastsOf(events, 1), 3) << "three copies of a 6 s spell cast every 2 s";

    SpellCooldownBuffCommand buff;
    buff.PlayerIndex = 1;
    buff.Rate = Fixed::FromDecimal("0.9");
    SpellCooldownBuffSystem::Apply(*frame, 0, buff);
    // The asked 0.9 is capped. One is 65536 raw, so 0.7 is 45875.2, kept as 45875. The command's
    // player 1 is entry 0 here.
    EXPECT_EQ(G().SpellCooldownBuffRate[0].Raw, 45875) << "stored as 0.7";
    buff.Rate = Fixed::Half();
    SpellCooldownBuffSystem::Apply(*frame, 0, buff);
    Run(30); // let the current interval run out
    events.Clear();
    Run(30 * 4);
    EXPECT_EQ(CastsOf(events, 1), 4) << "every second at half the interval";
    EXPECT_TRUE(
        events.As<EventSpellExecutedEvent>(0) == nullptr || !events.As<EventSpellExecutedEvent>(0)->TargetEntity)
        << "a captain without range finds no target";
}

TEST_F(Casting, CaptainMovesAndElementLocksFreezeSpells)
{
    // The captains spawned in the first tick, at the origin.
    EntityHandle captain;
    frame->ForEach<CaptainComponent>([&](EntityHandle e, CaptainComponent& c) {
        if (c.PlayerIndex == 0) {
            captain = e;
            c.AttackRange = Fixed::FromInt(5);
            c.MoveCooldownTimer = Fixed::FromInt(10);
        }
    });
    ASSERT_TRUE(captain);
    // Three units from the captain at the origin, within the range of 5 set above, so a cast finds
    // a target.
    const auto enemy = frame->Create();
    frame->Add(enemy, Transform2D { { Fixed::FromInt(3), Fixed::Zero() }, {} });
    EnemyComponent foe;
    foe.State = uint8_t(EnemyState::Moving);
    frame->Add(enemy, foe);

    SpellSummonSystem::CreateSpellSlot(*frame, 1, 10, 1, 1, Fixed::One(), 1, /*element*/ 2);
    const Fixed before
        = frame->TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(*frame, 1, 1))->CooldownTimer;
    events.Clear();
    Run(60);
    EXPECT_EQ(CastsOf(events, 1), 0) << "the captain's move pause holds the slot";
    EXPECT_EQ(frame->TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(*frame, 1, 1))->CooldownTimer, before);

    frame->TryGet<CaptainComponent>(captain)->MoveCooldownTimer = Fixed::Zero();
    SpellElementLockCommand lock;
    lock.PlayerIndex = 1;
    lock.AllowedElement = 3;
    lock.Duration = Fixed::FromInt(2);
    SpellElementLockSystem::ApplyLock(*frame, lock);
    // The second lock restarts the 2 s and does not add to them: a 4 s lock would outlast the 90
    // ticks run below, and the expected cast would not come.
    SpellElementLockSystem::ApplyLock(*frame, lock);
    Run(59);
    EXPECT_EQ(CastsOf(events, 1), 0) << "another element waits for the lock";
    // The lock takes 60 ticks, then the slot's held 1 s timer needs about 30 more, which leaves
    // room for one cast in 90.
    Run(31);
    EXPECT_EQ(CastsOf(events, 1), 1);
    const auto changes = Raised<EventSpellElementLockChangedEvent>();
    ASSERT_EQ(changes.size(), 2u) << "refreshing an active lock raises nothing";
    EXPECT_EQ(changes[1].Active, 0);
    EXPECT_EQ(changes[1].AllowedElement, 3);
    for (size_t i = 0; i < events.Count(); ++i)
        if (const auto* e = events.As<EventSpellExecutedEvent>(i))
            EXPECT_EQ(e->TargetEntity, enemy);
}

} // namespace
