#include "HeroSkillFixture.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::HeroSkillCase;
using Testing::HeroSkillCaseTest;
using Testing::HeroSkillFixture;

TEST_P(HeroSkillCaseTest, DoesWhatItIsFor)
{
    const HeroSkillCase& c = GetParam();
    Start();
    const Ref<HeroController> hero = Field(c.hero);
    ASSERT_TRUE(hero) << c.hero << " takes the board";
    ASSERT_EQ(hero->GetHeroData().HeroIdx, c.hero);
    c.run(*this, hero);
}

/// Every hero lends its default row's projectile to its basic attack, which hurts through the real damage path.
void BasicAttackHurts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const int64_t before = battle.DamageTaken();
    battle.Attack(hero, target);
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 3));
}

const HeroSkillCase FireAndSodaCases[] = {
    { "Hero20500BasicAttack", 20500, BasicAttackHurts },
    { "Hero21400BasicAttack", 21400, BasicAttackHurts },
    { "Hero21600BasicAttack", 21600, BasicAttackHurts },
    { "Hero21700BasicAttack", 21700, BasicAttackHurts },
    { "Hero20400BasicAttack", 20400, BasicAttackHurts },
    { "Hero20700BasicAttack", 20700, BasicAttackHurts },
};
INSTANTIATE_TEST_SUITE_P(Fire, HeroSkillCaseTest, testing::ValuesIn(FireAndSodaCases), HeroSkillCaseTest::Name);

} // namespace
} // namespace Morvane::Template
