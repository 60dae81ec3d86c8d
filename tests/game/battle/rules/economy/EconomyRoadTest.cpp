/*
 * Runs a solo battle end to end and checks that the player's model and the simulation agree on
 * coins, spell copies and heroes. A test starts the session with some coins, acts through a real
 * service, reads the model, then ticks and reads the verified frame. The model changes first and
 * the simulation answers later, so it matters on which side of Ticks a check stands. The spend,
 * summon, merge, sell and hero services and the spell callbacks work on one shared model, through
 * which an action by one is seen by the others.
 */
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/HeroSummonService.h"
#include "game/battle/rules/economy/InGameSpellSellRewardPolicy.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/economy/SpellSellService.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

// Counts how often a reservation is undone. The callback is bound to this object, so the test
// holds it until its last check.
class Rejections final : public Engine::Object {
public:
    void Rejected() { ++count; }
    int count = 0;
};

/// A solo battle on the local runner with the real services: summons, merges and sales leave as commands and come
/// back as the simulation's events.
class EconomyRoadTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        spend = Engine::New<ResourceSpendService>(Engine::Ref<UserInGameModel>(model));
        spend->Initialize();
        // The summon service built below is not handed the spend service as an argument;
        // registering it here makes this same instance available through the scene's locator.
        SceneServiceLocator::Instance()->Register<IResourceSpendService>(spend.Get());
        auto node = scene.CreateRoot("spells");
        // The node stays inactive until Bind has run, so the component does not become active
        // without its model and spell table.
        node->SetActive(false);
        callbacks = node->AddComponent<SpellQuantumCallbacks>();
        callbacks->Bind(Engine::Ref<UserInGameModel>(model), spells);
        node->SetActive(true);
        // No cost policy is given, so the price comes from the info table: 10 for the first summon
        // and 5 more after each one.
        summon = Engine::New<SpellSummonService>(spells, SpellChanceProvider(chances, nullptr, nullptr), info,
            Engine::Ref<UserInGameModel>(model), nullptr, Engine::Ref<StatCalculator> {},
            Engine::Ref<FirstPlayFTUESetting> {}, Engine::Ref<ISpellSummonCostPolicy> {});
    }
    void TearDown() override
    {
        // The locator gives up the service before it is disposed, so a lookup cannot return a
        // disposed one, and both steps run before the scene is torn down.
        SceneServiceLocator::Instance()->Unregister<IResourceSpendService>();
        spend->Dispose();
        SceneFixture::TearDown();
    }
    // Starts the battle and ticks until the local player has a slot, which Me() relies on. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void Start(int64_t coins)
    {
        auto start = session->StartLocalTutorialSession(
            [coins](RuntimeConfig& config) { Testing::SoloBattle(config, coins); }, {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    // Coins are read for player 0, counting from zero, while the components read below hold the
    // same player as 1. The fixed-point amount is floored to whole coins.
    static int64_t SimCoins()
    {
        return PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 0).FloorToInt();
    }
    // Adds up Count over the player's slots, so the result holds whether the copies share one slot
    // or are spread over several.
    static int SimCopies(int spellIndex)
    {
        int copies = 0;
        QuantumViewFrame::Verified()->ForEach<SpellSlotComponent>([&](EntityHandle, const SpellSlotComponent& slot) {
            if (slot.SpellIndex == spellIndex && slot.PlayerIndex == 1)
                copies += slot.Count;
        });
        return copies;
    }
    static PlayerNumber Me() { return LocalPlayerSlotResolver::UserPlayerIndex(); }

    std::shared_ptr<SpecData_Spell> spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 11, "SpellGrade": "Common", "SpellElement": "Fire", "CoolDown": 1.0, "SkillIndex": 701},
        {"SpellIndex": 21, "SpellGrade": "UnCommon", "SpellElement": "Water", "CoolDown": 1.5, "SkillIndex": 702}])");
    // Only Common has a weight and 11 is the only Common spell, so a random summon gives 11 each
    // time and the tests can name the result.
    std::shared_ptr<SpecData_InGameSpellChance> chances
        = TableFrom<SpecData_InGameSpellChance>(R"([{"Level": 1, "GradeCommon_Weight": 1}])");
    std::shared_ptr<SpecData_InGameInfo> info
        = TableFrom<SpecData_InGameInfo>(R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 5}])");
    Engine::Owned<UserInGameModel> model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService> {});
    Engine::Ref<QuantumSessionService> session;
    Engine::Owned<ResourceSpendService> spend;
    Engine::Ref<SpellQuantumCallbacks> callbacks;
    Engine::Owned<SpellSummonService> summon;
};

TEST_F(EconomyRoadTest, ASummonReservesItsCostAndTheSimulationChargesAndGrantsIt)
{
    Start(100);
    const SpecRow<SpellData> spell = summon->Summon(Me());
    ASSERT_TRUE(spell);
    EXPECT_EQ(spell->SpellIndex, 11);
    EXPECT_EQ(model->GetSpellByIndex(11)->_drawCount, 1); // at once, before the simulation answers
    EXPECT_EQ(model->PendingSpend().PendingCoin(), 10);
    EXPECT_EQ(summon->GetCurrentCost(), 15);

    // The command has to reach the simulation and its events have to come back; the checks above
    // read the state in between, so they must stay before this.
    Ticks(10);
    EXPECT_EQ(SimCoins(), 90);
    EXPECT_EQ(SimCopies(11), 1);
    EXPECT_EQ(model->PendingSpend().PendingCoin(), 0); // the answer settled the reservation
    EXPECT_EQ(model->SpellSummonCount(), 1);
}

