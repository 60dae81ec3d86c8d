/*
 * Checks how a match result left in the player's journal is settled on the next lobby entry: what
 * is paid, recorded and reported, and when the journal goes. A test saves progress in the pending
 * result model, calls TryClaim and fires the scene channel's load event, then reads the
 * currencies, the stage record and the requests kept by the loopback server. Tests that call
 * Upload() attach the server sync, and there the journal stays until the pay is uploaded. A
 * separate test covers the wave cap's arithmetic, and the last fixture covers the reward boxes'
 * daily cap and drop roll.
 */
#include "SourceDir.h"
#include "engine/device/LoopbackServer.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataServerSync.h"
#include "game/player/UserDataSetup.h"
#include "game/player/journals/PaidResultJournal.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/RewardManager.h"
#include "game/tables/TableTesting.h"
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxDropRoller.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxLimiter.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxSetting.h"
#include "game/ui/lobby/settlement/LobbyPendingRewardClaimer.h"
#include "game/ui/lobby/settlement/PendingResultWaveCapCalculator.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using BackendClientTesting::OpenedBody;
using BackendClientTesting::ScriptedServer;

// Reward indices as the tables write them. The ad test's JSON row spells out 90002 and 90019 by
// number, so a change here has to be made there too.
constexpr int Gold = 90002, Exp = 90004, PvpCoin = 90013, PvpPoint = 90014, Box = 90019;
// A tick is 100 ns. The match times given to the journal and to the wave cap are in ticks.
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int Normal = static_cast<int>(EDifficultyLevel::Normal);

/// The settlement of a match cut short, over the real player data, reward service and tables, reporting to a
/// loopback server that keeps what it was sent.
class PendingResultSettlementTest : public BackendClientTesting::BackendClientTest,
                                    protected Testing::UserDataSetupWithTables {
protected:
    // Built from the bottom up: the rewards need the started player data, and the claimer needs
    // both. The scene channel is kept so that a test can end the load by hand.
    void SetUp() override
    {
        BackendClientTest::SetUp();
        // The scripted answer is a success; a failed upload is made by simulating a lost network
        // instead.
        server.emplace(std::vector { Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{}})") });
        ConfigurePendingResultCipher();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        scenes = Testing::AddGameEventHub()->GetEvent<SceneEventChannel>();
        Run(StartUserData(data));
        rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
        Run(rewards->Initialize(data));
        claimer = Engine::New<LobbyPendingRewardClaimer>(data, *tables->Manager(), Engine::Ref<IRewardService>(rewards),
            Engine::Ref<DifficultyRewardBoxSetting>(setting));
    }
    void TearDown() override
    {
        // Back online after a test that went offline, also one that failed half-way.
        Engine::NetworkStatus::Simulate(std::nullopt);
        // Disposed before the scenes are unloaded, since it refers to the RewardManager that lives
        // in them.
        claimer->Dispose();
        Engine::Testing::UnloadScenes();
        // The locator outlives the test, so the tables registered in SetUp must not stay behind in
        // it.
        GlobalServiceLocator::Instance().Clear();
        server.reset();
        BackendClientTest::TearDown();
    }
    int64_t Amount(int index) const { return data->UserCurrencyModel()->GetCurrencyAmount(index); }
    /// The player data uploads its changes to the loopback server, which takes them.
    void Upload()
    {
        // With the sync attached a paid journal waits for the upload of its pay. Without it, as in
        // the first test, the journal is gone as soon as the load ends.
        data->UserTutorialModel()->SetTutorialClear();
        data->AttachServerSync(Engine::New<UserDataServerSync>(data));
    }
    /// The lobby loads and settles, and thirty frames run for the uploads.
    void EnterLobby()
    {
        // The claim comes first because it waits for the load's end; the event then settles it
        // inside CompleteLoadScene, with no frame in between.
        claimer->TryClaim({});
        scenes->CompleteLoadScene();
        Frames(30);
    }
    /// Frames until the player data's changes and the journal's going have been uploaded, or ten seconds of real
    /// time: a loaded machine answers the loopback upload later than a fixed count of frames.
    void UntilUploaded()
    {
        // Waiting for both keeps the checks that follow from reading a halfway state, with the pay
        // uploaded and the journal not yet gone.
        RunUntil(
            [&] { return !data->UserPendingResultModel()->HasPending() && !data->UserCurrencyModel()->IsDirty(); });
    }
    void Frames(int count)
    {
        // The predicate counts its own calls: for Frames(30) the first thirty answer false and the
        // 31st ends the wait.
        int frames = 0;
        RunUntil([&] { return ++frames > count; });
    }
    /// The bodies of the match reports the server received, after giving them time to arrive.
    std::vector<std::string> Reports(const std::string& path)
    {
        // The server keeps its requests for the whole test, so a later call returns the earlier
        // reports again, and a count of 1 covers everything sent so far. An empty list means
        // nothing arrived within these thirty frames either.
        Frames(30);
        std::vector<std::string> bodies;
        for (const std::string& request : server->Requests())
            if (request.find(path) != std::string::npos)
                bodies.push_back(OpenedBody(request));
        return bodies;
    }

    // Optional, so that SetUp can build it and TearDown can end it before the base fixture is torn
    // down.
    std::optional<ScriptedServer> server;
    Engine::Owned<DifficultyRewardBoxSetting> setting = Engine::New<DifficultyRewardBoxSetting>();
    Engine::Ref<SceneEventChannel> scenes;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<RewardManager> rewards;
    Engine::Owned<LobbyPendingRewardClaimer> claimer;
};

