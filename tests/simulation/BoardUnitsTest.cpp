/*
 * Checks captains, heroes and the targets they pick. The captain tests send commands through a
 * Match and read the outcome from recorded events and components; the hero tests place units
 * straight into the board fixture's open frame and then let ticks pass. Attack timing rests on
 * ticks of one thirtieth of a second, so a cooldown of one takes about 30 of them.
 */
#include "BoardFixture.h"
#include "MatchFixture.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/commands/UnitSwapCommand.h"
#include "simulation/rules/EnemyTargetUtility.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/systems/heroes/AttackProcStackSystem.h"
#include "simulation/systems/heroes/WaveGrowthStackSystem.h"
#include "simulation/systems/spells/SpellSummonSystem.h"

namespace {

int CountCaptains(const Lockstep::Frame& frame)
{
    return frame.Count<CaptainComponent>();
}

TEST(Captains, EachModeSpawnsItsCaptainsInTheFirstTick)
{
    // Captains expected per mode. A row sets just the flag it names, so the co-op row stands for
    // the defaults.
    const struct {
        const char* what;
        void (*set)(RuntimeConfig&);
        int captains;
    } modes[] = {
        { "co-op", [](RuntimeConfig&) {}, 2 },
        { "tutorial", [](RuntimeConfig& c) { c.IsTutorialMode = true; }, 1 },
        { "idle", [](RuntimeConfig& c) { c.IsIdleMode = true; }, 1 },
        { "pvp", [](RuntimeConfig& c) { c.IsPvpMode = true; }, 4 },
        { "dungeon", [](RuntimeConfig& c) { c.IsDungeonMode = true; }, 0 },
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        RuntimeConfig config = Match::DefaultConfig();
        // This range of 2 reaches the captains except in pvp, where they get 10 instead.
        config.CaptainAttackRange = Fixed::FromInt(2);
        mode.set(config);
        const bool pvp = config.IsPvpMode;
        Match match(std::move(config));
        EXPECT_EQ(CountCaptains(match.F()), mode.captains);
        match.F().ForEach<CaptainComponent>(
            [&](EntityHandle, const CaptainComponent& c) { EXPECT_EQ(c.AttackRange, Fixed::FromInt(pvp ? 10 : 2)); });
    }
}

TEST(Captains, MovesAndSwapsPauseTheUnits)
{
    Match match;
    auto moved = match.Recorder<EventCaptainMovedEvent>();
    // Both moves travel in one batch and are applied in order: two events, and the captain ends at
    // X = 2, not 1.
    FrameBatchCommand batch;
    for (int i = 1; i <= 2; ++i) {
        auto move = std::make_unique<CaptainMoveCommand>();
        move->PlayerIndex = 0;
        move->NewPosition = { Fixed::FromInt(i), Fixed::Zero() };
        batch.UnitOps.push_back(std::move(move));
    }
    batch.UnitOpCount = 2;
    match.Do(0, batch);
    ASSERT_EQ(moved->size(), 2u);
    EntityHandle captain = moved->back().Entity;
    EXPECT_EQ(match.F().TryGet<Transform2D>(captain)->Position.X, Fixed::FromInt(2));

    HeroSummonCommand summon;
    summon.HeroIndex = 1;
    summon.PlayerIndex = 1;
    summon.DefaultSkillIndex = 5;
    summon.Cooldown = Fixed::One();
    auto heroes = match.Recorder<EventHeroSummonedEvent>();
    match.Do(0, summon);
    ASSERT_EQ(heroes->size(), 1u);
    const EntityHandle hero = heroes->front().Entity;
    for (int i = 0; i < 5; ++i)
        match.Runner->Tick();

    auto swapped = match.Recorder<EventUnitSwappedEvent>();
    UnitSwapCommand swap;
    swap.EntityA = hero;
    swap.EntityB = captain;
    swap.PlayerIndexA = 0;
    swap.PlayerIndexB = 0;
    swap.PositionA = { Fixed::FromInt(7), Fixed::FromInt(7) };
    swap.PositionB = { Fixed::FromInt(8), Fixed::FromInt(8) };
    match.Do(0, swap);
    ASSERT_EQ(swapped->size(), 1u);
    EXPECT_EQ(match.F().TryGet<Transform2D>(hero)->Position.X, Fixed::FromInt(7));
    // 0.1 s, already shortened by the attack system later in the same tick.
    EXPECT_EQ(match.F().TryGet<HeroAttackComponent>(hero)->MoveCooldownTimer.Raw, 6554 - 2185);
    // The captain is paused as well. In raw units with 16 fractional bits the hero's 0.1 is 6554
    // and one tick is 65536 / 30, rounded to 2185, so the check above expects 4369.
    EXPECT_GT(match.F().TryGet<CaptainComponent>(captain)->MoveCooldownTimer, Fixed::Zero());

    // Naming a unit that is not a hero or captain of its slot does nothing.
    swap.EntityB = EntityHandle { captain.Index, captain.Version + 1 };
    // The changed version makes EntityB a handle that does not name the captain, so no second
    // event is raised.
    match.Do(0, swap);
    EXPECT_EQ(swapped->size(), 1u);
}

using Heroes = BoardFixture;

// Puts a moving enemy at full health on the X axis without going through spawning. The lane is
// stored as PlayerIndex, and a smaller spawnFrame makes the enemy older.
EntityHandle AddEnemy(Lockstep::Frame& frame, int32_t x, Fixed hp, int32_t spawnFrame, int32_t lane = 0)
{
    const auto e = frame.Create();
    frame.Add(e, Transform2D { { Fixed::FromInt(x), Fixed::Zero() }, {} });
    EnemyComponent enemy;
    enemy.State = uint8_t(EnemyState::Moving);
    enemy.CurrentHp = hp;
    enemy.MaxHp = hp;
    enemy.SpawnFrame = spawnFrame;
    enemy.PlayerIndex = lane;
    frame.Add(e, enemy);
    return e;
}

// Summons through the rule itself, so the hero is set up as a command would do it. The loop keeps
// the last hero it meets, so the handle is certain to be the new one just on a board without other
// heroes.
EntityHandle AddHero(Lockstep::Frame& frame, HeroTargetMode mode)
{
    HeroSummonCommand summon;
    summon.HeroIndex = 1;
    summon.PlayerIndex = 1;
    summon.DefaultSkillIndex = 5;
    summon.Cooldown = Fixed::One();
    summon.AttackRange = Fixed::FromInt(4);
    SpellSummonSystem::HandleHeroSummon(frame, summon);
    EntityHandle hero;
    frame.ForEach<HeroComponent>([&](EntityHandle e, HeroComponent&) { hero = e; });
    frame.TryGet<HeroAttackComponent>(hero)->TargetMode = uint8_t(mode);
    return hero;
}

TEST_F(Heroes, AttacksSpendTheirCooldownWithOrWithoutATarget)
{
    const EntityHandle hero = AddHero(*frame, HeroTargetMode::Oldest);
    events.Clear();
    Run(31);
    EXPECT_TRUE(Raised<EventHeroAttackExecutedEvent>().empty()) << "nothing in range";
    AddEnemy(*frame, 3, Fixed::FromInt(5), 10);
    // Spawned at 9 against 10, so it is the older of the two in range; the enemy at X = 5 was
    // spawned at 1 but lies beyond the range of 4.
    const EntityHandle older = AddEnemy(*frame, 2, Fixed::FromInt(5), 9);
    AddEnemy(*frame, 5, Fixed::FromInt(5), 1); // out of range
    Run(15);
    EXPECT_TRUE(Raised<EventHeroAttackExecutedEvent>().empty()) << "a full cooldown after the empty attack";
    // With the 15 before, 31 ticks have passed since the enemies came: enough for one attack, too
    // few for two.
    Run(16);
    auto attacks = Raised<EventHeroAttackExecutedEvent>();
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].TargetEntity, older);
    EXPECT_EQ(attacks[0].Entity, hero);
}

