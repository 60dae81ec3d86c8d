#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/stats/idle/IdleGrowthStatBinder.h"
#include "game/idle/IdleFixture.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/stat/SpecData_Relic.h"

namespace Morvane::Template {
namespace {

using Category = EIdleGachaCategory;

/// The local slot of an idle battle over the real idle services, the shipped stat tables and a few relics and cards
/// of the test's own.
class IdleStatSourceTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        Rows<SpecData_IdleRelic>(R"([
            {"Idx": 1, "RelicIdx": 31001, "StatType": "IdleRelicCountDamage", "BaseValue": [2]},
            {"Idx": 2, "RelicIdx": 31002, "StatType": "HeroAttack", "BaseValue": [6]},
            {"Idx": 3, "RelicIdx": 31003, "StatType": "IdleBossTimeBonus", "BaseValue": [10]},
            {"Idx": 4, "RelicIdx": 31004, "StatType": "AllSpellDamage", "BaseValue": [5]},
            {"Idx": 5, "RelicIdx": 31005, "StatType": "None", "BaseValue": []},
            {"Idx": 6, "RelicIdx": 31006, "StatType": "HeroAttackSpeed", "BaseValue": [5]}])");
        Rows<SpecData_IdleCard>(R"([
            {"Idx": 1, "CardIndex": 1, "EffectType": "Stat", "StatType": "HeroAttack", "Value": [10], "Weight": 1},
            {"Idx": 2, "CardIndex": 2, "EffectType": "SkillUpgrade", "Value": [500, 3], "Weight": 1}])");
        Rows<SpecData_Relic>(R"([{"RelicIdx": 30001, "StatType": "HeroAttack", "BaseValue": [50]}])");
        calculator->SetSpecDataManager(tables->Manager());
        calculator->SetUserDataManager(data);
        calculator->Enable();
        GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
        locator.Register<StatCalculator>(calculator.Get());
        locator.Register<IIdleGrowthService>(growth.Get());
        locator.Register<IIdleCardService>(cards.Get());
        data->UserRelicModel()->SetLevel(30001, 1);
    }
    void TearDown() override
    {
        Engine::SceneManager::UnloadAll();
        Engine::Object::DestroyPending();
        calculator->Disable();
        IdleFixture::TearDown();
    }
    Engine::Ref<IdleGrowthStatBinder> Bind()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("binder")->AddComponent<IdleGrowthStatBinder>();
    }
    void Take(int cardIndex)
    {
        Season().SetPendingCandidates({ cardIndex });
        cards->SelectCard(cardIndex);
    }
    float Relic(EStatType type) { return calculator->GetRelicStat(type, -1); }

    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

TEST_F(IdleStatSourceTest, OwnedIdleRelicsReplaceTheOutGameOnesAndTheirCountScalesTheCountDamage)
{
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.5f) << "out of the idle battle, the player's own relic";
    const auto binder = Bind();
    EXPECT_EQ(Relic(EStatType::HeroAttack), 0.0f) << "no idle relic owned, and the out-game relic does not count";

    for (const int relic : { 31001, 31002, 31003, 31004, 31005 })
        growth->AddCards(Category::Relic, relic, 1);
    EXPECT_FLOAT_EQ(Relic(EStatType::IdleRelicCountDamage), 0.02f * 5) << "the relic without a stat counts too";
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.06f);
    EXPECT_FLOAT_EQ(Relic(EStatType::IdleBossTimeBonus), 0.1f);

    Season().SetGrowthItem(Category::Relic, 31002, 9, 0);
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.06f) << "a relic has no levels beyond being owned";
    growth->AddCards(Category::Relic, 31006, 1);
    EXPECT_FLOAT_EQ(Relic(EStatType::IdleRelicCountDamage), 0.02f * 6);

    binder->GetNode().Destroy();
    Engine::Object::DestroyPending();
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.5f) << "leaving the battle gives the out-game bonuses back";
}

TEST_F(IdleStatSourceTest, CardsAddTheirStatsAndSkillUpgradesAndLevelsAreTheGrowthLevels)
{
    growth->AddCards(Category::Relic, 31002, 1);
    Take(1);
    Bind();
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.06f + 0.1f) << "a percent card stat is a ratio on top";
    EXPECT_EQ(calculator->GetTraitSkillUpgradeParams(500, -1), nullptr);
    Take(2);
    const std::vector<float>* upgrade = calculator->GetTraitSkillUpgradeParams(500, -1);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(*upgrade, (std::vector { 3.0f }));
    EXPECT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 20200), 0.0f);

    Season().SetGrowthItem(Category::Hero, 20200, 7, 0);
    Season().SetGrowthItem(Category::Spell, 100001, 4, 0);
    EXPECT_EQ(calculator->GetHeroLevel(20200, -1), 7);
    EXPECT_EQ(calculator->GetHeroLevel(20201, -1), 7) << "a form has its base hero's level";
    EXPECT_EQ(calculator->GetSpellLevel(100001, -1), 4);
}

} // namespace
} // namespace Morvane::Template