TEST_F(PendingResultSettlementTest, ACoopMatchCutShortIsPaidRecordedAndReportedOnceTheLobbyHasLoaded)
{
    // Wave 10 at energy 2 with a time of 0. Without a start time the wave cap leaves the wave as
    // recorded, so wave 10 is paid in full: 100 gold × 2 = 200.
    data->UserPendingResultModel()->SaveCoopProgress(1, 10, Normal, 2, 0);
    claimer->TryClaim({});
    EXPECT_TRUE(data->UserPendingResultModel()->HasPending()) << "nothing before the load has ended";
    EXPECT_EQ(Amount(Gold), 0);

    scenes->CompleteLoadScene();
    EXPECT_FALSE(data->UserPendingResultModel()->HasPending());
    EXPECT_EQ(Amount(Gold), 200) << "wave 10's gold at the doubled energy";
    const auto& record = data->UserStageRecordModel()->GetRecordData(Normal);
    EXPECT_EQ(record._wave, 9) << "the wave reached was not cleared";
    EXPECT_EQ(record._tryCount, 1);
    const auto reports = Reports("/v1/stage/clear");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(R"("is_bot_match":true)"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(R"("current_wave":10)"), std::string::npos) << reports[0];

    // A second load event, a second claim and 420 frames, long enough for the claimer's fallback
    // to fire, must find nothing left to settle.
    scenes->CompleteLoadScene();
    claimer->TryClaim({});
    Frames(7 * 60);
    EXPECT_EQ(Amount(Gold), 200) << "settled once";
    EXPECT_EQ(Reports("/v1/stage/clear").size(), 1u);
}

// The amounts multiply in two steps: 100 gold × 2 for the energy × 2 for the ad = 400, while the
// box stops at 1 × 2 = 2.
TEST_F(PendingResultSettlementTest, AMatchStoppedAfterItsResultsAdIsPaidDoubledSaveItsBox)
{
    ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_InGameWaveReward>(),
        R"([{"Wave": 10, "Difficulty_Level": "Normal", "RewardIndex": [90002, 90019], "RewardAmount": [100, 1]}])");
    const auto result = data->UserPendingResultModel();
    result->SaveCoopProgress(1, 10, Normal, 2, 0);
    // Both marks are set after the save they belong to; a save that follows takes the ad's mark
    // away, as checked further down.
    result->MarkServerReported();
    result->MarkAdsRewardGranted();
    EnterLobby();
    EXPECT_EQ(Amount(Gold), 400) << "wave 10's gold at the doubled energy, doubled by the ad";
    EXPECT_EQ(Amount(Box), 2) << "the energy doubles the box, the ad does not";

    // The next match's journal starts without the ad.
    result->SaveCoopProgress(1, 10, Normal, 1, 0);
    result->MarkAdsRewardGranted();
    result->SaveCoopProgress(1, 11, Normal, 1, 0);
    EXPECT_FALSE(result->AdsRewardGranted()) << "progress after the result is another match's";
    result->Clear();
    result->SaveCoopProgress(1, 10, Normal, 1, 0);
    EXPECT_FALSE(result->AdsRewardGranted());
    EnterLobby();
    // 400 + 100: wave 10 at single energy, without the ad's doubling.
    EXPECT_EQ(Amount(Gold), 500);
}

