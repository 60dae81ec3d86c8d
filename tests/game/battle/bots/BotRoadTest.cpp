#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotMatchTesting.h"
#include "game/battle/bots/config/CrisisDecisionParameters.h"
#include "game/battle/bots/config/SummonSpellDecisionParameters.h"
#include "game/battle/bots/decisions/IBotDecision.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/SpellSlotComponent.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>

namespace Morvane::Template {
namespace {

using Testing::PartnerBoard;
using Testing::TableFrom;

/// Counts the decisions a brain executes in each frame.
class ExecutionCounter final : public Engine::Object {
public:
    void Executed(IBotDecision* const&) { ++thisFrame; }
    int thisFrame = 0;
};

/// A first match's bot session for as long as the scope lasts.
struct FirstMatchScope {
    FirstMatchScope() { BotMatchSession::SetActive(std::nullopt, true); }
    ~FirstMatchScope() { BotMatchSession::Clear(); }
    FirstMatchScope(const FirstMatchScope&) = delete;
    FirstMatchScope& operator=(const FirstMatchScope&) = delete;
};

/// A local bot match on the real runner: the partner's brain plays slot 1 with the shipped normal profile.
class BotRoadTest : public Engine::Testing::SceneFixture, protected Testing::BotTables {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        UseTables();
        brainNode = scene.CreateRoot("botBrain");
        brain = brainNode->AddComponent<BotBrainController>();
    }
    /// A first match's partner beside a player whose first spell comes after 12 s, or never; with `aloneAfter` set, a
    /// profile whose partner stops waiting on the player's first spell after that many seconds.
    void ExpectReleasedSummons(bool playerSummons, std::optional<float> aloneAfter = std::nullopt)
    {
        const FirstMatchScope firstMatch;
        BotBehaviorProfile profile = Profile();
        if (aloneAfter)
            SummonParameters(profile)._firstPlayReserveReleaseAloneAfterSeconds = *aloneAfter;
        // 100 coins: the first summon (10) would leave less than the first match's reserve of 133.
        Start(100, std::nullopt, profile);
        Ticks(9 * 60);
        EXPECT_TRUE(PartnerBoard().empty()) << "the partner spent its reserve before its delay";
        Ticks(3 * 60);
        if (playerSummons)
            BotCommandBridge::SubmitSpellSummon(0, 11, 701, Lockstep::Fixed::FromInt(1), 0, 0, true, 0, 0, false, 0);
        Ticks(15 * 60);
        if (!playerSummons && !aloneAfter) {
            EXPECT_TRUE(PartnerBoard().empty()) << "the partner let its reserve go beside a player who shows no spell";
            EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 100);
            return;
        }
        // Four summons past the reserve, of 10, 15, 20 and 25 coins, and then the reserve holds again.
        EXPECT_EQ(brain->Context()->Inventory.SpellSummonCount, 4);
        EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 30);
    }
    static SummonSpellDecisionParameters& SummonParameters(BotBehaviorProfile& profile)
    {
        for (auto& entry : profile._enabledDecisions)
            if (auto parameters = std::dynamic_pointer_cast<SummonSpellDecisionParameters>(entry._loadedParameters))
                return *parameters;
        throw std::logic_error("the profile has no spell summon decision");
    }
    void Start(int64_t coins, std::optional<BotProfileData> persona = std::nullopt,
        std::optional<BotBehaviorProfile> profile = std::nullopt, bool pvp = false,
        std::function<void(RuntimeConfig&)> stage = {})
    {
        auto start = session->StartLocalBotSession(1,
            [coins, pvp, stage](RuntimeConfig& config) {
                Testing::SoloBattle(config, coins);
                if (stage)
                    stage(config);
                config.IsPvpMode = pvp;
                if (pvp) {
                    // A lane on its last wave without enemies counts as cleared: give the lanes waves to come.
                    config.WaveMaxWave = 5;
                    config.WaveTimes.assign(5, Fixed::FromInt(300));
                    config.WaveSpawnConfigs.resize(5);
                }
            },
            {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
        SwitchSlotControlCommand toBot;
        toBot.SlotIndex = 1;
        toBot.TargetMode = 1; // bot control
        QuantumViewFrame::RunningGame()->Send(0, toBot);
        Ticks(3);
        auto init = brain->Initialize(
            profile ? *profile : Profile(), 1, specs, {}, Engine::Ref<StatCalculator>(calculator), persona, false);
        ASSERT_TRUE(init.IsDone());
        init.Result();
        ASSERT_TRUE(brain->IsActive());
    }
    static BotBehaviorProfile Profile()
    {
        return BotBehaviorProfile::LoadAsset(MorvaneSourceDir() / "content", "BotBehaviorProfile_Normal");
    }

    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<Engine::Node> brainNode;
    Engine::Ref<BotBrainController> brain;
};

TEST_F(BotRoadTest, ThePartnerSummonsThroughTheSimulationAndMergesThreeCopies)
{
    Start(1000);
    for (int i = 0; i < 30 * 60 && PartnerBoard().count(21) == 0; ++i)
        Tick();
    const std::map<int, int> board = PartnerBoard();
    ASSERT_EQ(board.count(21), 1u) << "no merged spell on the partner's board";
    // The simulation charged the partner's slot, and the ledger agrees with the board within a copy in flight.
    EXPECT_LT(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 1000);
    int copies = 0;
    for (const auto& [spell, count] : board)
        copies += count;
    EXPECT_LE(std::abs(copies - brain->Context()->Inventory.SpellCount), 1);
}

TEST_F(BotRoadTest, ASummonTheSimulationRefusesIsTakenBackFromTheLedger)
{
    Start(20);
    // The ledger believes in more coin than the slot has: the simulation pays the first summon (10) only.
    brain->Context()->Inventory.Coin = 1000;
    Ticks(5 * 60);
    const std::map<int, int> board = PartnerBoard();
    ASSERT_EQ(board.count(11), 1u);
    EXPECT_EQ(board.at(11), 1);
    EXPECT_LE(brain->Context()->Inventory.GetSpellCount(11), 2) << "refused summons were not taken back";
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 10);
}

