#include "HeroSkillFixture.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/impl/AttackBuffSkill.h"
#include "game/battle/skills/impl/AttackStackSkill.h"
#include "game/battle/skills/impl/CatPunchSkill.h"
#include "game/battle/skills/impl/GiantSwordSkill.h"
#include "game/battle/skills/impl/HammerSwingSkill.h"
#include "game/battle/skills/impl/PunchExplosionSkill.h"
#include "game/battle/skills/impl/SincerePunchSkill.h"
#include "game/battle/skills/impl/ZeusCloudSkill.h"
#include "game/battle/skills/services/AttackProcStackSync.h"

#include <string>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::HeroSkillCase;
using Testing::HeroSkillCaseTest;
using Testing::HeroSkillFixture;

/// A projectile of the skill row is flying or standing on the board now.
bool ShotOut(const HeroSkillFixture& battle, int skillIndex)
{
    const auto row = HeroSkillFixture::SkillRow(skillIndex);
    return row && battle.pool->GetActiveCount(row->ProjectileKey) > 0;
}

/// One basic attack as the simulation raises it, once the hero can take it (a skill clip holds attacks back); true
/// when the skill's shot came out within the next frames.
bool AttackSeeing(
    HeroSkillFixture& battle, const Ref<HeroController>& hero, const Ref<EnemyController>& target, int skillIndex = 0)
{
    battle.TickUntil([&] { return !hero->IsAnimationLocked(); }, 4);
    hero->ExecuteAttack(Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
    bool seen = false;
    for (int frame = 0; frame < 6; ++frame) {
        seen = seen || (skillIndex > 0 && ShotOut(battle, skillIndex));
        battle.Play(1.0 / 60);
    }
    return seen;
}

/// Attacks the enemies in range, one basic attack at a time, until `done` holds or the skill's shot comes out.
template <typename Condition>
bool AttackUntil(
    HeroSkillFixture& battle, const Ref<HeroController>& hero, Condition done, int attacks = 120, int skillIndex = 0)
{
    Ref<EnemyController> target;
    for (int i = 0; i < attacks; ++i) {
        if (!target || !target->GetNode().IsActiveInHierarchy())
            target = battle.EnemyInRange(hero);
        if (!target)
            return done();
        if (AttackSeeing(battle, hero, target, skillIndex) || done())
            return true;
    }
    return done();
}

/// Several attacks, each once the hero can take it.
void AttackTimes(HeroSkillFixture& battle, const Ref<HeroController>& hero, const Ref<EnemyController>& target, int n)
{
    for (int i = 0; i < n; ++i)
        AttackSeeing(battle, hero, target);
}

/// A chance skill, rolled at every basic attack, sooner or later puts its shot on the board.
template <int SkillIndex> void ChanceShotLands(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_TRUE(AttackUntil(battle, hero, [] { return false; }, 120, SkillIndex));
}

/// The cooldown runs on game time from the hero's arrival; the first attack after it fires the ultimate and restarts
/// it.
template <typename T> void CooldownUltimateFires(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<T>(hero);
    ASSERT_TRUE(skill);
    EXPECT_FLOAT_EQ(skill->Cooldown(), static_cast<float>(hero->GetHeroData().UltimateGauge));
    EXPECT_FALSE(skill->IsCooldownReady());
    ASSERT_TRUE(battle.TickUntil([&] { return skill->IsCooldownReady(); }, skill->Cooldown() + 1));
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackSeeing(battle, hero, target, skill->GetSkillData().SkillIndex));
    EXPECT_FALSE(skill->IsCooldownReady());
    EXPECT_LT(skill->Elapsed(), 0.5f);
}

/// Every basic attack adds a point of mana; a full gauge fires the ultimate, which empties the gauge.
template <typename T> void ManaUltimateFires(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<T>(hero);
    ASSERT_TRUE(skill);
    EXPECT_LE(skill->MaxMana(), hero->GetHeroData().UltimateGauge);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const int before = skill->CurrentMana();
    AttackTimes(battle, hero, target, 3);
    EXPECT_GE(skill->CurrentMana(), before + 3); // the live battle attacks too
    int last = skill->CurrentMana();
    const bool emptied = AttackUntil(
        battle, hero,
        [&] {
            const int now = skill->CurrentMana();
            const bool dropped = now < last;
            last = now;
            return dropped;
        },
        skill->MaxMana() + 2);
    EXPECT_TRUE(emptied);
}

void PunchExplosionBuffsAttackForItsTime(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    CooldownUltimateFires<PunchExplosionSkill>(battle, hero);
    const auto skill = HeroSkillFixture::Skill<PunchExplosionSkill>(hero);
    EXPECT_FLOAT_EQ(skill->GetBuffInfo().Value, 0.30f);
    EXPECT_GE(HeroSkillFixture::Buff(hero, EBuffType::Attack), 0.30f);
    const float withPunch = HeroSkillFixture::Buff(hero, EBuffType::Attack);
    battle.Play(skill->GetBuffInfo().Duration + 0.3);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), withPunch - 0.30f, 0.1f);
}

void SincerePunchLandsOnEveryFourthAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<SincerePunchSkill>(hero);
    ASSERT_TRUE(skill);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    AttackTimes(battle, hero, target, 3);
    EXPECT_EQ(skill->CurrentCount(), 3);
    EXPECT_TRUE(AttackSeeing(battle, hero, target, 100056));
    EXPECT_EQ(skill->CurrentCount(), 0);
}