// A stop can fall between the journal's mark for the ad and the daily count of ads. The lobby has
// to add the ad when the count lacks it and must not add it twice, so each case enters the lobby
// two times.
TEST_F(PendingResultSettlementTest, TheAdOfAMatchStoppedBeforeItsQuitStaysSpentOnce)
{
    // The same date as LastResetDate in the JSON below, which makes the loaded count today's. The
    // match of the day before starts ahead of it.
    const auto today = Engine::DateTime::FromParts(2027, 1, 2, 12);
    const int64_t yesterday = today.AddDays(-1).UtcTicks();
    const auto records = data->UserInGameRecordModel();
    const auto result = data->UserPendingResultModel();
    records->PerformDailyResetIfNeeded(today);
    struct Case {
        const char* what;
        int64_t matchStart;
        bool countHeldAlready; // the count with the ad reached the backend before the stop
        int countAfter;
    };
    // The second case starts one tick after the first, so the two differ as matches. Its count is
    // already 1 before the lobby is entered and has to stay 1.
    for (const Case& c : { Case { "the count the stop lost takes the ad again", today.UtcTicks(), false, 1 },
             Case { "a count that holds the match's ad already", today.UtcTicks() + 1, true, 1 },
             Case { "the ad of a match played before today's count", yesterday, false, 0 } }) {
        // Puts the count back to 0 under today's date, so a case does not inherit the ad of the
        // one before.
        records->FromString(R"({"_adsData":{"ShowAdsCount":0,"LastResetDate":"2027-01-02T00:00:00+00:00"}})");
        result->Clear();
        result->SaveCoopProgress(1, 10, Normal, 1, c.matchStart);
        result->MarkServerReported();
        result->MarkAdsRewardGranted();
        if (c.countHeldAlready)
            records->AddShowAdsCount(c.matchStart);
        EnterLobby();
        EXPECT_EQ(records->GetShowAdsCount(), c.countAfter) << c.what;
        EnterLobby();
        EXPECT_EQ(records->GetShowAdsCount(), c.countAfter) << c.what << ", and the next entry changes nothing";
    }
}

// The claim waits for the load event, which may have come before the claim was made. The fallback
// then settles without it: not yet after 300 frames, done after 420.
TEST_F(PendingResultSettlementTest, TheFallbackClaimsWhenTheLoadEndedBeforeAndTheLateEventDoesNothing)
{
    data->UserPendingResultModel()->SaveCoopProgress(0, 20, Normal, 1, 0);
    claimer->TryClaim({});
    Frames(5 * 60);
    EXPECT_EQ(Amount(Gold), 0);
    Frames(2 * 60);
    EXPECT_EQ(Amount(Gold), 200);
    EXPECT_FALSE(claimer->IsPending());
    // The event that arrives after the fallback finds no claim pending, so the 200 gold is not
    // paid twice.
    scenes->CompleteLoadScene();
    EXPECT_EQ(Amount(Gold), 200);
}

// The pay, the stage record and the report must agree on the capped wave, so the cap has to come
// before the three of them.
TEST_F(PendingResultSettlementTest, AWaveBeyondTheTimeThatPassedIsCappedBeforeItIsPaid)
{
    // 60 s between the first and the last save allow wave 5 at most.
    auto result = data->UserPendingResultModel();
    // The first save is at tick 1 because 0 counts as a missing start and would switch the cap
    // off. Sixty seconds give a budget of (60 + 10) × 2 = 140 s: wave 5 needs 125 s and wave 6
    // needs 155 s.
    result->SaveCoopProgress(0, 2, Normal, 1, 1);
    result->SaveCoopProgress(0, 10, Normal, 1, 1 + 60 * TicksPerSecond);
    claimer->TryClaim({});
    scenes->CompleteLoadScene();
    EXPECT_EQ(Amount(Gold), 50) << "wave 5's gold, not wave 10's";
    // Wave 5 was reached but not cleared, so the record holds 4.
    EXPECT_EQ(data->UserStageRecordModel()->GetRecordData(Normal)._wave, 4);
    const auto reports = Reports("/v1/stage/clear");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(R"("current_wave":5)"), std::string::npos) << reports[0];
}

