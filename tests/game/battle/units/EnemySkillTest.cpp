/*
 * Checks the cell codec, the omen pool and two enemy skills without running a match. The codec
 * test needs no fixture. The skill tests build a component from a line of template text and
 * question it directly, while the omen test drives a shipped template through the fixture's object
 * pool and counts what that pool has out.
 */
#include "engine/scene/Template.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/units/enemies/skills/EnemySkillCellCodec.h"
#include "game/battle/units/enemies/skills/EnemySkillOmen.h"
#include "game/battle/units/enemies/skills/EnemySkills.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(EnemySkillCellCodecTest, CellsPackIntoTwelveBitsAnAxisAndBack)
{
    // Each axis is shifted by 2048 to be non-negative, x in the upper twelve bits: 2047 * 4096 +
    // 2051 = 8386563.
    EXPECT_EQ(EnemySkillCellCodec::Encode({ -1, 3 }), 8386563);
    // The pair -2048 and 2047 holds both ends of the range that twelve bits can carry.
    for (const glm::ivec2 cell : { glm::ivec2(-1, 3), glm::ivec2(0, 0), glm::ivec2(-2048, 2047), glm::ivec2(7, -5) })
        EXPECT_EQ(EnemySkillCellCodec::Decode(EnemySkillCellCodec::Encode(cell)), cell);
}

class EnemySkillTest : public Testing::UnitSceneFixture {
protected:
    template <typename T> Engine::Ref<T> Make(const std::string& text)
    {
        Engine::TemplateError error;
        // The counter keeps templates of one test apart; gtest builds a new fixture for each test,
        // so names start again at 1.
        const std::string name = "test/EnemySkill" + std::to_string(++_made);
        EXPECT_TRUE(Engine::TemplateLibrary::Add(name, name + ".xml", text, &error)) << error.Text();
        const auto instance = Engine::TemplateLibrary::Instantiate(name, nullptr);
        for (const auto& problem : instance.errors)
            ADD_FAILURE() << problem.Text();
        Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
        return instance.root->GetComponent<T>();
    }

private:
    int _made = 0;
};

TEST_F(EnemySkillTest, OmensShowFillAndGoBackToThePool)
{
    EnemySkillOmenPool omens(Engine::TemplateRef<EnemySkillOmen>("battle/enemyskills/EnemySkillOmen"), Pool());
    omens.Show({ 1, 2, 0 });
    omens.Show({ -1, 2, 0 });
    ASSERT_EQ(omens.ActiveCount(), 2u);
    omens.SetProgress(1.5f);
    // The pool files omens under this prefix plus the template's name, so the counts below must
    // ask with the same key.
    const std::string key = std::string(EnemySkillOmenPool::OmenPoolKeyPrefix) + "battle/enemyskills/EnemySkillOmen";
    EXPECT_EQ(pool->GetActiveCount(key), 2);
    omens.HideAll();
    EXPECT_EQ(omens.ActiveCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(key), 0);
}

TEST_F(EnemySkillTest, TheFinalAttackConfiguresTheSimulationOnlyWhenItDiffersFromItsOwn)
{
    EXPECT_TRUE(Make<FinalAttackEnemySkill>(R"(<Node with="FinalAttackEnemySkill"/>)")->NeedsConfiguration())
        << "the shipped blow lands half a second late";
    EXPECT_FALSE(
        Make<FinalAttackEnemySkill>(R"(<Node with="FinalAttackEnemySkill" damageDelay="0"/>)")->NeedsConfiguration());
    // With the delay at 0 as in the case above, the hold distance alone must call for
    // configuration.
    EXPECT_TRUE(
        Make<FinalAttackEnemySkill>(R"(<Node with="FinalAttackEnemySkill" holdDistance="1.5" damageDelay="0"/>)")
            ->NeedsConfiguration());
}

TEST_F(EnemySkillTest, AMutatedHeroBecomesAnotherBaseHero)
{
    const auto mutate = Make<HeroMutateEnemySkill>(R"(<Node with="HeroMutateEnemySkill"/>)");
    mutate->Activate(EnemySkillData {}, EnemySkillContext {});
    const auto heroes = specs->Manager()->GetSpecData<SpecData_HeroDef>();
    // One pick could miss the excluded base by luck, so many are drawn.
    for (int i = 0; i < 50; ++i) {
        const int next = mutate->PickOtherHero(20201);
        const auto row = heroes->GetHeroData(next);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ParentIdx, 0);
        EXPECT_NE(next, 20200) << "never the form's own base";
    }
    mutate->Deactivate();
}

} // namespace
} // namespace Morvane::Template
