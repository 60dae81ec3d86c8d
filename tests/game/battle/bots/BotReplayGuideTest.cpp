/*
 * Drives a BotReplayGuideService against a real local match and checks when recorded battle
 * actions go out, wait, go stale or are skipped. The fixture starts the session, hands slot 1 to
 * bot control and builds the BotContext the guide acts through. A typical test loads a script into
 * a guide, moves the match on with Ticks or PlayUntil, then reads the entries left and the
 * simulation's verified frame. Guide and fixture share one match clock. The last two tests leave
 * the guide out and check the executor that maps recorded cells and the decision that finds a
 * recorded hero.
 */
#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotScriptItems.h"
#include "game/battle/bots/config/BountySummonDecisionParameters.h"
#include "game/battle/bots/config/BountySummonPvPDecisionParameters.h"
#include "game/battle/bots/config/EmoteDecisionParameters.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/bots/config/MembershipDecisionParameters.h"
#include "game/battle/bots/config/SummonSpellDecisionParameters.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/decisions/BountySummonDecision.h"
#include "game/battle/bots/decisions/BountySummonPvPDecision.h"
#include "game/battle/bots/decisions/EmoteDecision.h"
#include "game/battle/bots/decisions/HeroInteractionDecision.h"
#include "game/battle/bots/decisions/MembershipDecision.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/battle/bots/replay/BotReplayGuideService.h"
#include "game/battle/bots/replay/BotReplayMoveExecutor.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/flow/BattleGameClock.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/SpellSlotComponent.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Item = CX::StageGetBotScriptResponse_CommandsItem;
using Type = EBattleActionType;
using Testing::At;

/// A guide over the match clock of a local bot match, ticked by hand as the bot's tick loop would.
class BotReplayGuideTest : public Engine::Testing::SceneFixture {
protected:
    // The order matters: the spec tables are filled before the calculator and the context use
    // them, the session gets a few frames before RunningGame() is asked for a game to send to, and
    // the control switch gets a few more to be simulated. The context is for slot 1 and has no map
    // service, so a test that needs cells builds its own.
    void SetUp() override
    {
        BaseFixture::SetUp();
        specs->SpecDataList({ spells, info });
        calculator->SetSpecDataManager(specs);
        session = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        auto start
            = session->StartLocalBotSession(1, [](RuntimeConfig& config) { Testing::SoloBattle(config, 1000); }, {});
        Ticks(6);
        SwitchSlotControlCommand toBot;
        toBot.SlotIndex = 1;
        toBot.TargetMode = 1; // bot control
        QuantumViewFrame::RunningGame()->Send(0, toBot);
        Ticks(3);
        context = std::make_unique<BotContext>(1, BotBehaviorProfile {}, BotPerception(1), BotInventory {},
            BotMemory {}, specs, Engine::Ref<IMapService>(), Engine::Ref<StatCalculator>(calculator), 7, 100);
    }
    void TearDown() override
    {
        context.reset();
        SceneFixture::TearDown();
    }
    /// Plays until the match clock reaches `seconds`, ticking the guide once a second.
    void PlayUntil(BotReplayGuideService& guide, float seconds)
    {
        // The guide gets one look every 30 frames, half a second of match time. The loop ends
        // after the first look with the clock at or past `seconds`, so in a fresh match
        // PlayUntil(guide, 1.0f) gives entries of second 1 exactly one look. Perception is
        // refreshed first because the guide acts on what the context last saw.
        while (clock->ElapsedGameSec() < seconds) {
            Ticks(30);
            context->Perception.Refresh();
            guide.TickReplay(*context);
        }
    }
    static int PartnerCopies()
    {
        // Sums the copies in each slot, not the slots. The component numbers players from 1, so
        // the bot in slot 1 is player 2. The verified frame trails a command just sent, which is
        // why tests run some more frames before counting.
        int copies = 0;
        QuantumViewFrame::Verified()->ForEach<SpellSlotComponent>([&](EntityHandle, const SpellSlotComponent& slot) {
            if (slot.PlayerIndex == 2)
                copies += slot.Count;
        });
        return copies;
    }

    std::shared_ptr<SpecData_Spell> spells = Testing::TableFrom<SpecData_Spell>(
        R"([{"SpellIndex": 11, "SpellGrade": "Common", "SpellElement": "Fire", "CoolDown": 1.0, "SkillIndex": 701}])");
    std::shared_ptr<SpecData_InGameInfo> info = Testing::TableFrom<SpecData_InGameInfo>(
        R"([{"DefaultSummonCost": 50, "SummonIncreaseCost": 10, "MaxSpellCount": 20}])");
    std::shared_ptr<SpecDataManager> specs = std::make_shared<SpecDataManager>();
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    Engine::Owned<BattleGameClock> clock = Engine::New<BattleGameClock>();
    Engine::Ref<QuantumSessionService> session;
    std::unique_ptr<BotContext> context;
};