TEST_F(PendingResultSettlementTest, APvpBotMatchIsPaidButNotReportedAndAReportedResultIsNotReportedAgain)
{
    // The third argument marks a bot match: it holds back the report but not the pay. The same
    // call with false further down does send one.
    data->UserPendingResultModel()->SavePvpProgress(12, 1, true, 0);
    claimer->TryClaim({});
    scenes->CompleteLoadScene();
    EXPECT_EQ(Amount(PvpCoin), 100);
    EXPECT_EQ(Amount(PvpPoint), 30);
    EXPECT_TRUE(Reports("/v1/pvp/clear").empty());

    data->UserPendingResultModel()->SavePvpProgress(12, 2, false, 0);
    claimer->TryClaim({});
    scenes->CompleteLoadScene();
    const auto reports = Reports("/v1/pvp/clear");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(R"("score":85)"), std::string::npos) << "the placing's summed amounts: " << reports[0];

    // The mark follows the save, so it stands for this very result: its 100 gold is still due, its
    // report is not.
    data->UserPendingResultModel()->SaveCoopProgress(0, 10, Normal, 1, 0);
    data->UserPendingResultModel()->MarkServerReported();
    claimer->TryClaim({});
    scenes->CompleteLoadScene();
    EXPECT_EQ(Amount(Gold), 100);
    EXPECT_TRUE(Reports("/v1/stage/clear").empty());
}

// Two results that pay nothing but end differently: one that can be rejoined keeps its journal,
// one at wave 0 loses it.
TEST_F(PendingResultSettlementTest, AResultThatCanStillBeRejoinedOrHasNoProgressIsLeftAsItIs)
{
    data->UserPendingResultModel()->SaveCoopProgress(0, 10, Normal, 1, 0);
    // A stored network session means the player may still return to the match, so paying now would
    // settle a match that is not over.
    data->UserNetworkSessionModel()->Set("room", "local", "user", 0, 0);
    claimer->TryClaim({});
    EXPECT_FALSE(claimer->IsPending());
    scenes->CompleteLoadScene();
    EXPECT_TRUE(data->UserPendingResultModel()->HasPending()) << "kept for a later lobby entry";

    data->UserNetworkSessionModel()->Clear();
    // Overwrites the kept wave 10 with wave 0. With no progress to pay, the journal is dropped
    // without a stage record or a report.
    data->UserPendingResultModel()->SaveCoopProgress(0, 0, Normal, 1, 0);
    claimer->TryClaim({});
    scenes->CompleteLoadScene();
    EXPECT_FALSE(data->UserPendingResultModel()->HasPending());
    EXPECT_FALSE(data->UserStageRecordModel()->HasRecord(Normal));
    EXPECT_TRUE(Reports("/v1/stage/clear").empty());
}