// The oldest live enemy of the lane in range, the nearer of two spawned together, the first met of two alike; a newer
// one met first, an older one out of range, dead or of another lane never is.
TEST_F(Heroes, TheOldestEnemyInRangeIsTheTarget)
{
    // Searches from the origin with a range of 4. Lane -1 takes in both lanes, as the last two
    // checks show.
    const auto find
        = [&](int32_t lane) { return EnemyTargetUtility::FindOldestEnemyInRange(*frame, {}, Fixed::FromInt(4), lane); };
    EXPECT_FALSE(find(-1));
    AddEnemy(*frame, 1, Fixed::FromInt(5), 20);
    AddEnemy(*frame, 9, Fixed::FromInt(5), 1); // out of range
    const EntityHandle dead = AddEnemy(*frame, 1, Fixed::FromInt(5), 2);
    frame->TryGet<EnemyComponent>(dead)->State = uint8_t(EnemyState::Dead);
    AddEnemy(*frame, 1, Fixed::FromInt(5), 3, 1); // the other lane
    const EntityHandle far = AddEnemy(*frame, 3, Fixed::FromInt(5), 7);
    // Spawn 7 beats 20, and the enemies spawned at 1, 2 and 3 are out of range, dead and in lane
    // 1.
    EXPECT_EQ(find(0), far);
    const EntityHandle near = AddEnemy(*frame, 2, Fixed::FromInt(5), 7);
    AddEnemy(*frame, 2, Fixed::FromInt(5), 7); // as near, met later
    // The nearest, but spawned at 8: age decides before distance does.
    AddEnemy(*frame, 0, Fixed::FromInt(5), 8);
    EXPECT_EQ(find(0), near);
    EXPECT_EQ(find(1), find(-1)) << "the other lane's is the oldest of all";
    EXPECT_EQ(frame->TryGet<EnemyComponent>(find(-1))->SpawnFrame, 3);
}