TEST_F(BotReplayGuideTest, AtMostFourDueEntriesGoOutATickAndTheGuideStopsBlockingWhenTheScriptEnds)
{
    BotReplayGuideService guide { Engine::Ref<IBattleGameClock>(clock) };
    EXPECT_FALSE(guide.IsBlockingGameplay());
    // All six entries are due at second 1 of wave 1. The first look past it sends four and leaves
    // 6 - 4 = 2; the next look sends those and ends the script.
    std::vector<Item> burst(6, At(Type::SpellSummon, 1, 1, { 11, 1, 1 }));
    guide.StartReplay(burst, "test");
    EXPECT_TRUE(guide.IsBlockingGameplay());
    PlayUntil(guide, 1.0f);
    EXPECT_EQ(guide.Script()->RemainingCount(), 2);
    PlayUntil(guide, 2.0f);
    EXPECT_EQ(guide.State(), EBotReplayState::Done);
    EXPECT_FALSE(guide.IsBlockingGameplay());
    Ticks(10);
    EXPECT_EQ(PartnerCopies(), 6);
}

TEST_F(BotReplayGuideTest, AnInteractionWaitsTenSecondsForTheSkillCacheThenGoesAndTheNextDoesNotWait)
{
    BotReplayGuideService guide { Engine::Ref<IBattleGameClock>(clock) };
    guide.StartReplay({ At(Type::HeroInteraction, 1, 1, { 20100, 4 }), At(Type::HeroInteraction, 1, 1, { 20100, 4 }),
                          At(Type::SpellSummon, 1, 1, { 11, 1, 1 }) },
        "test");
    // This test never builds the interaction cache, so the first entry is held from second 1.
    // Around 10.5 s it has waited some 9.5 s, under the limit, and it holds back the summon behind
    // it too.
    PlayUntil(guide, 10.5f);
    EXPECT_EQ(guide.Script()->RemainingCount(), 3) << "held while the cache is not ready";
    // If the second interaction began a 10 s wait of its own, it would last past second 20 and the
    // script could not be done by now.
    PlayUntil(guide, 12.5f);
    EXPECT_EQ(guide.State(), EBotReplayState::Done) << "past 10 s both interactions and the summon go";
}

TEST_F(BotReplayGuideTest, ABountyWaitsForTheBotsBountyDecisionAndGoesStaleWithoutOne)
{
    BotReplayGuideService guide { Engine::Ref<IBattleGameClock>(clock) };
    guide.StartReplay({ At(Type::BountySummon, 1, 1, { 3 }), At(Type::SpellSummon, 1, 1, { 11, 1, 1 }) }, "test");
    // The guide leaves a bounty at the head for the bot's own bounty decision, and none runs in
    // this test. At 14 s it has waited about 13 s, so the summon of the same second is still stuck
    // behind it.
    PlayUntil(guide, 14.0f);
    EXPECT_EQ(guide.Script()->RemainingCount(), 2);
    EXPECT_EQ(PartnerCopies(), 0);
    // The drop comes after second 1 + 15 = 16. The summon was also recorded for second 1, yet it
    // is not stale then, because its wait counts from when it is first found due at the head.
    PlayUntil(guide, 18.0f);
    EXPECT_EQ(guide.State(), EBotReplayState::Done) << "dropped 15 s after it fell due, then the summon";
    Ticks(10);
    EXPECT_EQ(PartnerCopies(), 1);
}

TEST_F(BotReplayGuideTest, ALaneReplaysFromItsFirstEntryOnlyWhereItStartsAtTheMatchsStart)
{
    const std::vector<Item> script { At(Type::SpellSummon, 1, 1, { 11, 1, 1 }),
        At(Type::SpellSummon, 1, 2, { 11, 1, 1 }), At(Type::SpellSummon, 2, 90, { 11, 1, 1 }) };
    Ticks(180); // 3 s into the match
    BotReplayGuideService first { Engine::Ref<IBattleGameClock>(clock) };
    first.BeginSlotReplay(script, true, 1, "lane 1");
    EXPECT_EQ(first.Script()->RemainingCount(), 3);
    BotReplayGuideService again { Engine::Ref<IBattleGameClock>(clock) };
    // Without the flag the entries of seconds 1 and 2 are dropped at 3 s, and only the one of wave
    // 2, second 90 is left. With it, above, all three stay.
    again.BeginSlotReplay(script, false, 1, "lane 1");
    EXPECT_EQ(again.Script()->RemainingCount(), 1) << "what has passed is skipped";
    BotReplayGuideService late { Engine::Ref<IBattleGameClock>(clock) };
    // The wave overrules the flag: waves 1 and 2 are already left at wave 3, so even the entry of
    // second 90 counts as passed.
    late.BeginSlotReplay(script, true, 3, "lane 1");
    EXPECT_EQ(late.State(), EBotReplayState::Done) << "a lane taken up at wave 3 finds the whole script passed";
}