// Here the result screen pays, not the claimer. The journal outlives the pay until the upload, and
// meanwhile the mark left by PaidResultJournal::Settle is what stops the lobby from paying again.
TEST_F(PendingResultSettlementTest, AMatchPaidOnItsResultScreenIsNotPaidAgainAndItsJournalGoesOnceThePayIsUploaded)
{
    Upload();
    data->UserPendingResultModel()->SaveCoopProgress(1, 10, Normal, 1, 5 * TicksPerSecond);
    // The result screen's quit: its rewards, then its journal.
    rewards->AddReward(Gold, 100);
    // The rewards are saved before Settle marks the match as paid; the other way round, a stop in
    // between would leave a mark without its pay.
    rewards->SaveRewardData(std::string("Caching"), __FILE__);
    PaidResultJournal::Settle(data);
    EXPECT_TRUE(data->UserPendingResultModel()->HasPending()) << "kept while the pay is not uploaded";

    claimer->TryClaim({});
    scenes->CompleteLoadScene();
    EXPECT_EQ(Amount(Gold), 100) << "the lobby pays nothing more";
    const auto uploads = Reports("/v1/gameData/saveAll");
    EXPECT_FALSE(data->UserPendingResultModel()->HasPending());
    ASSERT_FALSE(uploads.empty());
    // Both models have to be in the same upload. If they went up apart, a stop between the two
    // could leave a paid match unmarked or a marked one unpaid.
    EXPECT_NE(uploads[0].find("UserInGameRecordModel"), std::string::npos) << "the mark goes up with the pay";
    EXPECT_NE(uploads[0].find("UserCurrencyModel"), std::string::npos);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PendingResultSettlementTest, APaidMatchWhoseUploadFailedKeepsItsJournalUntilAnUploadGoesThrough)
{
    Upload();
    // Cut after the sync is attached, so the pay is made and marked while its upload cannot go
    // out.
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    data->UserPendingResultModel()->SaveCoopProgress(1, 10, Normal, 1, 5 * TicksPerSecond);
    rewards->AddReward(Gold, 100);
    rewards->SaveRewardData(std::string("Caching"), __FILE__);
    PaidResultJournal::Settle(data);
    Frames(30);
    // A stop now loses the pay with the memory: the journal the restart would pay it by must still be there.
    EXPECT_TRUE(data->UserPendingResultModel()->HasPending()) << "the pay is not uploaded";
    EXPECT_TRUE(data->UserCurrencyModel()->IsDirty());

    // The lobby's next entry, back online: the pay goes up, then the journal goes, and nothing is paid again.
    Engine::NetworkStatus::Simulate(std::nullopt);
    // The lobby finds the match marked as paid, so this entry adds no gold and what is left is to
    // get the waiting changes up.
    EnterLobby();
    UntilUploaded();
    EXPECT_FALSE(data->UserPendingResultModel()->HasPending());
    EXPECT_FALSE(data->UserCurrencyModel()->IsDirty());
    EXPECT_EQ(Amount(Gold), 100);
}

// The same lost upload, with the lobby as the payer. The pay and the mark are made while offline;
// dropping the journal is the step put off until the upload.
TEST_F(PendingResultSettlementTest, ALobbyPayWhoseUploadFailedKeepsItsJournalAndIsNotPaidAgain)
{
    Upload();
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    data->UserPendingResultModel()->SaveCoopProgress(1, 10, Normal, 1, 5 * TicksPerSecond);
    // The saves are 495 s apart, a budget of (495 + 10) × 2 = 1010 s against the 275 s wave 10
    // needs, so nothing is capped. The energy of 2 from this last save is the one paid: 100 × 2 =
    // 200.
    data->UserPendingResultModel()->SaveCoopProgress(1, 10, Normal, 2, 500 * TicksPerSecond);
    EnterLobby();
    EXPECT_EQ(Amount(Gold), 200);
    // A stop now loses the pay with the memory: the restart's lobby pays it again by the journal, unless the mark
    // that goes up with the pay says it reached the backend.
    EXPECT_TRUE(data->UserPendingResultModel()->HasPending()) << "the pay is not uploaded";
    EXPECT_TRUE(PaidResultJournal::IsPaid(*data));
    EXPECT_TRUE(data->UserCurrencyModel()->IsDirty());
    EXPECT_TRUE(data->UserPendingResultModel()->ServerReported()) << "a report is sent once, kept journal or not";

    // The next lobby entry, back online: nothing is paid or reported again, and the journal goes with the upload.
    Engine::NetworkStatus::Simulate(std::nullopt);
    EnterLobby();
    UntilUploaded();
    EXPECT_FALSE(data->UserPendingResultModel()->HasPending());
    EXPECT_FALSE(data->UserCurrencyModel()->IsDirty());
    EXPECT_EQ(Amount(Gold), 200);
    // A second settlement would have raised the try count to 2.
    EXPECT_EQ(data->UserStageRecordModel()->GetRecordData(Normal)._tryCount, 1);
}