TEST_F(Heroes, AFocusIsKeptOutOfRangeUntilItDies)
{
    const EntityHandle hero = AddHero(*frame, HeroTargetMode::HighestHp);
    const EntityHandle strong = AddEnemy(*frame, 3, Fixed::FromInt(9), 5);
    // Nearer and older than strong but with 2 health against 9, so its turn comes once strong is
    // dead.
    const EntityHandle weak = AddEnemy(*frame, 1, Fixed::FromInt(2), 1);
    Run(31);
    EXPECT_EQ(frame->TryGet<HeroAttackComponent>(hero)->FocusTarget, strong);
    frame->TryGet<Transform2D>(strong)->Position.X = Fixed::FromInt(50);
    events.Clear();
    Run(30);
    ASSERT_EQ(Raised<EventHeroAttackExecutedEvent>().size(), 1u);
    EXPECT_EQ(Raised<EventHeroAttackExecutedEvent>()[0].TargetEntity, strong);
    frame->TryGet<EnemyComponent>(strong)->State = uint8_t(EnemyState::Dead);
    // Leaves index 0 to the first attack made after the death.
    events.Clear();
    Run(30);
    EXPECT_EQ(Raised<EventHeroAttackExecutedEvent>()[0].TargetEntity, weak);
}

TEST_F(Heroes, StackReportsKeepTheHighestTotal)
{
    const EntityHandle hero = AddHero(*frame, HeroTargetMode::Oldest);
    SkillInteractionCommand report;
    report.HeroEntity = hero;
    // Both systems see each report. Kind 103 ends up in WaveGrowthStack and 105 in
    // AttackProcStack, where the later 2 does not lower the 4. Kind 7 touches neither, or its 99
    // would show.
    for (const auto& [kind, payload] : { std::pair { 103, 5 }, { 104, 3 }, { 105, 4 }, { 105, 2 }, { 7, 99 } }) {
        report.ActionKind = kind;
        report.IntPayload = payload;
        WaveGrowthStackSystem::Apply(*frame, 0, report);
        AttackProcStackSystem::Apply(*frame, 0, report);
    }
    EXPECT_EQ(frame->TryGet<HeroComponent>(hero)->WaveGrowthStack, 5);
    EXPECT_EQ(frame->TryGet<HeroComponent>(hero)->AttackProcStack, 4);
}

} // namespace