TEST_F(BotReplayGuideTest, OnlyEmotesMembershipsAndTheBountyTheScriptAsksForRunDuringAReplay)
{
    BotReplayGuideService guide { Engine::Ref<IBattleGameClock>(clock) };
    const EmoteDecision emote(std::make_shared<EmoteDecisionParameters>(), 5);
    const MembershipDecision membership(std::make_shared<MembershipDecisionParameters>(), 70);
    BountySummonDecision bounty(std::make_shared<BountySummonDecisionParameters>(), 55);
    const BountySummonPvPDecision pvpBounty(std::make_shared<BountySummonPvPDecisionParameters>(), 56);
    const SummonSpellDecision summon(std::make_shared<SummonSpellDecisionParameters>(), 60);
    EXPECT_TRUE(guide.ShouldAllowDuringReplay(emote, 1)) << "even without a script";
    guide.StartReplay({ At(Type::SpellSummon, 1, 1, { 11, 1, 1 }), At(Type::BountySummon, 1, 1, { 3 }) }, "test");
    Ticks(60);
    EXPECT_TRUE(guide.ShouldAllowDuringReplay(membership, 1));
    EXPECT_FALSE(guide.ShouldAllowDuringReplay(summon, 1));
    EXPECT_FALSE(guide.ShouldAllowDuringReplay(bounty, 1)) << "the due head is a summon";
    context->Perception.Refresh();
    // This look sends the due summon but not the bounty, which becomes the head. Only that opens
    // the gate for the bounty decision.
    guide.TickReplay(*context);
    EXPECT_TRUE(guide.ShouldAllowDuringReplay(bounty, 1)) << "now the head is the recorded bounty";
    EXPECT_FALSE(guide.ShouldAllowDuringReplay(pvpBounty, 1)) << "the PvP bounty is another decision";
    // Reporting the run is what removes the entry. Without it the head would stay and the same
    // recorded bounty could be run again until it went stale.
    guide.NotifyExecuted(bounty);
    EXPECT_TRUE(guide.Script()->IsExhausted()) << "the bounty decision's run consumes the entry";
}

TEST_F(BotReplayGuideTest, AReplayedSummonIsNeverRefusedForMoneyAndPaysWhatTheBotHas)
{
    BotReplayGuideService guide { Engine::Ref<IBattleGameClock>(clock) };
    guide.StartReplay({ At(Type::SpellSummon, 1, 1, { 11, 1, 1 }), At(Type::SpellSummon, 1, 2, { 11, 1, 1 }) }, "test");
    // This sets the bot's own purse only; the simulation's ledger still holds 1000. The charge is
    // the smaller of price and purse, min(50, 30) = 30, which leaves 970 in the ledger and 0 in
    // the purse.
    context->Inventory.Coin = 30; // the first summon costs 50
    PlayUntil(guide, 1.0f);
    Ticks(10);
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 1000 - 30);
    EXPECT_EQ(context->Inventory.Coin, 0);
    PlayUntil(guide, 2.0f);
    Ticks(10);
    EXPECT_EQ(PartnerCopies(), 2) << "the second summon goes out with nothing to pay";
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 1000 - 30);
}