void StunPunchStunsTheTarget(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_TRUE(AttackUntil(battle, hero, [&] { return battle.AnyEnemyHas(EDebuffType::Stun); }, 160));
}

/// Stacks of attack grow by chance; the simulation keeps the count, so a view rebuilt from it holds the same attack.
void AttackStackGrowsAndTheSimulationKeepsIt(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<AttackStackSkill>(hero);
    ASSERT_TRUE(skill);
    ASSERT_TRUE(AttackUntil(battle, hero, [&] { return skill->Stack() >= 2; }, 200));
    const int stack = skill->Stack();
    EXPECT_FLOAT_EQ(skill->GetBuffInfo().Value, 0.02f * static_cast<float>(stack));
    EXPECT_TRUE(battle.TickUntil([&] { return AttackProcStackSync::ReadStack(hero->EntityRef()) == stack; }, 2));
    EXPECT_EQ(skill->ClampStack(500), 25);
}

void DefenseAuraLowersItsSidesDefence(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_FLOAT_EQ(battle.defenseReductions->GetReduction(hero->OwnerPlayerIndex()), 0.1f);
    hero->SkillHandler()->Clear();
    EXPECT_FLOAT_EQ(battle.defenseReductions->GetReduction(hero->OwnerPlayerIndex()), 0.0f);
}

void AttackBuffRaisesEveryAlly(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_FLOAT_EQ(battle.buffs->GetGlobalBuffTotal(EBuffType::Attack), 0.10f);
    const auto second = battle.Field(20600);
    ASSERT_TRUE(second);
    EXPECT_GE(HeroSkillFixture::Buff(second, EBuffType::Attack), 0.10f);
}

/// The cat's punch refills the knight's giant-sword gauge by three on top of the attack's own point.
void CatPunchRefillsTheSwordsMana(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto sword = HeroSkillFixture::Skill<GiantSwordSkill>(hero);
    ASSERT_TRUE(sword);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    bool refilled = false;
    for (int i = 0; i < 120 && !refilled && sword->CurrentMana() + 4 < sword->MaxMana(); ++i) {
        const int before = sword->CurrentMana();
        AttackSeeing(battle, hero, target);
        refilled = sword->CurrentMana() >= before + 4;
    }
    EXPECT_TRUE(refilled);
}

/// The dragon's fear slows its owner's lane on the client that decides for it, and only while the dragon stands.
void DragonFearSlowsTheLane(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_FLOAT_EQ(battle.slows->GetSendRate(hero->OwnerPlayerIndex()), 0.20f);
    hero->SkillHandler()->Clear();
    EXPECT_FLOAT_EQ(battle.slows->GetSendRate(hero->OwnerPlayerIndex()), 0.0f);
}

void SwarmFrenzyGrowsWithTheLivingEnemies(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    ASSERT_TRUE(battle.TickUntil([&] { return battle.Enemies().size() >= 3; }, 20));
    battle.Play(0.1);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack),
        0.01f * static_cast<float>(battle.enemies->GetAliveEnemyCount()), 0.011f);
}

/// The dragon's claw is its default skill: every basic attack claws where the target stands.
void DragonClawIsEveryAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackSeeing(battle, hero, target, 100094));
}

const HeroSkillCase MeleeCases[] = {
    { "Hero20100HammerSwing", 20100, CooldownUltimateFires<HammerSwingSkill> },
    { "Hero20100HammerShockwave", 20100, ChanceShotLands<100020> },
    { "Hero20100DefenseAura", 20100, DefenseAuraLowersItsSidesDefence },
    { "Hero20600PunchExplosion", 20600, PunchExplosionBuffsAttackForItsTime },
    { "Hero20600SincerePunch", 20600, SincerePunchLandsOnEveryFourthAttack },
    { "Hero20600StunPunch", 20600, StunPunchStunsTheTarget },
    { "Hero20600GroundSlamPunch", 20600, ChanceShotLands<100058> },
    { "Hero20600AttackStack", 20600, AttackStackGrowsAndTheSimulationKeepsIt },
    { "Hero20900GiantSword", 20900, ManaUltimateFires<GiantSwordSkill> },
    { "Hero20900CatPunch", 20900, CatPunchRefillsTheSwordsMana },
    { "Hero21000ZeusCloud", 21000, ManaUltimateFires<ZeusCloudSkill> },
    { "Hero21000Tornado", 21000, ChanceShotLands<100073> },
    { "Hero21000StormCloud", 21000, ChanceShotLands<100074> },
    { "Hero21000AttackBuff", 21000, AttackBuffRaisesEveryAlly },
    { "Hero21403DragonClaw", 21403, DragonClawIsEveryAttack },
    { "Hero21403DragonFear", 21403, DragonFearSlowsTheLane },
    { "Hero21403SwarmFrenzy", 21403, SwarmFrenzyGrowsWithTheLivingEnemies },
    { "Hero21500MonkeyStick", 21500, ChanceShotLands<100098> },
    { "Hero21900StormCloud", 21900, ChanceShotLands<100074> },
};
INSTANTIATE_TEST_SUITE_P(Melee, HeroSkillCaseTest, testing::ValuesIn(MeleeCases), HeroSkillCaseTest::Name);

} // namespace
} // namespace Morvane::Template