TEST_F(BotRoadTest, ATickExecutesAtMostTwoDecisions)
{
    // A keen persona follows most decisions with a second; three summon entries could all pass.
    BotProfileData keen;
    keen._intelligencePercent = 100;
    BotBehaviorProfile profile = Profile();
    profile._suboptimalChance = 0;
    const auto summonEntry = std::find_if(profile._enabledDecisions.begin(), profile._enabledDecisions.end(),
        [](const auto& entry) { return entry.DecisionType() == BotDecisionType::SummonSpell; });
    ASSERT_NE(summonEntry, profile._enabledDecisions.end());
    BotBehaviorProfile::DecisionEntry summon = *summonEntry;
    profile._enabledDecisions = { summon, summon, summon };
    Start(100000, keen, profile);
    ExecutionCounter counter;
    brain->OnDecisionExecuted.Subscribe(&counter, &ExecutionCounter::Executed);
    std::map<int, int> ticksByCount;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        counter.thisFrame = 0;
        Tick();
        if (counter.thisFrame > 0)
            ++ticksByCount[counter.thisFrame];
    }
    EXPECT_GT(ticksByCount[2], 0);
    EXPECT_GT(ticksByCount[1], 0);
    EXPECT_EQ(ticksByCount.rbegin()->first, 2);
}

TEST_F(BotRoadTest, APvpBotsOpeningBurstMergesAFullBoardInsteadOfIdling)
{
    // Three copies fill the board; the burst of forced summons is far from done.
    info
        = TableFrom<SpecData_InGameInfo>(R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 0, "MaxSpellCount": 3}])");
    specs->SpecDataList({ spells, chances, info, prices,
        TableFrom<SpecData_PvPInGameSpellChance>(R"([{"Level": 1, "GradeCommon_Weight": 1}])") });
    BotBehaviorProfile profile = Profile();
    profile._startupForcedSpellSummons = 50;
    profile._suboptimalChance = 0;
    Start(1000, std::nullopt, profile, true);
    ASSERT_TRUE(brain->Context()->IsInStartupSpellBurst());
    for (int i = 0; i < 30 * 60 && PartnerBoard().count(21) == 0; ++i)
        Tick();
    EXPECT_EQ(PartnerBoard().count(21), 1u) << "the full board was never merged";
    EXPECT_TRUE(brain->IsActive());
}

TEST_F(BotRoadTest, TheLedgerRisesToTheSimulationsBalanceAndRebuildsItsSpellsOnADriftOfTwo)
{
    BotBehaviorProfile idle = Profile();
    idle._enabledDecisions.clear();
    Start(500, std::nullopt, idle);
    BotInventory& ledger = brain->Context()->Inventory;
    EXPECT_EQ(ledger.Coin, 500) << "seeded from the match's start coin";

    ledger.Coin = 100;
    Ticks(90);
    EXPECT_EQ(ledger.Coin, 500);
    ledger.Coin = 900;
    Ticks(90);
    EXPECT_EQ(ledger.Coin, 900) << "a sync never lowers the ledger";

    ledger.AddSpell(11, 701);
    Ticks(90);
    EXPECT_EQ(ledger.SpellCount, 1) << "one copy may be in flight";
    ledger.AddSpell(11, 701);
    Ticks(90);
    EXPECT_EQ(ledger.SpellCount, 0);
}