TEST_F(EconomyRoadTest, ASummonTheSimulationCannotPayForIsRefusedAndAnUnansweredSpendExpires)
{
    Start(5);
    auto rejections = Engine::New<Rejections>();
    const int id = spend->Reserve(EResourceKind::Coin, 3, Callback<void()>(rejections.Get(), &Rejections::Rejected));
    // The local side accepts the summon although 5 coins cannot cover 10. The refusal comes with
    // the simulation's answer, which releases the 10 and leaves the 3 reserved by hand.
    ASSERT_TRUE(summon->Summon(Me()));
    Ticks(10);
    EXPECT_EQ(SimCoins(), 5);
    EXPECT_EQ(SimCopies(11), 0);
    EXPECT_EQ(model->PendingSpend().PendingCoin(), 3); // only the unanswered reservation is left
    EXPECT_EQ(rejections->count, 0);
    // Nobody answers the hand-made reservation: it expires after 30 s of real time and is undone.
    Ticks(31, 1.0);
    EXPECT_EQ(rejections->count, 1);
    // The expired id is no longer pending, so a late acceptance finds nothing to settle.
    EXPECT_FALSE(model->PendingSpend().Resolve(id, true));
}

TEST_F(EconomyRoadTest, ThreeCopiesMergeIntoTheNextGradeAndASaleCreditsTheSlot)
{
    Start(1000);
    // Four summons cost 10 + 15 + 20 + 25 = 70 coins, well within the 1000, and leave one copy
    // over after a merge of three.
    for (int i = 0; i < 4; ++i)
        summon->Summon(Me());
    Ticks(10);
    ASSERT_EQ(SimCopies(11), 4);

    SpellMergeService merge(spells, Engine::Ref<UserInGameModel>(model), {});
    EXPECT_TRUE(merge.CanMerge(11));
    const SpecRow<SpellData> result = merge.Merge(11, Me());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->SpellIndex, 21);
    EXPECT_EQ(model->GetSpellByIndex(11)->_drawCount, 1);
    EXPECT_FALSE(merge.CanMerge(11));
    Ticks(10);
    EXPECT_EQ(SimCopies(11), 1);
    EXPECT_EQ(SimCopies(21), 1);

    // After four summons the summon cost is 30: an UnCommon sells for 30 / 4 = 7.5, rounded away from zero.
    const int64_t before = SimCoins();
    SpellSellService sell(spells, Engine::Ref<UserInGameModel>(model),
        std::make_unique<InGameSpellSellRewardPolicy>(
            SpellSellPriceCalculator(nullptr, 10, 5), Engine::Ref<UserInGameModel>(model)),
        {});
    EXPECT_EQ(sell.GetSellPrice(ESpellGrade::UnCommon).Coin, 8);
    EXPECT_TRUE(sell.Sell(21, Me()));
    // The model gave up its only copy of 21 at once, so a second sale is refused even before the
    // simulation has answered the first.
    EXPECT_FALSE(sell.CanSell(21));
    Ticks(10);
    EXPECT_EQ(SimCopies(21), 0);
    EXPECT_EQ(SimCoins(), before + 8);
}

TEST_F(EconomyRoadTest, AHeroSummonSpendsItsRecipeOnBothSidesAndTheSimulationCreatesTheHero)
{
    Start(1000);
    // Five copies less the three merged leave two of 11 and one of 21, exactly the recipe of hero
    // 501.
    for (int i = 0; i < 5; ++i)
        summon->Summon(Me());
    SpellMergeService(spells, Engine::Ref<UserInGameModel>(model), {}).Merge(11, Me());
    Ticks(10);
    const auto heroes = TableFrom<SpecData_HeroDef>(R"([
        {"HeroIdx": 501, "SpellIndex": [11, 21, 11], "Cooldown": 1.25, "AttackRange": 3, "DefaultSkillIndex": 9},
        {"HeroIdx": 502, "SpellIndex": [11, 11, 11]}])");
    HeroSummonService service(heroes, Engine::Ref<UserInGameModel>(model), {}, {});
    EXPECT_FALSE(service.CanSummon(502)); // three copies of 11 are asked, two are held
    EXPECT_FALSE(service.CanSummon(999));
    ASSERT_TRUE(service.Summon(501, Me()));
    // Spending the last copy removes the spell's entry from the model, so the lookup comes back
    // empty rather than with a count of zero.
    EXPECT_FALSE(model->GetSpellByIndex(11));
    EXPECT_FALSE(model->GetSpellByIndex(21));
    EXPECT_EQ(model->HeroSummonCount(), 1);
    Ticks(10);
    EXPECT_EQ(SimCopies(11), 0);
    EXPECT_EQ(SimCopies(21), 0);
    int summoned = 0;
    QuantumViewFrame::Verified()->ForEach<HeroComponent>([&](EntityHandle, const HeroComponent& hero) {
        if (hero.HeroIndex == 501 && hero.PlayerIndex == 1)
            ++summoned;
    });
    EXPECT_EQ(summoned, 1);
}

} // namespace
} // namespace Morvane::Template
