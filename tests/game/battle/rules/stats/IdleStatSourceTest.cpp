/*
 * Checks that StatCalculator answers for the local slot, written as -1, from the idle season's
 * relics, cards and growth levels while an IdleGrowthStatBinder is alive, and from the out-game
 * relics again once it is destroyed. The first fixture fills small tables and registers the
 * calculator and the idle services in the global locator; its tests then change the season and ask
 * the calculator again. The second fixture runs a local solo session on top, so that a relic
 * gained in mid-battle can be followed into the spell slot cooldowns and MatchGlobals of the
 * verified frame.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/stats/idle/IdleGrowthStatBinder.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/idle/IdleFixture.h"
#include "game/idle/IdleInGameUpgradeService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/SpellSlotComponent.h"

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
        // Percent stats are written as whole percents and read back as ratios, so the 6 of relic
        // 31002 becomes 0.06. Relic 31005 has no stat at all; it is there to be counted by the
        // relic of type IdleRelicCountDamage.
        Rows<SpecData_IdleRelic>(R"([
            {"Idx": 1, "RelicIdx": 31001, "StatType": "IdleRelicCountDamage", "BaseValue": [2]},
            {"Idx": 2, "RelicIdx": 31002, "StatType": "HeroAttack", "BaseValue": [6]},
            {"Idx": 3, "RelicIdx": 31003, "StatType": "IdleBossTimeBonus", "BaseValue": [10]},
            {"Idx": 4, "RelicIdx": 31004, "StatType": "AllSpellDamage", "BaseValue": [5]},
            {"Idx": 5, "RelicIdx": 31005, "StatType": "None", "BaseValue": []},
            {"Idx": 6, "RelicIdx": 31006, "StatType": "HeroAttackSpeed", "BaseValue": [5]},
            {"Idx": 7, "RelicIdx": 31007, "StatType": "AllSpellCoolDownReduce", "BaseValue": [20]},
            {"Idx": 8, "RelicIdx": 31008, "StatType": "Slow", "BaseValue": [20]}])");
        Rows<SpecData_IdleCard>(R"([
            {"Idx": 1, "CardIndex": 1, "EffectType": "Stat", "StatType": "HeroAttack", "Value": [10], "Weight": 1},
            {"Idx": 2, "CardIndex": 2, "EffectType": "SkillUpgrade", "Value": [500, 3], "Weight": 1}])");
        // This out-game relic gives the same stat as idle relic 31002 but a very different amount,
        // 0.5 against 0.06, so a result tells which source answered.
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
        // The scenes go first: a binder still standing in one drops its override on the calculator
        // when it is destroyed, so the calculator and the services of the base fixture must
        // outlive it. Some tests leave their binder for this step.
        Engine::Testing::UnloadScenes();
        calculator->Disable();
        IdleFixture::TearDown();
    }
    // The override is in force as soon as the component has been added; callers read idle values
    // straight afterwards, without a tick in between.
    Engine::Ref<IdleGrowthStatBinder> Bind()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("binder")->AddComponent<IdleGrowthStatBinder>();
    }
    // Makes the card the single pending candidate and then selects it, so a test gets exactly the
    // card it names and no draw is involved.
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
    // Each owned relic adds the base value once, and relic 31001 counts itself: 2% times 5 is 0.1.
    EXPECT_FLOAT_EQ(Relic(EStatType::IdleRelicCountDamage), 0.02f * 5) << "the relic without a stat counts too";
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.06f);
    EXPECT_FLOAT_EQ(Relic(EStatType::IdleBossTimeBonus), 0.1f);

    // The level is written straight into the season. The stat stays at its base value of 6%
    // instead of growing with level 9.
    Season().SetGrowthItem(Category::Relic, 31002, 9, 0);
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.06f) << "a relic has no levels beyond being owned";
    // The binder is not bound again here: a sixth owned relic must reach the count through the
    // running binding, giving 0.12.
    growth->AddCards(Category::Relic, 31006, 1);
    EXPECT_FLOAT_EQ(Relic(EStatType::IdleRelicCountDamage), 0.02f * 6);

    binder->GetNode().Destroy();
    // DestroyPending carries out the queued destruction now, since no frame runs before the next
    // line reads the calculator.
    Engine::Object::DestroyPending();
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.5f) << "leaving the battle gives the out-game bonuses back";
}

TEST_F(IdleStatSourceTest, CardsAddTheirStatsAndSkillUpgradesAndLevelsAreTheGrowthLevels)
{
    growth->AddCards(Category::Relic, 31002, 1);
    // One card is taken before binding and the other after it, so the test covers both the state
    // found at binding and a change that arrives later.
    Take(1);
    Bind();
    EXPECT_FLOAT_EQ(Relic(EStatType::HeroAttack), 0.06f + 0.1f) << "a percent card stat is a ratio on top";
    // A skill without any upgrade gives a null pointer, not an empty list, so callers have to
    // check before reading.
    EXPECT_EQ(calculator->GetTraitSkillUpgradeParams(500, -1), nullptr);
    Take(2);
    const std::vector<float>* upgrade = calculator->GetTraitSkillUpgradeParams(500, -1);
    ASSERT_NE(upgrade, nullptr);
    // The first number of the card's Value, 500, is the key the upgrade is looked up by; only the
    // numbers after it come back as parameters.
    EXPECT_EQ(*upgrade, (std::vector { 3.0f }));
    // The card's HeroAttack is already part of the relic stat above. The trait stat has to stay at
    // zero, or a sum of both would count the card twice.
    EXPECT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 20200), 0.0f);

    // Both levels are set without binding again, so the calculator has to read them from the
    // season as they are now.
    Season().SetGrowthItem(Category::Hero, 20200, 7, 0);
    Season().SetGrowthItem(Category::Spell, 100001, 4, 0);
    EXPECT_EQ(calculator->GetHeroLevel(20200, -1), 7);
    EXPECT_EQ(calculator->GetHeroLevel(20201, -1), 7) << "a form has its base hero's level";
    EXPECT_EQ(calculator->GetSpellLevel(100001, -1), 4);
}

TEST_F(IdleStatSourceTest, ABattleSceneTemplateBindsTheBinderToItsHeroManagerAndLeavingDropsTheOverride)
{
    Engine::TemplateError error;
    // The reference "#battle" points at the node itself, which carries the HeroManager in the same
    // list of components as the binder.
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/IdleBattle", "test/IdleBattle.xml",
        R"(<Node id="battle" with="HeroManager IdleGrowthStatBinder IdleCardManager" heroManager="#battle"/>)", &error))
        << error.Text();
    EXPECT_TRUE(Engine::TemplateLibrary::Check("test/IdleBattle").empty());
    const auto holder = Engine::SceneManager::ActiveScene().CreateRoot("holder");
    const auto instance = Engine::TemplateLibrary::Instantiate("test/IdleBattle", holder.Get());
    EXPECT_TRUE(instance.errors.empty());
    // Instantiating the template is enough to install the override; nothing here calls the binder.
    EXPECT_TRUE(calculator->DebugHasLocalBonusOverride());
    // Only the parent is destroyed. The battle node goes with it, and its binder must still take
    // the override down.
    holder->Destroy();
    Engine::Object::DestroyPending();
    EXPECT_FALSE(calculator->DebugHasLocalBonusOverride());
    // The library is shared by the whole process, so the template is removed before another test
    // can meet it.
    Engine::TemplateLibrary::Clear();
}

TEST_F(IdleStatSourceTest, TheIdlePlayersUpgradesAreTheSeasonsLevelsOfTheIdleTable)
{
    // The fire and hero buffs are chosen so that they cannot be mistaken for the battle table's
    // values: 25% fire here gives 125 from an attack of 100, where the battle table gives 110.
    Rows<SpecData_IdleInGameUpgrade>(R"([
        {"Idx": 1, "UpgradeType": "UpgradeFire", "UpgradeLevel": 1, "RewardIdx": 90038, "Cost": 1, "BuffValue": 0.25},
        {"Idx": 2, "UpgradeType": "UpgradeHero", "UpgradeLevel": 1, "RewardIdx": 90038, "Cost": 1, "BuffValue": 0.5},
        {"Idx": 3, "UpgradeType": "UpgradeSpellCount", "UpgradeLevel": 1, "RewardIdx": 90038, "Cost": 1, "BuffValue": 1},
        {"Idx": 4, "UpgradeType": "UpgradeSpellCount", "UpgradeLevel": 2, "RewardIdx": 90038, "Cost": 1, "BuffValue": 1}])");
    const auto upgrades = Engine::New<IdleInGameUpgradeService>(data, tables->Manager(), wallet.Get());
    GlobalServiceLocator::Instance().Register<IIdleInGameUpgradeService>(upgrades.Get());
    // The four purchases below cost 1 each, so these coins cover them and no result can fail for
    // lack of money.
    wallet->Add(Coin, 10, "Test");
    // While the idle match is active the calculator takes the local slot's upgrades from the
    // registered service. Clearing it below switches the source back without touching the bought
    // levels.
    IdleMatchSession::SetActive();
    const int baseCount = upgrades->GetBaseMaxSpellCount();
    EXPECT_EQ(calculator->GetInGameMaxSpellCount(-1), baseCount);
    // The spell count is bought twice because its table has two levels; the second purchase takes
    // the row of level 2.
    for (const EInGameUpgradeType type : { EInGameUpgradeType::UpgradeFire, EInGameUpgradeType::UpgradeHero,
             EInGameUpgradeType::UpgradeSpellCount, EInGameUpgradeType::UpgradeSpellCount })
        EXPECT_EQ(upgrades->TryUpgrade(type), EIdleUpgradeResult::Success);

    // The in-battle model mirrors the fire and hero levels, but the idle table's buffs are what count.
    EXPECT_EQ(calculator->GetSpellBuffRate(ESpellElement::Fire, -1).Raw, 16384);
    // The buff is a share on top of the attack: 100 × (1 + 0.25) = 125.
    EXPECT_EQ(calculator->GetInGameSpellFinalAttack(100, -1, ESpellElement::Fire, 0), 125);
    EXPECT_EQ(calculator->GetUpgradeBuffRate(EInGameUpgradeType::UpgradeHero, -1).Raw, 32768);
    // The count buffs of the reached levels add up, 1 + 1 = 2; the row of level 2 does not replace
    // the row of level 1.
    EXPECT_EQ(calculator->GetInGameMaxSpellCount(-1), baseCount + 2);

    IdleMatchSession::Clear();
    EXPECT_EQ(calculator->GetInGameSpellFinalAttack(100, -1, ESpellElement::Fire, 0), 110)
        << "out of the idle mode the local slot reads the battle's own table";
    // The service belongs to this test and dies with it, while the locator lives on and holds only
    // a pointer to it.
    GlobalServiceLocator::Instance().Unregister<IIdleInGameUpgradeService>();
}

/// The same with a solo battle running on the local runner, its spells summoned through the real services.
class IdleResyncTest : public IdleStatSourceTest {
public:
    void SetUp() override
    {
        IdleStatSourceTest::SetUp();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        spend = Engine::New<ResourceSpendService>(data->UserInGameModel());
        spend->Initialize();
        SceneServiceLocator::Instance()->Register<IResourceSpendService>(spend.Get());
        const auto spells = tables->Manager()->GetSpecData<SpecData_Spell>();
        auto node = scene.CreateRoot("spells");
        // The node is switched off while the callbacks component is added and bound, so that it
        // first becomes active with its model and spell table already in place.
        node->SetActive(false);
        node->AddComponent<SpellQuantumCallbacks>()->Bind(data->UserInGameModel(), spells);
        node->SetActive(true);
        // The chance table has a weight for the Common grade alone, so the grade of a summoned
        // spell is fixed. The references left empty are collaborators these tests do without.
        summon = Engine::New<SpellSummonService>(spells, SpellChanceProvider(chances, nullptr, nullptr), info,
            data->UserInGameModel(), nullptr, Engine::Ref<StatCalculator> {}, Engine::Ref<FirstPlayFTUESetting> {},
            Engine::Ref<ISpellSummonCostPolicy> {});
        auto start
            = session->StartLocalTutorialSession([](RuntimeConfig& config) { Testing::SoloBattle(config, 100); }, {});
        // The session needs some ticks to start and to settle which slot is the local one. If that
        // fails, the fatal assertion keeps the test body from running on an unresolved slot.
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    void TearDown() override
    {
        // The locator must let go of the spend service before it is disposed; the base class then
        // unloads the scenes, the session among them.
        SceneServiceLocator::Instance()->Unregister<IResourceSpendService>();
        spend->Dispose();
        IdleStatSourceTest::TearDown();
    }
    // Finds the local player's spell slot in the current verified frame, or null if there is none
    // yet; with several, the last one visited wins. The pointer leads into that frame, so look the
    // slot up again after ticking instead of keeping it.
    static const SpellSlotComponent* MySlot()
    {
        const SpellSlotComponent* found = nullptr;
        QuantumViewFrame::Verified()->ForEach<SpellSlotComponent>(
            [&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
                if (slot.PlayerIndex == LocalPlayerSlotResolver::UserPlayerIndex().Value)
                    found = &slot;
            });
        return found;
    }

    std::shared_ptr<SpecData_InGameSpellChance> chances
        = Testing::TableFrom<SpecData_InGameSpellChance>(R"([{"Level": 1, "GradeCommon_Weight": 1}])");
    std::shared_ptr<SpecData_InGameInfo> info
        = Testing::TableFrom<SpecData_InGameInfo>(R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 5}])");
    Engine::Ref<QuantumSessionService> session;
    Engine::Owned<ResourceSpendService> spend;
    Engine::Owned<SpellSummonService> summon;
};

TEST_F(IdleResyncTest, AGrownRelicReachesTheSimulationAsCooldownsAndRelicEconomy)
{
    ASSERT_TRUE(summon->Summon(LocalPlayerSlotResolver::UserPlayerIndex()));
    // The summon is carried out by the simulation, so the slot appears in the verified frame only
    // after some ticks.
    Ticks(10);
    const SpellSlotComponent* slot = MySlot();
    ASSERT_NE(slot, nullptr);
    const SpecRow<SpellData> spell = tables->Manager()->GetSpecData<SpecData_Spell>()->GetSpellData(slot->SpellIndex);
    ASSERT_TRUE(spell);
    // With no binder yet, the slot starts from the plain table cooldown, which is the reference
    // for the shortened values below.
    EXPECT_EQ(slot->BaseCooldown, DeterministicFP::FromFloat(spell->CoolDown));
    Bind();

    growth->AddCards(Category::Relic, 31007, 1); // all spell cooldowns 20% shorter
    Ticks(10);
    // The slot that already exists is changed too, not just spells summoned later. The comparison
    // is exact in fixed point, so the expected value is built by the same multiplication in float.
    EXPECT_EQ(MySlot()->BaseCooldown, DeterministicFP::FromFloat(0.8f * spell->CoolDown));

    // Player numbers start at 1, the arrays in MatchGlobals at 0.
    const size_t slot0 = static_cast<size_t>(LocalPlayerSlotResolver::UserPlayerIndex().Value - 1);
    EXPECT_EQ(QuantumViewFrame::Verified()->Globals<MatchGlobals>().RelicSlowRate[slot0].Raw, 0);
    growth->AddCards(Category::Relic, 31008, 1); // a slowing relic: the economy goes again
    Ticks(10);
    EXPECT_EQ(
        QuantumViewFrame::Verified()->Globals<MatchGlobals>().RelicSlowRate[slot0], DeterministicFP::FromFloat(0.2f));
    // A second resync must start from the table cooldown again. Were it applied to the slot's
    // present value, the factor would be 0.64 instead of 0.8.
    EXPECT_EQ(MySlot()->BaseCooldown, DeterministicFP::FromFloat(0.8f * spell->CoolDown));
}

} // namespace
} // namespace Morvane::Template