// A restart is imitated by setting up what it would load: the kept journal, and an in-game record
// with or without the paid mark.
TEST_F(PendingResultSettlementTest, AfterARestartAPaidMatchIsPaidOnlyWhenItsPayDidNotReachTheBackend)
{
    Upload();
    struct Case {
        const char* name;
        bool markLoaded; // the backend's in-game record, as a restart loads it, marks the match paid
        bool playedOn; // the journal was taken over by the next match after the mark
        bool paid;
    };
    const Case cases[] = {
        { "the pay reached the backend", true, false, false },
        { "the game stopped before the upload", false, false, true },
        { "the next match took the journal over", true, true, true },
    };
    int64_t start = TicksPerSecond;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases start at 101 s, 201 s and 301 s, so a mark left by an earlier case does not
        // fit the journal of the next.
        start += 100 * TicksPerSecond;
        const int64_t goldBefore = Amount(Gold);
        data->UserPendingResultModel()->SaveCoopProgress(1, 10, Normal, 1, start);
        if (c.markLoaded)
            data->UserInGameRecordModel()->MarkMatchSettled(start, start);
        // Progress saved 60 s after the mark is no longer what the mark covers, so the journal
        // counts as unpaid again.
        if (c.playedOn)
            data->UserPendingResultModel()->SaveCoopProgress(1, 11, Normal, 1, start + 60 * TicksPerSecond);
        EnterLobby();
        // Checks for growth and not for an amount, because the cap makes the pay differ: with
        // equal start and save times the budget is 20 s and wave 1 is paid, with 60 s between them
        // it is wave 5.
        EXPECT_EQ(Amount(Gold) > goldBefore, c.paid);
        EXPECT_FALSE(data->UserPendingResultModel()->HasPending());
    }
}