TEST_F(BotReplayGuideTest, RecordedCellsMapToTheSameRowAndColumnOfTheBotsAreaAndUnplacedSummonsAreGivenUp)
{
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content/templates");
    const auto map = Testing::AdoptDefaultMap();
    BotContext onMap(1, BotBehaviorProfile {}, BotPerception(1), BotInventory {}, BotMemory {}, specs,
        Engine::Ref<IMapService>(map), Engine::Ref<StatCalculator>(calculator), 7, 100);

    BotReplayMoveExecutor moves;
    // The recording sat in area 0; both areas number their cells alike, rows outward from the middle line.
    for (const glm::ivec2 grid : { glm::ivec2(0, 0), glm::ivec2(5, 0), glm::ivec2(2, 1) }) {
        const Engine::Ref<MapCell> cell = moves.MapToBotCell(onMap, grid.x, grid.y);
        ASSERT_TRUE(cell) << grid.x << "," << grid.y;
        // The first cell of area 1 serves as the row 0 reference: only the row 1 cell may lie
        // higher in the world. Mirrored rows would fail here.
        EXPECT_EQ(map->GetCellsForArea(1)[0]->WorldPosition().y < cell->WorldPosition().y, grid.y == 1);
        EXPECT_EQ(cell->GridPosition(), grid);
        EXPECT_EQ(map->GetCellAreaIndex(*cell), 1);
    }
    EXPECT_FALSE(moves.MapToBotCell(onMap, 9, 9));
    // The target cell comes before the origin in the arguments. True means the recorded move is
    // finished with, even if skipped; false asks for another try. No hero stands on 0,0 in these
    // calls, so the locked-cell case also shows that the target is checked before the origin.
    EXPECT_TRUE(moves.ExecuteHeroMove(onMap, 9, 9, 0, 0)) << "an unmappable move is skipped";
    EXPECT_FALSE(moves.ExecuteHeroMove(onMap, 1, 0, 0, 0)) << "no hero on the origin yet: retried";
    // The far corner of the bot's board starts locked, though the recorded player may have unlocked it.
    ASSERT_TRUE(moves.MapToBotCell(onMap, 5, 1)->IsLocked());
    EXPECT_TRUE(moves.ExecuteHeroMove(onMap, 5, 1, 0, 0)) << "a locked cell is no destination: skipped";
    moves.EnqueueSummonPlacement(20100, 5, 1);
    moves.TickPendingPlacements(onMap);
    EXPECT_EQ(moves.PendingCount(), 0u) << "a placement on a locked cell is given up at once";

    moves.EnqueueSummonPlacement(20100, 3, 0);
    // Hero 20100 is never summoned here, so the placement on an open cell stays queued through 50
    // tries and is dropped by the next.
    for (int tick = 0; tick < 50; ++tick)
        moves.TickPendingPlacements(onMap);
    EXPECT_EQ(moves.PendingCount(), 1u);
    moves.TickPendingPlacements(onMap);
    EXPECT_EQ(moves.PendingCount(), 0u) << "given up on its 51st try";
}

TEST_F(BotReplayGuideTest, ARecordedInteractionFindsTheTransformedFormOfItsBaseHeroThatHasTheSkill)
{
    // The action log names a hero by its base index; the hero on the board may be a form of it.
    constexpr int HammerEnhance = 100021;
    const auto content = MorvaneSourceDir() / "content";
    Engine::TemplateLibrary::SetRoot(content / "templates");
    const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
    const auto assets = boot->AddComponent<AddressableManager>();
    assets->SetContentRoot(content);
    const auto prefabs = boot->AddComponent<PrefabManager>();
    auto initialized = prefabs->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get()));
    Ticks(1);
    ASSERT_TRUE(initialized.IsDone());
    // 20301 is a form of 20300 by its ParentIdx, and both have the skill. 20500 is an unrelated
    // hero with another one. The log would name 20300 while 20301 stands on the board.
    const auto heroes = Testing::TableFrom<SpecData_HeroDef>(R"([
        {"HeroIdx": 20300, "ParentIdx": 0, "skillIndex": [100021]},
        {"HeroIdx": 20301, "ParentIdx": 20300, "skillIndex": [100021]},
        {"HeroIdx": 20500, "ParentIdx": 0, "skillIndex": [100019]}])");
    const auto skills
        = SpecDataManager::LoadBuiltIn(content / SpecDataManager::ContentFolder)->GetSpecData<SpecData_Skill>();
    auto built = context->InteractionCache->BuildAsync(
        { 20300 }, heroes, skills, Engine::Ref<IPrefabService>(prefabs.Get(), prefabs.Get()));
    // The build may span frames, so frames are stepped until it finishes, 200 at most. A build
    // that never ends then fails at the TryGet check and does not hang the test.
    for (int i = 0; i < 200 && !built.IsDone(); ++i)
        Ticks(1);
    BotInteractionEntry entry;
    ASSERT_TRUE(context->InteractionCache->TryGet(HammerEnhance, entry));
    // The tables held no hero rows until here; the decision needs ParentIdx to get from 20301 on
    // the board to the logged 20300.
    specs->SpecDataList({ spells, info, heroes });

    BotCommandBridge::SubmitHeroSummon(
        1, 20301, 0, HeroSpawnStats(*calculator, *heroes->GetHeroData(20301), 1), {}, {});
    Ticks(10);
    context->Perception.Refresh();
    ASSERT_EQ(context->Perception.HeroCount(), 1);
    HeroInteractionDecision decision(std::make_shared<HeroInteractionDecisionParameters>(), 10);
    // 20500 is neither 20301 nor its parent. The refused call runs first, so the enhance level of
    // 1 at the end also shows that it added nothing.
    EXPECT_FALSE(decision.TryExecuteSpecific(*context, 20500, HammerEnhance, 0, 1)) << "another hero's interaction";
    EXPECT_TRUE(decision.TryExecuteSpecific(*context, 20300, HammerEnhance, 0, 1)) << "the form of the logged hero";
    EXPECT_EQ(context->Memory.GetHeroEnhanceLevel(BotHeroKey(context->Perception.HeroSnapshots().front().Entity)), 1);
}

} // namespace
} // namespace Morvane::Template
