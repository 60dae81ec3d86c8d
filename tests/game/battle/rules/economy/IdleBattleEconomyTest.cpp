/*
 * Checks the idle mode's economy, in which the player's wallet pays and earns while the battle's
 * own coins stay at zero. The fixture puts the session, wave callbacks, spend service and spell
 * callbacks over the wallet and season data of the idle fixture. Tests that need a running battle
 * call StartBattle, act through a service and tick until the simulation has answered; the others
 * call a policy or the configuration directly. Wallet changes are checked both by balance and by
 * the reason under which they were booked.
 */
#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IdleHeroSkillCostService.h"
#include "game/battle/rules/economy/IdleWalletSpellSellRewardPolicy.h"
#include "game/battle/rules/economy/IdleWalletSummonCostPolicy.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/economy/SpellSellService.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/map/unlock/IdleWalletCellUnlockCostPolicy.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/wave/IdleWaveQuantumCallbacks.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/idle/IdleFixture.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "simulation/state/RuntimeConfig.h"

#include <stdexcept>
#include <string>

namespace Morvane::Template {
namespace {

/// An idle battle on the local runner, configured by the idle wave presentation from the shipped idle tables, over
/// the real idle services of a player who has been granted the season's starting coins.
class IdleBattleEconomyTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        // A relic with a base value of 5 for the boss time bonus. It has no effect until a test
        // gives the player this relic.
        Rows<SpecData_IdleRelic>(
            R"([{"Idx": 1, "RelicIdx": 31001, "StatType": "IdleBossTimeBonus", "BaseValue": [5]}])");
        GlobalServiceLocator::Instance().Register<IIdleRelicStatReader>(relics.Get());
        // Idle mode is switched on before the session and wave components are created. It is
        // static state, so TearDown has to clear it again.
        IdleMatchSession::SetActive();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        waves = scene.CreateRoot("waves")->AddComponent<IdleWaveQuantumCallbacks>();
        spend = Engine::New<ResourceSpendService>(data->UserInGameModel());
        spend->Initialize();
        SceneServiceLocator::Instance()->Register<IResourceSpendService>(spend.Get());
        auto node = scene.CreateRoot("spells");
        node->SetActive(false);
        node->AddComponent<SpellQuantumCallbacks>()->Bind(data->UserInGameModel(), Table<SpecData_Spell>());
        node->SetActive(true);
        // Grants the starting coins that the tests spend from. Their amount comes from the tables,
        // so tests note the balance first and check differences.
        granter->GrantIfNeeded();
    }
    void TearDown() override
    {
        SceneServiceLocator::Instance()->Unregister<IResourceSpendService>();
        spend->Dispose();
        // The scenes go before the idle flag and the relic reader are withdrawn, so no component
        // of this test is left running without them.
        Engine::Testing::UnloadScenes();
        IdleMatchSession::Clear();
        GlobalServiceLocator::Instance().Unregister<IIdleRelicStatReader>();
        IdleFixture::TearDown();
    }
    template <typename T> std::shared_ptr<T> Table() { return tables->Manager()->GetSpecData<T>(); }
    const IdleInGameInfoData& Settings() { return *Table<SpecData_IdleInGameInfo>()->datas.Handle(0); }
    // Starts the battle with the configuration made by the wave callbacks. That reads the season's
    // data during the start, so a test must set relics and waves before calling this.
    void StartBattle()
    {
        const Engine::Ref<IdleWaveQuantumCallbacks> builder = waves;
        // BuildWaveConfig fills the session's configuration in place and also returns it; the copy
        // in built lets tests compare it with the tables.
        auto start = session->StartLocalIdleSession(
            [this, builder](RuntimeConfig& config) { built = builder->BuildWaveConfig(config); }, {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    Engine::Owned<IdleWalletSummonCostPolicy> SummonPolicy(EIdleSummonType type)
    {
        return Engine::New<IdleWalletSummonCostPolicy>(type, Settings(), wallet.Get(), data->UserIdleSeasonModel());
    }
    // The service receives only a reference to the policy, so the caller must keep the policy for
    // as long as it summons.
    Engine::Owned<SpellSummonService> Summoner(const Engine::Owned<IdleWalletSummonCostPolicy>& policy)
    {
        return Engine::New<SpellSummonService>(Table<SpecData_Spell>(),
            SpellChanceProvider(Table<SpecData_InGameSpellChance>(), nullptr, Table<SpecData_IdleSummonChance>()),
            Table<SpecData_InGameInfo>(), data->UserInGameModel(), nullptr, Engine::Ref<StatCalculator> {},
            Engine::Ref<FirstPlayFTUESetting> {}, Engine::Ref<ISpellSummonCostPolicy>(policy.Get(), policy.Get()));
    }
    // Valid only after StartBattle, which waits for the local player's slot.
    static PlayerNumber Me() { return LocalPlayerSlotResolver::UserPlayerIndex(); }

    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<IdleWaveQuantumCallbacks> waves;
    Engine::Owned<ResourceSpendService> spend;
    RuntimeConfig built;
};

TEST_F(IdleBattleEconomyTest, AnIdleBattleStartsOnTheIdleWavesWithoutStartResources)
{
    Season().SetGrowthItem(EIdleGachaCategory::Relic, 31001, 1, 0); // five more seconds for every boss
    Season().UpdatePatrolBestWave(7);
    Season().SetBossBlockedWave(7);
    StartBattle();
    const auto rows = Table<SpecData_IdleWaveSpawn>()->GetWaveOrderedList();
    // Every row of the ordered wave table becomes one wave, so the lists in the configuration line
    // up with the rows by index.
    ASSERT_EQ(built.WaveMaxWave, int32_t(rows.size()));
    ASSERT_EQ(built.WaveTimes.size(), rows.size());
    EXPECT_EQ(built.WaveTimes[0], Fixed::FromInt(Settings().NormalTimeLimit));
    ASSERT_TRUE(built.WaveSpawnConfigs[9].IsBoss);
    // Index 9 is the tenth wave, a boss wave. Its time is the boss limit plus the relic's 5
    // seconds, while the normal wave above keeps its plain limit.
    EXPECT_EQ(built.WaveTimes[9], Fixed::FromInt(Settings().BossTimeLimit + 5));
    EXPECT_EQ(built.WaveSpawnConfigs[0].EnemyIndex, rows[0].EnemyIndex.front());
    EXPECT_EQ(built.WaveSpawnConfigs[0].EnemyCount, rows[0].SpawnCount);
    EXPECT_EQ(built.WaveStage, 0);
    EXPECT_EQ(built.MaxLife, 10);
    // Start resources and summon costs are all zero because the wallet pays in idle; any other
    // value would make the simulation charge a second time.
    EXPECT_EQ(built.StartCoin, 0);
    EXPECT_EQ(built.StartMagicStone, 0);
    EXPECT_EQ(built.DefaultSummonCost, 0);
    EXPECT_EQ(built.SummonIncreaseCost, 0);
    EXPECT_EQ(built.IdleRetryDelay, Fixed::FromInt(Settings().RetryDelay));
    // The battle resumes at the best patrol wave, and since that same wave is the one whose boss
    // is blocked, it starts in the blocked state.
    EXPECT_EQ(built.IdleStartWave, 7);
    EXPECT_TRUE(built.IdleStartBossBlocked);
    EXPECT_EQ(built.IdleStartSpeedRate, 1) << "no premium";
    // Reads the configuration from the running frame, which shows that it reached the simulation
    // and not just the copy in built.
    EXPECT_TRUE(QuantumViewFrame::Verified()->Config<RuntimeConfig>().IsIdleMode);
}

TEST_F(IdleBattleEconomyTest, BrokenIdleSettingsStopTheConfiguration)
{
    // Each row but the last breaks one setting and names the exact error text. The last has no
    // message because it must pass; it also sets a retry delay of 0, where only negative values
    // are refused.
    const struct {
        const char* row;
        const char* message;
    } cases[] = {
        { R"("NormalTimeLimit": 0, "BossTimeLimit": 60, "RetryDelay": 3, "SkillAccelRate": 1)",
            "[Idle] Idle_InGameInfo.NormalTimeLimit가 0 이하 (0) - 시트 미반영 여부 확인" },
        { R"("NormalTimeLimit": 40, "BossTimeLimit": -2, "RetryDelay": 3, "SkillAccelRate": 1)",
            "[Idle] Idle_InGameInfo.BossTimeLimit가 0 이하 (-2) - 시트 미반영 여부 확인" },
        { R"("NormalTimeLimit": 40, "BossTimeLimit": 60, "RetryDelay": -1, "SkillAccelRate": 1)",
            "[Idle] Idle_InGameInfo.RetryDelay가 음수 (-1)" },
        { R"("NormalTimeLimit": 40, "BossTimeLimit": 60, "RetryDelay": 0, "SkillAccelRate": 0)",
            "[Idle] Idle_InGameInfo.SkillAccelRate가 0 이하 (0) - 시트 미반영 여부 확인" },
        { R"("NormalTimeLimit": 40, "BossTimeLimit": 60, "RetryDelay": 0, "SkillAccelRate": 2)", nullptr },
    };
    for (const auto& broken : cases) {
        Rows<SpecData_IdleInGameInfo>((std::string("[{") + broken.row + "}]").c_str());
        RuntimeConfig config;
        try {
            waves->BuildWaveConfig(config);
            // Reached only if nothing was thrown, so a row that expects a message fails here.
            EXPECT_EQ(broken.message, nullptr) << broken.row;
            EXPECT_EQ(config.IdleRetryDelay, Fixed()) << "a retry delay of 0 is allowed";
        } catch (const std::logic_error& error) {
            // The valid row has a null message; comparing with an empty text instead makes an
            // unexpected exception fail with its own text shown.
            EXPECT_STREQ(error.what(), broken.message ? broken.message : "") << broken.row;
        }
    }
}

TEST_F(IdleBattleEconomyTest, AWaveWithoutEnemiesSpawnsIndexZeroAndARandomWaveKeepsItsWholeList)
{
    // Both waves ask to be unique, so the differing results below come from RandomSpawn alone.
    Rows<SpecData_IdleWaveSpawn>(R"([
        {"Idx": 1, "Wave": 1, "EnemyHp": 100, "SpawnTerm": 1, "SpawnCount": 3, "EnemyIndex": [], "EnemyType": "Normal",
         "IsUnique": true},
        {"Idx": 2, "Wave": 2, "EnemyHp": 900, "SpawnTerm": 1, "SpawnCount": 1, "EnemyIndex": [301002, 301003],
         "EnemyType": "Boss", "RandomSpawn": true, "IsUnique": true}])");
    RuntimeConfig config;
    waves->BuildWaveConfig(config);
    ASSERT_EQ(config.WaveSpawnConfigs.size(), 2u);
    EXPECT_EQ(config.WaveSpawnConfigs[0].EnemyIndex, 0);
    EXPECT_TRUE(config.WaveSpawnConfigs[0].RandomEnemyIndexPool.empty());
    EXPECT_TRUE(config.WaveSpawnConfigs[0].IsUnique);
    // A random wave still carries its first enemy as the single index, beside the pool that holds
    // the whole list.
    EXPECT_EQ(config.WaveSpawnConfigs[1].EnemyIndex, 301002);
    EXPECT_EQ(config.WaveSpawnConfigs[1].RandomEnemyIndexPool, (std::vector<int32_t> { 301002, 301003 }));
    EXPECT_FALSE(config.WaveSpawnConfigs[1].IsUnique) << "a random wave is never unique";
    EXPECT_EQ(config.WaveSpawnConfigs[1].EnemyHp, Fixed::FromInt(900));
}

TEST_F(IdleBattleEconomyTest, ASummonIsPaidFromTheIdleWalletAndCounted)
{
    StartBattle();
    const auto policy = SummonPolicy(EIdleSummonType::Normal);
    const auto summoner = Summoner(policy);
    // Balance and price are both read before the summon, since the summon changes the balance and
    // the count on which the price depends.
    const int64_t coins = wallet->Get(Coin);
    const int cost = policy->GetCurrentCost();
    EXPECT_EQ(cost, Settings().NormalSummonCost);
    ASSERT_TRUE(summoner->Summon(Me()));
    Ticks(10);
    EXPECT_EQ(wallet->Get(Coin), coins - cost);
    EXPECT_EQ(Spent("IdleSpellSummon_Normal_0", Coin), cost);
    EXPECT_EQ(Season().GetSpellSummonCount(EIdleSummonType::Normal), 1);
    EXPECT_EQ(data->UserInGameModel()->SpellCount(), 1) << "the simulation placed the spell";

    // With the wallet short, nothing is summoned or counted.
    wallet->TrySpend(Coin, wallet->Get(Coin), "test");
    EXPECT_FALSE(policy->CanAfford(policy->GetCurrentCost()));
    EXPECT_FALSE(summoner->Summon(Me()));
    EXPECT_EQ(Season().GetSpellSummonCount(EIdleSummonType::Normal), 1);

    // The special summon pays in gems; nobody else summons in idle.
    const auto special = SummonPolicy(EIdleSummonType::Special);
    wallet->Add(Gem, 50, "test");
    // Starts at -1 so that the check for 0 proves that TryPay wrote the id.
    int requestId = -1;
    EXPECT_TRUE(special->TryPay(special->GetCurrentCost(), true, {}, requestId));
    EXPECT_EQ(requestId, 0);
    EXPECT_EQ(Spent("IdleSpellSummon_Special_0", Gem), Settings().SpecialSummonCost);
    EXPECT_THROW(special->TryPay(1, false, {}, requestId), std::logic_error);
    // A summon type without a price is refused when the policy is built, before a payment can be
    // tried.
    EXPECT_THROW(SummonPolicy(EIdleSummonType::None), std::out_of_range);
}

// Counts callbacks; used for price changes in one test and for a refused payment in another.
class CostListener final : public Engine::Object {
public:
    void Changed() { ++count; }
    int count = 0;
};

TEST_F(IdleBattleEconomyTest, ASummonPriceListensOnlyToItsOwnCurrencyAndSummonType)
{
    const auto policy = SummonPolicy(EIdleSummonType::Normal);
    const auto listener = Engine::New<CostListener>();
    // Kept in a variable because Unsubscribe is given the same callback to find the subscription
    // again.
    const Callback<void()> changed(listener.Get(), &CostListener::Changed);
    policy->OnCostStateChanged().Subscribe(changed);
    // Gems and the special count do not enter the normal price, so neither may notify. The coin
    // and the normal count further down notify once each, which makes 2.
    wallet->Add(Gem, 5, "test");
    Season().AddSpellSummonCount(EIdleSummonType::Special);
    EXPECT_EQ(listener->count, 0);
    wallet->Add(Coin, 5, "test");
    Season().AddSpellSummonCount(EIdleSummonType::Normal);
    EXPECT_EQ(listener->count, 2);
    policy->OnCostStateChanged().Unsubscribe(changed);
    wallet->Add(Coin, 5, "test");
    EXPECT_EQ(listener->count, 2);
}

TEST_F(IdleBattleEconomyTest, ASoldSpellPaysTheIdleWalletAndTheSimulationOnlyTakesTheCopy)
{
    StartBattle();
    const auto policy = SummonPolicy(EIdleSummonType::Normal);
    const auto summoner = Summoner(policy);
    const SpecRow<SpellData> spell = summoner->Summon(Me());
    ASSERT_TRUE(spell);
    Ticks(10);
    auto rewards = std::make_unique<IdleWalletSpellSellRewardPolicy>(
        Table<SpecData_IdleSpellSellPrice>(), Settings(), wallet.Get(), data->UserIdleSeasonModel());
    const auto row = Table<SpecData_IdleSpellSellPrice>()->GetByGrade(spell->SpellGrade);
    // The price follows the current normal summon price, divided by the grade's divisor, halves away from zero.
    const int64_t coin = row->IdleCoinPrice < 1
        ? 0
        : Engine::RoundHalfAwayToInt<int64_t>(double(policy->GetCurrentCost()) / row->IdleCoinPrice);
    EXPECT_EQ(rewards->GetPriceWithBonus(spell->SpellGrade, 0).Coin, coin);
    // The bonus is taken from the price already rounded and is then rounded itself: a price of 5
    // gains 2.5, so 3, and pays 8.
    EXPECT_EQ(rewards->GetPriceWithBonus(spell->SpellGrade, 0.5f).Coin,
        coin + Engine::RoundHalfAwayToInt<int64_t>(float(coin) * 0.5f));
    // The wallet belongs to the local player only, so a grant for another player's number throws
    // instead of paying the wrong person.
    EXPECT_THROW(rewards->Grant(spell->SpellIndex, PlayerNumber(Me().Value + 1), 1, 0), std::logic_error);

    // The policy moves into the seller here and rewards is null afterwards, so the direct checks
    // on it have to come first.
    SpellSellService seller(Table<SpecData_Spell>(), data->UserInGameModel(), std::move(rewards), {});
    const int64_t coins = wallet->Get(Coin);
    ASSERT_TRUE(seller.Sell(spell->SpellIndex, Me()));
    Ticks(10);
    // Only the wallet is credited. The simulation removes the copy and pays nothing, otherwise the
    // sale would be rewarded twice.
    EXPECT_EQ(wallet->Get(Coin), coins + coin);
    EXPECT_EQ(Granted("IdleSpellSell", Coin), coin);
    EXPECT_EQ(data->UserInGameModel()->SpellCount(), 0);
    EXPECT_EQ(data->UserInGameModel()->Coin(), 0) << "the battle's own coins are not paid";
}

TEST_F(IdleBattleEconomyTest, AHeroSkillIsPaidFromTheWalletAndRefundedWhenItsCommandIsRefused)
{
    IdleHeroSkillCostService costs(wallet.Get(), Engine::Ref<ResourceSpendService>(spend.Get()), {},
        GlobalServiceLocator::Instance().Get<ITextureService>(), Table<SpecData_CurrencyDef>());
    wallet->Add(Gem, 10, "test");
    // A magic stone cost is met from the wallet's gems: with 10 of them a cost of 10 passes and 11
    // does not.
    EXPECT_TRUE(costs.CanAfford(EResourceKind::MagicStone, 10));
    EXPECT_FALSE(costs.CanAfford(EResourceKind::MagicStone, 11));
    EXPECT_TRUE(costs.TrySpend(EResourceKind::Coin, 0, {}));
    EXPECT_TRUE(costs.TrySpend(EResourceKind::Coin, 30, {}));
    EXPECT_EQ(Spent("IdleHeroSkill", Coin), 30);
    EXPECT_FALSE(costs.TrySpend(EResourceKind::MagicStone, 11, {}));

    const auto listener = Engine::New<CostListener>();
    // The 4 gems leave the wallet at once, 10 - 4 = 6. The request id only ties the later answer
    // to this payment, so no magic stone is counted as pending in the battle.
    const HeroSkillPayment refused = costs.TryPayForCommand(
        EResourceKind::MagicStone, 4, Callback<void()>(listener.Get(), &CostListener::Changed));
    ASSERT_TRUE(refused.Paid);
    EXPECT_EQ(refused.SimCost, 0) << "the simulation charges nothing";
    EXPECT_GT(refused.RequestId, 0);
    EXPECT_EQ(wallet->Get(Gem), 6);
    EXPECT_EQ(data->UserInGameModel()->PendingSpend().GetPending(EResourceKind::MagicStone), 0);
    // Stands in for the simulation's refusal: the 4 gems go back under their own reason and then
    // the caller's callback runs.
    EXPECT_TRUE(data->UserInGameModel()->PendingSpend().Resolve(refused.RequestId, false));
    EXPECT_EQ(wallet->Get(Gem), 10);
    EXPECT_EQ(Granted("IdleHeroSkillRefund", Gem), 4);
    EXPECT_EQ(listener->count, 1) << "the caller hears of the refusal after the refund";

    const HeroSkillPayment accepted = costs.TryPayForCommand(EResourceKind::MagicStone, 4, {});
    // An accepted command closes the request without a refund, so the wallet stays at 6.
    EXPECT_TRUE(data->UserInGameModel()->PendingSpend().Resolve(accepted.RequestId, true));
    EXPECT_EQ(wallet->Get(Gem), 6);
    // A number outside the known resource kinds must throw rather than be charged to some
    // currency.
    EXPECT_THROW(IdleHeroSkillCostService::ToCurrencyIdx(EResourceKind(7)), std::out_of_range);
    costs.Dispose();
}

TEST_F(IdleBattleEconomyTest, ACellRepairCostsIdleCoinsOnceUntilItsAnswerAndARefusalRefundsThem)
{
    IdleWalletCellUnlockCostPolicy repairs(Settings(), wallet.Get());
    const int64_t first = Settings().BlockRepairCost;
    // The price grows by a fixed step for each repair already made, so with two behind it the cost
    // is the base plus two steps.
    const int64_t third = first + 2 * int64_t(Settings().BlockRepairIncreaseCost);
    EXPECT_EQ(repairs.GetCost(0), first);
    EXPECT_EQ(repairs.GetCost(2), third);
    EXPECT_EQ(repairs.GetSuccessPercent(5), 100);
    wallet->Add(Coin, 1000, "test");
    const int64_t coins = wallet->Get(Coin);

    int64_t simCost = -1;
    // The first argument is the key under which the payment is held until Refund or Confirm; the
    // second is the number of earlier repairs, which sets the price and appears in the booked
    // reason.
    ASSERT_TRUE(repairs.TryPay(3, 2, simCost));
    EXPECT_EQ(simCost, 0) << "the simulation takes no magic stone";
    EXPECT_EQ(Spent("IdleBlockRepair_2", Coin), third);
    // Key 3 is still waiting for its answer, so the second call succeeds without taking coins
    // again.
    ASSERT_TRUE(repairs.TryPay(3, 2, simCost)) << "a resend after a time-out";
    EXPECT_EQ(wallet->Get(Coin), coins - third);
    repairs.Refund(3);
    EXPECT_EQ(wallet->Get(Coin), coins);
    EXPECT_EQ(Granted("IdleBlockRepair_Refund", Coin), third);
    // The first refund removed the held payment, so this one finds nothing to give back; without
    // that a repeated refusal would create coins.
    repairs.Refund(3);
    EXPECT_EQ(wallet->Get(Coin), coins) << "refunded once";

    ASSERT_TRUE(repairs.TryPay(4, 0, simCost));
    // Confirming also drops the held payment, which is why the refund that follows has no effect
    // and the base price stays spent.
    repairs.Confirm(4);
    repairs.Refund(4);
    EXPECT_EQ(wallet->Get(Coin), coins - first) << "a confirmed repair stays paid";
    wallet->TrySpend(Coin, wallet->Get(Coin), "test");
    EXPECT_FALSE(repairs.TryPay(5, 0, simCost));

    // A changed copy of the settings, so the loaded table keeps its real cost. The constructor
    // itself must refuse 0, which would otherwise make the first repair free.
    IdleInGameInfoData unset = Settings();
    unset.BlockRepairCost = 0;
    try {
        IdleWalletCellUnlockCostPolicy broken(unset, wallet.Get());
        ADD_FAILURE() << "a repair cost of 0 is refused";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Idle_InGameInfo.BlockRepairCost 미설정 - 값: 0");
    }
}

} // namespace
} // namespace Morvane::Template
