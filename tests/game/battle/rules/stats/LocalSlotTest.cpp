/*
 * Checks how StatCalculator answers for the local slot when the bonuses come from the player's own
 * user data models. The fixture fills a few table rows, starts the user data and enables the
 * calculator; most tests then change a model and read the bonus again, without telling the
 * calculator. Some follow a bonus further, into the payload another client reads, the relic
 * economy command or the price of a sold spell. The last test works on a LocalSlotBonusSource
 * directly.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/battle/rules/economy/InGameSpellSellRewardPolicy.h"
#include "game/battle/rules/economy/RelicEconomyConfigBuilder.h"
#include "game/battle/rules/economy/SpellSellService.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/LocalSlotBonusSource.h"
#include "game/battle/rules/stats/RemotePlayerStatProvider.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/SlotBonusPayloadWriter.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_Trait.h"
#include "game/tables/stat/SpecData_TraitSlot.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {
namespace {

// Listens to change events for the tests: one handler counts the calls, the other keeps the
// reported parts in the order they arrive.
class Counter final : public Engine::Object {
public:
    void Changed() { ++changes; }
    void Part(const ESlotBonusPart& part) { parts.push_back(part); }
    int changes = 0;
    std::vector<ESlotBonusPart> parts;
};

/// The local player's bonuses from its own models, on the shipped tables with a few rows of the test's own.
class LocalSlotTest : public BackendClientTesting::BackendClientTest, protected Testing::UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        ConfigurePendingResultCipher();
        // The tables are registered and filled before the user data starts and the calculator is
        // enabled, so both meet the test's rows from the beginning.
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        ApplyTableJson(*tables->GetSpecData<SpecData_Relic>(), R"([
            {"RelicIdx": 1, "StatType": "Slow", "BaseValue": [20]},
            {"RelicIdx": 2, "StatType": "HeroAttack", "BaseValue": [10], "RaiseValue": [5]},
            {"RelicIdx": 3, "StatType": "SpellSellBonus", "BaseValue": [50]}])");
        // The Hard value lies above 100% on purpose: it would turn the slow rate negative if
        // nothing held it at zero.
        ApplyTableJson(*tables->GetSpecData<SpecData_Stage>(), R"([
            {"Difficulty_Level": "Normal", "StatType": ["Slow"], "Value": [30]},
            {"Difficulty_Level": "Hard", "StatType": ["Slow"], "Value": [150]}])");
        Run(StartUserData(manager));
        GlobalServiceLocator::Instance().Register<UserDataManager>(manager);
        calculator->Enable();
        // Enabling may already have raised events by the time a test starts, so the tests compare
        // with a count taken just before their own step, not with zero.
        calculator->OnLocalBonusChanged.Subscribe(counter.Get(), &Counter::Changed);
    }
    void TearDown() override
    {
        // The PvP flag is static and one test sets it, so it is cleared here for every test that
        // follows.
        PvpMatchSession::Clear();
        // The calculator is disabled while the services are still registered; the locator is
        // emptied only afterwards.
        calculator->Disable();
        Engine::Testing::UnloadScenes();
        GlobalServiceLocator::Instance().Clear();
        BackendClientTest::TearDown();
    }

    Engine::Ref<UserDataManager> manager;
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    Engine::Owned<Counter> counter = Engine::New<Counter>();
};

TEST_F(LocalSlotTest, TheLocalSlotReadsItsOwnModelsAndFollowsTheirChanges)
{
    EXPECT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, -1), 0.0f);
    EXPECT_TRUE(calculator->DebugIsLocalBonusAllBound());
    const int before = counter->changes;
    manager->UserRelicModel()->SetLevel(2, 3);
    // One level change raises the event exactly once.
    EXPECT_EQ(counter->changes, before + 1);
    // The base counts for level 1 and the raise for each level after it: 10 + 2 × 5 = 20 percent
    // at level 3.
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, -1), 0.2f);
    // Before the local slot is resolved slot 0 is remote, and nothing is registered there.
    EXPECT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, 0), 0.0f);

    // What this player publishes gives another client the same bonus.
    RuntimePlayer published;
    // Write copies the models into the player record and Read takes the bonus arrays out of it
    // again, the same way they would travel between clients. The result is registered under slot
    // 1, so it is answered without the local models.
    SlotBonusPayloadWriter().Write(published, manager);
    auto remote = Engine::New<RemoteSlotBonusSource>(SlotBonusPayloadWriter::Read(published), nullptr);
    calculator->RegisterSlotBonusSource(1, remote.Get());
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, 1), 0.2f);
}

TEST_F(LocalSlotTest, TraitsAskedHeroAfterHeroFollowEachChangeOfTheirModel)
{
    ApplyTableJson(*tables->GetSpecData<SpecData_Trait>(), R"([
        {"Idx": 1, "Grade": "Rare", "StatType": "HeroAttack", "LevelValue01": [10], "LevelValue02": [20]},
        {"Idx": 2, "Grade": "Rare", "StatType": "HeroAttack", "LevelValue01": [30]}])");
    // With an unlock level of 0 the slot is open for heroes that were never given a level.
    ApplyTableJson(*tables->GetSpecData<SpecData_TraitSlot>(), R"([{"SlotIndex": 1, "UnlockLevel": 0}])");
    UserTraitModel& traits = *manager->UserTraitModel();
    // The arguments are hero, slot and trait; the slot's level is set separately and picks
    // LevelValue01 or LevelValue02.
    traits.SetTrait(9100, 1, 1);
    traits.SetSlotLevel(9100, 1, 1);
    traits.SetTrait(9200, 1, 2);
    traits.SetSlotLevel(9200, 1, 1);
    // One damage info asks for a hero's traits several times, the next hero's after it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9200), 0.3f);
        EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9100), 0.1f);
        EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9100), 0.1f);
        EXPECT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9300), 0.0f);
    }
    // Hero 9100 has just been answered with 0.1, so a remembered value has to be dropped when the
    // slot level changes.
    traits.SetSlotLevel(9100, 1, 2);
    EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9100), 0.2f);
    // The same holds for an empty answer: 9300 gave 0 above and must now give the 30% of trait 2.
    traits.SetTrait(9300, 1, 2);
    traits.SetSlotLevel(9300, 1, 1);
    EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9300), 0.3f);
    EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, -1, 9200), 0.3f);
}

TEST_F(LocalSlotTest, TheStageSlowDebuffScalesTheSlowRelicAndVanishesInPvp)
{
    manager->UserRelicModel()->SetLevel(1, 1);
    manager->UserInGameModel()->SetDifficulty(EDifficultyLevel::Normal);
    EXPECT_FLOAT_EQ(calculator->GetStageDebuffStat(EStatType::Slow), 0.3f);
    auto command = RelicEconomyConfigBuilder::TryBuild(*calculator, -1);
    ASSERT_TRUE(command);
    // The expected value goes through thousandths and integer division: 140 × 65536 / 1000 = 9175,
    // the fraction cut off.
    EXPECT_EQ(command->SlowRate.Raw, 140 * 65536 / 1000); // 0.2 × (1 − 0.3) = 0.14
    manager->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    command = RelicEconomyConfigBuilder::TryBuild(*calculator, -1);
    // Either no command at all or one with a zero rate is accepted, since both leave enemies
    // without a slow.
    EXPECT_TRUE(!command || command->SlowRate.Raw == 0); // 1 − 1.5 is held at 0
    // The difficulty is still Hard here, so the zero comes from the PvP session and not from the
    // stage row.
    PvpMatchSession::SetActive(1);
    EXPECT_EQ(calculator->GetStageDebuffStat(EStatType::Slow), 0.0f);
}

TEST_F(LocalSlotTest, AnIdleOverrideReplacesTheOutGameBonusesUntilClearedOnce)
{
    manager->UserRelicModel()->SetLevel(2, 1);
    ASSERT_FLOAT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, -1), 0.1f);
    // The source is empty, so the relic stat falling from 0.1 to 0 proves that the override
    // replaces the player's own bonuses and is not added to them.
    auto idleSource = Engine::New<RemoteSlotBonusSource>(SlotBonusSnapshot {}, nullptr);
    RuntimePlayer idlePlayer;
    idlePlayer.HeroIndices = { 7 };
    idlePlayer.HeroLevels = { 9 };
    auto idleLevels = Engine::New<RemotePlayerStatProvider>(idlePlayer, nullptr);
    // The factory holds idleSource by reference, so that source has to live until the override is
    // cleared.
    const StatCalculator::ProfileFactory factory
        = [&](BonusSpecContext& specs) { return Engine::New<SlotBonusProfile>(specs, *idleSource); };
    try {
        // The call is refused with an exception whose text is the name of the missing argument.
        calculator->SetLocalSlotOverride(Engine::Ref<IHeroLevelProvider>(idleLevels), {}, factory);
        FAIL() << "a missing spell level provider is refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "spellLevel");
    }
    const int before = counter->changes;
    // One provider object serves both roles here; the calculator asks for hero and spell levels
    // through separate interfaces.
    calculator->SetLocalSlotOverride(
        Engine::Ref<IHeroLevelProvider>(idleLevels), Engine::Ref<ISpellLevelProvider>(idleLevels), factory);
    EXPECT_EQ(counter->changes, before + 1);
    EXPECT_TRUE(calculator->DebugHasLocalBonusOverride());
    EXPECT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, -1), 0.0f);
    EXPECT_EQ(calculator->GetHeroLevel(7, -1), 9);
    calculator->ClearLocalSlotOverride();
    calculator->ClearLocalSlotOverride();
    EXPECT_EQ(counter->changes, before + 2); // the second clear had nothing to clear
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, -1), 0.1f);
    // The player's own data has no level for hero 7, so the answer falls back to 1.
    EXPECT_EQ(calculator->GetHeroLevel(7, -1), 1);
}

TEST_F(LocalSlotTest, TheLocalSellBonusAddsCoinsAndCarriesStoneFractionsAcrossSales)
{
    // Relic 3 at level 1 gives a sell bonus of 50%, which is the 0.5 in the sums below.
    manager->UserRelicModel()->SetLevel(3, 1);
    auto spells = std::make_shared<SpecData_Spell>();
    ApplyTableJson(*spells, R"([{"SpellIndex": 11, "SpellGrade": "Common"}])");
    auto prices = std::make_shared<SpecData_SpellSellPrice>();
    ApplyTableJson(*prices, R"([{"SpellGrade": "Common", "MagicStonePrice": 3}])");
    const Engine::Ref<UserInGameModel> model = manager->UserInGameModel();
    // A summon cost of 50: a Common sells for 10 coins and 3 stones; the bonus of 0.5 makes it 15, 4 and half a stone.
    SpellSellService sell(spells, model,
        std::make_unique<InGameSpellSellRewardPolicy>(SpellSellPriceCalculator(prices, 50, 0), model),
        Engine::Ref<StatCalculator>(calculator));
    const SpellSellPrice price = sell.GetSellPrice(ESpellGrade::Common);
    EXPECT_EQ(price.Coin, 15);
    // 3 × 1.5 is 4.5 stones: the whole part is paid and the half is reported apart, so that it can
    // be saved up.
    EXPECT_EQ(price.MagicStone, 4);
    EXPECT_FLOAT_EQ(price.StoneFraction, 0.5f);
    // Two copies are added for two sales; the third attempt at the end finds none left and is
    // refused.
    model->AddSpell(11, true);
    model->AddSpell(11, true);
    const PlayerNumber me = LocalPlayerSlotResolver::UserPlayerIndex();
    ASSERT_TRUE(sell.Sell(11, me));
    // Only an actual sale moves the carry. Asking for the price above left no trace in it: it is
    // 0.5 after the first sale, not 1.
    EXPECT_FLOAT_EQ(sell.StoneBonusCarry(), 0.5f);
    ASSERT_TRUE(sell.Sell(11, me));
    EXPECT_FLOAT_EQ(sell.StoneBonusCarry(), 0.0f); // the two halves became a whole stone of the second sale
    EXPECT_FALSE(sell.Sell(11, me));
}

TEST_F(LocalSlotTest, UnbindingTheLocalSourceReportsEveryPartInOrder)
{
    auto source = Engine::New<LocalSlotBonusSource>();
    source->Bind(manager);
    EXPECT_TRUE(source->IsAllBound());
    // Subscribing after Bind keeps events raised by the binding itself out of the recorded list.
    source->OnChanged().Subscribe(counter.Get(), &Counter::Part);
    source->Unbind();
    // The whole list is compared, so a part that is missing, repeated or reported out of order
    // fails the test. A new part has to be entered here at its place.
    EXPECT_EQ(counter->parts,
        (std::vector<ESlotBonusPart> { ESlotBonusPart::Relic, ESlotBonusPart::Awakening, ESlotBonusPart::CommanderSkin,
            ESlotBonusPart::HeroSkin, ESlotBonusPart::Trait, ESlotBonusPart::DailyBuff }));
    EXPECT_FALSE(source->IsAllBound());
}

} // namespace
} // namespace Morvane::Template