TEST(PendingResultWaveCap, LimitsTheWaveByTheTimeThatPassedAndByTheDifficultysLastWave)
{
    const auto tables = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables");
    const PendingResultWaveCapCalculator calculator(tables->GetSpecData<SpecData_WaveSpawn>());
    // Read from the table, so the last case keeps fitting when waves are added: lastWave + 50 with
    // ample time still gives lastWave.
    const int lastWave = tables->GetSpecData<SpecData_WaveSpawn>()->GetMaxWave(EDifficultyLevel::Normal);
    struct Case {
        int wave;
        // Ticks of the first and the last save. A start of 0 means that none was recorded.
        int64_t start, saved;
        int expected;
    };
    // Normal waves last 30 s and its boss waves (10, 20, ...) 60 s; the budget is (elapsed + 10) × 2.
    const Case cases[] = {
        { 1, 1, 1, 1 }, // below 2: as recorded
        { 10, 0, 60 * TicksPerSecond, 10 }, // a missing start: as recorded
        { 10, 1, 1 + 60 * TicksPerSecond, 5 }, // 35, 65, 95, 125, 155 > 140
        { 10, 1, 1 + 3600 * TicksPerSecond, 10 },
        { 10, 5 * TicksPerSecond, 1, 1 }, // a start after the save counts as no time
        { lastWave + 50, 1, 1 + 100'000 * TicksPerSecond, lastWave },
    };
    // A start after the save leaves 0 s elapsed and a budget of (0 + 10) × 2 = 20 s, less than the
    // 35 s for wave 2, so the wave falls to 1.
    for (const Case& c : cases)
        EXPECT_EQ(calculator.Cap(c.wave, Normal, c.start, c.saved), c.expected) << c.wave << " " << c.saved;
    EXPECT_EQ(calculator.GetWaveSeconds(Normal, 10), 0.0) << "a boss wave";
    EXPECT_EQ(calculator.GetWaveSeconds(Normal, 9), 30.0);
    // An unknown wave still costs the usual 30 s; at 0 s it would add nothing to the time needed.
    EXPECT_EQ(calculator.GetWaveSeconds(Normal, 10'000), 30.0) << "a missing row";
}

/// The daily cap and the drop roll of the difficulty reward boxes, over the shipped box table.
class DifficultyRewardBoxRulesTest : public BackendClientTesting::BackendClientTest,
                                     protected Testing::UserDataSetupWithTables {
protected:
    // Leaves out the rewards and the claimer: the limiter and the roller work on the box table,
    // today's count and the setting alone.
    void SetUp() override
    {
        BackendClientTest::SetUp();
        ConfigurePendingResultCipher();
        Testing::AddGameEventHub();
        Run(StartUserData(data));
        boxes = tables->GetSpecData<SpecData_DifficultyRewardBox>();
    }
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    int Obtained() const { return data->UserLobbyRewardModel()->DifficultyBoxObtainedToday(); }

    Engine::Ref<UserDataManager> data;
    std::shared_ptr<SpecData_DifficultyRewardBox> boxes;
    Engine::Owned<DifficultyRewardBoxSetting> setting = Engine::New<DifficultyRewardBoxSetting>();
};

// The kinds of box share one cap of five a day. Accumulate takes the rewards in order, cuts a box
// entry to what is left of the day and adds it to the count; an entry cut to nothing leaves the
// list.
TEST_F(DifficultyRewardBoxRulesTest, BoxesFitTodaysRemainderInTheRewardsOrderAndOtherRewardsPass)
{
    ASSERT_TRUE(boxes->IsBoxCurrency(Box));
    std::vector<int> kinds;
    boxes->GetBoxCurrencyIndices(kinds);
    ASSERT_GE(kinds.size(), 2u) << "the shipped table has two kinds of box";
    const int other = kinds[1];
    struct Case {
        int obtainedBefore;
        RewardList reward, expected;
        int obtainedAfter;
    };
    // In the third case 2 boxes obtained leave room for 3: the first entry takes its 2, the other
    // kind gets the last 1, and the count ends at 5.
    const Case cases[] = {
        { 0, { { Gold, 100 }, { Exp, 10 } }, { { Gold, 100 }, { Exp, 10 } }, 0 },
        { 4, { { Gold, 100 }, { Box, 3 } }, { { Gold, 100 }, { Box, 1 } }, 5 },
        { 2, { { Box, 2 }, { Gold, 1 }, { other, 2 } }, { { Box, 2 }, { Gold, 1 }, { other, 1 } }, 5 },
        { 5, { { Box, 1 }, { Gold, 1 } }, { { Gold, 1 } }, 5 },
    };
    for (const Case& c : cases) {
        // The cases share one player, so the count is put back before each.
        data->UserLobbyRewardModel()->ResetData();
        if (c.obtainedBefore > 0)
            data->UserLobbyRewardModel()->AddDifficultyBoxObtained(c.obtainedBefore);
        DifficultyRewardBoxLimiter limiter(boxes, data->UserLobbyRewardModel(), setting);
        // Asked before Accumulate, which raises the count and could change the answer.
        EXPECT_EQ(limiter.IsLimitReached(Box), c.obtainedBefore >= 5);
        EXPECT_FALSE(limiter.IsLimitReached(Gold));
        // Accumulate edits the list it is given, so it gets a copy of the case's.
        RewardList reward = c.reward;
        limiter.Accumulate(&reward);
        EXPECT_EQ(reward, c.expected) << c.obtainedBefore;
        EXPECT_EQ(Obtained(), c.obtainedAfter) << c.obtainedBefore;
    }
    RewardList untouched { { Box, 9 } };
    DifficultyRewardBoxLimiter(boxes, data->UserLobbyRewardModel(), {}).Accumulate(&untouched);
    EXPECT_EQ(untouched, (RewardList { { Box, 9 } })) << "without a setting nothing is capped";
}

// A roll is remembered until Reset, so asking again about the same result cannot turn a failed
// drop into a box.
TEST_F(DifficultyRewardBoxRulesTest, ABoxDropsByTheChanceOncePerResultUntilTheRollsAreForgotten)
{
    setting->_dropChancePercent = 0;
    DifficultyRewardBoxDropRoller never(boxes, setting);
    EXPECT_TRUE(never.IsDropFailed(Box));
    EXPECT_FALSE(never.IsDropFailed(Gold)) << "only boxes are rolled";
    EXPECT_FALSE(never.IsDropFailed(0));
    EXPECT_FALSE(DifficultyRewardBoxDropRoller(boxes, {}).IsDropFailed(Box)) << "without a setting every box drops";

    setting->_dropChancePercent = 50;
    DifficultyRewardBoxDropRoller half(boxes, setting);
    const bool first = half.IsDropFailed(Box);
    // If the roll were made afresh, twenty equal answers at 50 percent would come up about once in
    // a million runs.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(half.IsDropFailed(Box), first) << "remembered";
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
        half.Reset();
        failed += half.IsDropFailed(Box) ? 1 : 0;
    }
    // 400 rolls at 50 percent fail 200 times on average with a standard deviation of 10. The
    // bounds lie eight deviations away, so chance alone practically cannot trip them.
    EXPECT_GT(failed, 120);
    EXPECT_LT(failed, 280);
}

} // namespace
} // namespace Morvane::Template
