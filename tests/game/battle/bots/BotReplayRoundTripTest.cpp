/*
 * Records a match as one player, reports it to a local backend, and has another player's partner
 * bot replay the script the backend returns. The actions go from the command recorder through the
 * clear report and the script request into BotMatchSession, whose static store carries them across
 * the scene change into the second match. There StartPartner starts a guide on the script, and the
 * bot's brain follows it until it is done, then decides for itself. The tests read the partner's
 * board, coins and mode label at chosen match seconds.
 */
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotMatchTesting.h"
#include "game/battle/bots/BotReplayTesting.h"
#include "game/battle/bots/replay/BotReplayGuideService.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/flow/BattleCommandRecorder.h"
#include "game/battle/rules/flow/BattleGameClock.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/SaveManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/SpellSlotComponent.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace Morvane::Template {
namespace {

using Testing::PartnerBoard;
using Testing::TableFrom;
using Type = EBattleActionType;

/// Two players on the real local backend: one finishes a match and reports it, the other is matched against a bot
/// that replays that match as a partner, on the real local runner.
class BotReplayRoundTripTest : public Testing::BotReplayBackendTest, protected Testing::BotTables {
protected:
    void SetUp() override
    {
        BotReplayBackendTest::SetUp();
        UseTables();
        SceneServiceLocator::Initialize();
        // BotMatchSession is static, so a script left by an earlier test would be replayed in one
        // that expects none.
        BotMatchSession::Clear();
    }
    void TearDown() override
    {
        BotMatchSession::Clear();
        Engine::Testing::UnloadScenes();
        BotReplayBackendTest::TearDown();
    }
    static void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Time moves before the step, so the frame runs with its new time. Sixty frames make
            // one virtual second, however long they really take.
            Engine::Time::AdvanceVirtual(1.0 / 60);
            Engine::FrameLoop::Step();
        }
    }
    /// A local match of the given start coins; the services a battle scene registers for the log and the replay.
    void StartMatch(int64_t coins)
    {
        // A test can start several matches, so the earlier one is taken down first. Its pending
        // objects are destroyed before a new clock, counting from this match's start, replaces the
        // old one in the locator.
        Engine::SceneManager::UnloadAll();
        Engine::Object::DestroyPending();
        clock = Engine::New<BattleGameClock>();
        SceneServiceLocator::Instance()->Register<IBattleGameClock>(static_cast<IBattleGameClock*>(clock.Get()));
        session = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        auto start = session->StartLocalBotSession(
            1, [coins](RuntimeConfig& config) { Testing::SoloBattle(config, coins); }, {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    /// The first player's match: what the battle's controls log, at the match times they happen.
    void PlayAndReport()
    {
        StartMatch(1000);
        auto inGame = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>(saves));
        // The recorder takes the wave from this model and the second from the clock, so the wave
        // is set before the first Record.
        inGame->SetWave(1);
        auto recorder = Engine::New<BattleCommandRecorder>(
            Engine::Ref<UserInGameModel>(inGame), Engine::Ref<IBattleGameClock>(clock));
        const auto at = [&](float seconds) {
            while (clock->ElapsedGameSec() < seconds)
                Ticks(1);
        };
        at(1.0f);
        // These three copies of spell 11 are what the merge at second 3 uses up to make one copy
        // of spell 21.
        for (int i = 0; i < 3; ++i)
            recorder->Record(Type::SpellSummon, 11, 1, 1);
        at(3.0f);
        recorder->Record(Type::SpellMerge, 11, 21, 2, 2);
        at(4.0f);
        recorder->Record(Type::GameSpeed, 1, 170);
        recorder->Record(Type::SpellSummon, 11, 1, 1);
        at(6.0f);
        recorder->Record(Type::SpellSell, 11, 1, 1);

        CX::StageClearRequest report;
        // Difficulty 2 and level 10 have to fit the request in FetchScriptForPartner, which asks
        // for difficulty 2 and levels 1 to 100.
        report.difficulty = 2;
        report.current_wave = 1;
        report.level = 10;
        report.is_clear = true;
        report.snapshot_version = 1;
        report.battleCommands = recorder->BuildPayload();
        report.heroLevels = std::vector<CX::StageClearHeroLevelsItem> { { 20100, 6 } };
        const auto answer = Run(CX::Stage::Clear(report));
        ASSERT_TRUE(answer.isRspOK()) << answer.Message.value_or("");
    }
    /// What the second player's bot matching fetches before the match.
    void FetchScriptForPartner()
    {
        const auto answer
            = Run(CX::Stage::GetBotScript({ .difficulty = 2, .tryCount = 0, .minLevel = 1, .maxLevel = 100 }));
        ASSERT_TRUE(answer.isRspOK()) << answer.Message.value_or("");
        // The request can succeed without offering a script, so `found` is checked apart from the
        // status.
        ASSERT_TRUE(answer.Data.found);
        BotMatchSession::SetReplayScript(answer.Data);
    }
    /// The partner bot of a bot match, with the scene's guide started on the stored script.
    void StartPartner(int64_t coins)
    {
        StartMatch(coins);
        guide = Engine::New<BotReplayGuideService>(Engine::Ref<IBattleGameClock>(clock));
        // Initialize is not handed the guide, so the brain has to reach it through the locator.
        // That is why the guide is registered, and started, before the brain is created.
        SceneServiceLocator::Instance()->Register<IBotReplayGuide>(static_cast<IBotReplayGuide*>(guide.Get()));
        // With no stored script the guide stays in state None and the brain plays as the ordinary
        // bot from the start.
        if (const auto& script = BotMatchSession::ReplayScriptData())
            guide->StartReplay(*script);
        SwitchSlotControlCommand toBot;
        toBot.SlotIndex = 1;
        toBot.TargetMode = 1; // bot control
        QuantumViewFrame::RunningGame()->Send(0, toBot);
        Ticks(3);
        brain = Engine::SceneManager::ActiveScene().CreateRoot("botBrain")->AddComponent<BotBrainController>();
        auto init = brain->Initialize(
            BotBehaviorProfile::LoadAsset(MorvaneSourceDir() / "content", "BotBehaviorProfile_Normal"), 1, specs, {},
            Engine::Ref<StatCalculator>(calculator), std::nullopt, false);
        ASSERT_TRUE(init.IsDone());
        init.Result();
    }
    void PlayUntil(float seconds)
    {
        while (clock->ElapsedGameSec() < seconds)
            Ticks(1);
    }

    Engine::Owned<SaveManager> saves = Engine::New<SaveManager>();
    Engine::Owned<BattleGameClock> clock;
    Engine::Owned<BotReplayGuideService> guide;
    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<BotBrainController> brain;
};

TEST_F(BotReplayRoundTripTest, AFinishedMatchIsReplayedByAnotherPlayersPartnerWhoThenGoesOnAlone)
{
    StartBackend();
    LogInAs("ana-device", "Ana");
    PlayAndReport();
    // Requests act for whoever logged in last: Ana has reported her match, and Ben now fetches it.
    LogInAs("ben-device", "Ben");
    BotMatchSession::SetActive(std::nullopt, false);
    FetchScriptForPartner();
    EXPECT_EQ(BotMatchSession::ReplayScriptData()->owner->nick_name, "Ana");
    StartPartner(1000);

    // 2.5 s lies between the summons of second 1 and the merge of second 3. Exactly three copies
    // also shows that the bot added none of its own during the replay.
    PlayUntil(2.5f);
    EXPECT_EQ(PartnerBoard(), (std::map<int, int> { { 11, 3 } })) << "the recorded summons, and no own decision";
    EXPECT_EQ(brain->ModeLabel(), "액션봇 재현 중");
    PlayUntil(3.6f);
    EXPECT_EQ(PartnerBoard(), (std::map<int, int> { { 21, 1 } })) << "the recorded merge";
    // By now the summon of second 4 has come and the sale of second 6 has not, so one copy of 11
    // stands beside the merged 21.
    PlayUntil(5.5f);
    EXPECT_EQ(PartnerBoard(), (std::map<int, int> { { 11, 1 }, { 21, 1 } }));
    EXPECT_NEAR(Globals(*QuantumViewFrame::Verified()).GameSpeed.ToDouble(), 1.7, 0.01) << "the recorded speed";
    // The first three summons of one tick pay 10, 15 and 20; the ledger then takes the simulation's summon count,
    // which free replayed summons leave at 0, so the fourth pays 10.
    EXPECT_EQ(PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt(), 1000 - 55);
    PlayUntil(9.0f);
    EXPECT_EQ(guide->State(), EBotReplayState::Done);
    EXPECT_EQ(PartnerBoard().count(11), 0u) << "the recorded sale";
    EXPECT_EQ(brain->ModeLabel(), "액션봇 재현 종료 → 일반봇");

    PlayUntil(20.0f);
    // The replay alone leaves a single copy, the 21, so a total above two needs summons the bot
    // chose itself.
    int copies = 0;
    for (const auto& [spell, count] : PartnerBoard())
        copies += count;
    EXPECT_GT(copies, 2) << "after the script the bot summons by its own decisions";
}

TEST_F(BotReplayRoundTripTest, WithoutAScriptOrWithAMalformedOneTheOrdinaryBotPlays)
{
    BotMatchSession::SetActive(std::nullopt, false);
    StartPartner(1000);
    EXPECT_EQ(guide->State(), EBotReplayState::None);
    PlayUntil(8.0f);
    EXPECT_FALSE(PartnerBoard().empty()) << "no script: the bot decides from the start";
    EXPECT_EQ(brain->ModeLabel(), "일반봇");

    CX::StageGetBotScriptResponse malformed;
    malformed.found = true;
    // An entry gives action, wave, time and values. These have an unknown action, spells without a
    // row, missing values, and a negative wave with a huge time. The last cannot hold the script
    // open: wave -4 counts as already left, which makes an entry due whatever its time.
    malformed.commands = { { 200, 1, 0, { 5 } }, { 1, 1, 0, { 999, 1, 1 } }, { 2, 1, 0, { 11, 999, 2, 2 } },
        { 9, 1, 0, {} }, { 3, 1, 0, { 1 } }, { 1, -4, 1'000'000'000'000, { 11 } } };
    BotMatchSession::SetReplayScript(malformed);
    // The second call replaces match, guide and brain, so the summon count below owes nothing to
    // the first bot.
    StartPartner(1000);
    PlayUntil(8.0f);
    EXPECT_EQ(guide->State(), EBotReplayState::Done) << "unknown actions and rows are skipped, never thrown";
    // Summons, not copies on the board: the ordinary bot merges what it summons.
    EXPECT_GT(PlayerResourceMutation::ReadSpellSummonCount(*QuantumViewFrame::Verified(), 1), 1)
        << "and the ordinary bot takes over";
}

} // namespace
} // namespace Morvane::Template