TEST_F(BotRoadTest, ALifeLostSpendsAllOnUpgradesAtOnce)
{
    // A partner that spends in a panic (the normal one's tables spend nothing then, in any match). Ten levels of each
    // upgrade the crisis buys, at 10 coin a level; nothing on the board stops the enemies.
    const FirstMatchScope firstMatch;
    std::string rows;
    int idx = 0;
    for (const char* type : { "UpgradeSummonLevel", "UpgradeHero", "UpgradeFire", "UpgradeWater", "UpgradeLightning" })
        for (int level = 1; level <= 10; ++level)
            rows += (rows.empty() ? "" : ",")
                + fmt::format(R"({{"Idx": {}, "UpgradeType": "{}", "UpgradeLevel": {},
                "RewardIndex": 91001, "Cost": 10}})",
                    ++idx, type, level);
    specs->SpecDataList({ spells, chances, info, prices, TableFrom<SpecData_InGameUpgrade>("[" + rows + "]"),
        TableFrom<SpecData_InGameCurrencyDef>(R"([{"idx": 1, "CurrencyIdx": 91001, "CurrencyType": "Coin"}])") });
    BotBehaviorProfile panicking = Profile();
    for (auto& entry : panicking._enabledDecisions)
        if (auto crisis = std::dynamic_pointer_cast<CrisisDecisionParameters>(entry._loadedParameters))
            crisis->_firstPlaySpendAllOnLifeLost = true;
    Start(100000, std::nullopt, panicking, false, [](RuntimeConfig& config) {
        for (int k = 0; k < 3; ++k) {
            config.PathAreaA.push_back({ Fixed::FromInt(k * 2), Fixed::FromInt(6) });
            config.PathAreaB.push_back({ Fixed::FromInt(k * 2), Fixed::FromInt(-6) });
        }
        EnemySpawnConfig row;
        row.Wave = 1;
        row.EnemyIndex = 1;
        row.EnemyHp = Fixed::FromInt(100000);
        row.Damage = 1;
        row.SpawnTerm = Fixed::FromInt(3);
        row.EnemyCount = 5;
        row.MoveSpeed = Fixed::FromInt(2);
        config.WaveSpawnConfigs = { row };
    });
    const auto levels = [] {
        int sum = 0;
        for (const int type : { 1, 4, 5, 6, 7 })
            sum += GetInGameUpgradeLevel(*QuantumViewFrame::Verified(), 1, type);
        return sum;
    };
    const BotPerception& perception = brain->Context()->Perception;
    for (int i = 0; i < 60 * 60 && (perception.MaxLife() == 0 || perception.CurrentLife() == perception.MaxLife()); ++i)
        Tick();
    ASSERT_LT(perception.CurrentLife(), perception.MaxLife()) << "no enemy reached the goal";
    const int before = levels();
    EXPECT_LT(before, 10) << "the profile's own upgrades buy a level every 15 s or so";
    Ticks(2 * 60);
    EXPECT_GE(levels() - before, 20) << "the crisis did not spend the coin on upgrades";
}

/// A first match's partner keeps its coin back for the player's kills, and lets it go for a few summons at the
/// player's first spell: waiting on the kills' coin alone, it summoned nothing beside a player who began after 12 s
/// until the lanes reached the gate, and beside one who began at once its board stayed empty for the first two waves.
/// Beside a player who shows no spell at all it keeps its reserve, as its summons alone held the lanes for a player who
/// did nothing past the tenth wave; a profile may set a time after which it stops waiting.
TEST_F(BotRoadTest, AFirstMatchsPartnerSummonsPastItsReserveForAPlayerWhoBeganLate)
{
    ExpectReleasedSummons(true);
}

/// A later match's partner keeps its coin while the player shows no spell, however long, and from the player's first
/// spell on spends it as it likes: spending from the start, it held the lanes alone for a player who did nothing.
TEST_F(BotRoadTest, ALaterMatchsPartnerSpendsFromThePlayersFirstSpellOn)
{
    Start(100);
    Ticks(20 * 60);
    EXPECT_TRUE(PartnerBoard().empty()) << "the partner spent its reserve beside a player who shows no spell";
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 100);
    BotCommandBridge::SubmitSpellSummon(0, 11, 701, Lockstep::Fixed::FromInt(1), 0, 0, true, 0, 0, false, 0);
    Ticks(15 * 60);
    // Summons of 10, 15, 20, 25 and 30 coins: all of it, where a first match's partner stops at four.
    EXPECT_EQ(brain->Context()->Inventory.SpellSummonCount, 5);
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 0);
}

TEST_F(BotRoadTest, AFirstMatchsPartnerKeepsItsReserveBesideAPlayerWhoDoesNothing)
{
    ExpectReleasedSummons(false);
}

TEST_F(BotRoadTest, AFirstMatchsPartnerSummonsPastItsReserveAloneOnceItsWaitIsOver)
{
    ExpectReleasedSummons(false, 10.0f);
}

TEST_F(BotRoadTest, AFirstMatchsPartnerSummonsPastItsReserveForAPlayerWhoBeganAtOnce)
{
    const FirstMatchScope firstMatch;
    Start(100);
    Ticks(2 * 60);
    BotCommandBridge::SubmitSpellSummon(0, 11, 701, Lockstep::Fixed::FromInt(1), 0, 0, true, 0, 0, false, 0);
    Ticks(5 * 60);
    // Four summons past the reserve, of 10, 15, 20 and 25 coins, in the first seconds of the match.
    EXPECT_EQ(brain->Context()->Inventory.SpellSummonCount, 4);
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 30);
    Ticks(15 * 60);
    EXPECT_EQ(brain->Context()->Inventory.SpellSummonCount, 4) << "then the reserve holds again";
}

} // namespace
} // namespace Morvane::Template
