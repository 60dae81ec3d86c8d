/*
 * Checks how the challenge score is built, sent to the ranking server and recorded during play. A
 * scripted answer loads season 7 with the score the server has confirmed, the tests raise the
 * local record, and the submitter sends the calculator's score only when it beats the confirmed
 * one. The answer then updates the confirmed score. The last test drives the two recorders through
 * the wave and enemy channels, which write into the same season record.
 */
#include "IdleFixture.h"
#include "game/backend/BackendClientFixture.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/idle/IdleBestWaveRecorder.h"
#include "game/idle/IdleKillCountRecorder.h"
#include "game/idle/IdleRankScoreCalculator.h"
#include "game/idle/IdleRankSubmitService.h"

namespace Morvane::Template {
namespace {

using BackendClientTesting::DataAnswer;
using BackendClientTesting::OpenedBody;
using BackendClientTesting::ScriptedServer;
using Engine::DateTime;
using Engine::Testing::HttpAnswer;

class IdleRankTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        SetNow(now);
        calculator = Engine::New<IdleRankScoreCalculator>(data);
        submitter = Engine::New<IdleRankSubmitService>(data, seasons.Get(), patrol.Get(), calculator.Get());
    }
    void TearDown() override
    {
        // Released in reverse order of creation, since the submitter was given the calculator's
        // pointer.
        submitter.Reset();
        calculator.Reset();
        IdleFixture::TearDown();
    }
    /// Loads season 7, ending `endIn` seconds from now, with the given confirmed score.
    void LoadSeason(double endIn, int64_t serverWave, int64_t serverKills)
    {
        ScriptedServer server({ DataAnswer(R"({"season":7,"seasonStartTime":"2027-01-04T00:00:00Z","seasonEndTime":")"
            + now.AddSeconds(endIn).ToIsoText() + R"(","isOpen":true,"tower":"fire","isParticipant":false,"myWave":)"
            + std::to_string(serverWave) + R"(,"myKillCount":)" + std::to_string(serverKills) + "}") });
        ASSERT_EQ(Run(seasons->LoadAsync({})), EIdleSeasonLoadResult::Open);
        SetNow(now); // the call's frames moved the clock on
    }
    void Local(int wave, int64_t kills)
    {
        Season().UpdatePatrolBestWave(wave);
        Season().UpdateChallengeKillCount(kills);
    }
    EIdleSubmitResult Submit() { return Run(submitter->SubmitAsync({})); }

    const DateTime now = DateTime::FromParts(2027, 1, 6, 12, 0, 0);
    Engine::Owned<IdleRankScoreCalculator> calculator;
    Engine::Owned<IdleRankSubmitService> submitter;
};

TEST_F(IdleRankTest, OnlyABetterLocalScoreIsSentAndTheAnswerIsTakenBack)
{
    LoadSeason(3600, 12, 40);
    EXPECT_EQ(calculator->Calculate(), (IdleRankScore { 12, 40 })) << "the server's score lifted the patrol best";
    // An equal score counts as nothing new, so no request is made.
    EXPECT_EQ(Submit(), EIdleSubmitResult::Skipped);

    // The wave stays at 12, so one more kill is enough to make the score better.
    Season().UpdateChallengeKillCount(41);
    ScriptedServer server(
        { DataAnswer(R"({"season":7,"tower":"fire","updated":true,"isParticipant":true,"wave":12,"killCount":41})") });
    EXPECT_EQ(Submit(), EIdleSubmitResult::Synced);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(OpenedBody(server.Requests()[0]).find(R"("wave":12,"killCount":41)"), std::string::npos);
    // The confirmed score now comes from the answer, so the same score would not be sent again.
    EXPECT_EQ(calculator->GetServerScore(), (IdleRankScore { 12, 41 }));
    // The season was loaded with isParticipant false; the submission's answer turns it on.
    EXPECT_TRUE(seasons->IsParticipant());
}

TEST_F(IdleRankTest, ALowerWaveWithMoreKillsIsNotBetter)
{
    LoadSeason(3600, 0, 0);
    Season().UpdatePatrolBestWave(11);
    Season().UpdateChallengeKillCount(500);
    // The 500 kills were made at wave 11. When the server lifts the record to wave 12 they must
    // not come along, or 12 with 500 would look better than the confirmed 12 with 0 and be sent.
    Season().ApplyServerRankScore(12, 0);
    EXPECT_EQ(calculator->Calculate(), (IdleRankScore { 12, 0 }));
    EXPECT_EQ(Submit(), EIdleSubmitResult::Skipped);
}

TEST_F(IdleRankTest, NothingIsSentInTheLastFiveSecondsOfASeason)
{
    // The limit is inclusive: with exactly 5.0 seconds left nothing is sent, with 5.1 it is
    // allowed. The local score is better in both cases, so only the time decides.
    LoadSeason(5.0, 0, 0);
    Local(3, 1);
    EXPECT_FALSE(submitter->CanSubmit());
    LoadSeason(5.1, 0, 0);
    EXPECT_TRUE(submitter->CanSubmit());
    // Without a valid time the distance to the season end is unknown, so submitting is refused.
    clock->SetInvalid();
    EXPECT_FALSE(submitter->CanSubmit());
}

TEST_F(IdleRankTest, AnAnswerOfAnotherSeasonOrAClosedSeasonChangesNothing)
{
    LoadSeason(3600, 0, 0);
    Local(5, 9);
    // An answer for season 8 while 7 is loaded, an error code for a closed season, and a plain
    // server failure each map to their own result.
    const struct {
        std::string answer;
        EIdleSubmitResult result;
    } cases[] = {
        { DataAnswer(R"({"season":8,"wave":5,"killCount":9})"), EIdleSubmitResult::SeasonChanged },
        { HttpAnswer(200, "", R"({"code":7001,"hasError":true})"), EIdleSubmitResult::SeasonClosed },
        { HttpAnswer(500, "", ""), EIdleSubmitResult::Failed },
    };
    for (const auto& [answer, result] : cases) {
        ScriptedServer server({ answer });
        EXPECT_EQ(Submit(), result);
        // The confirmed score stays at 0, which also keeps the local 5 with 9 kills better, so the
        // next case submits again.
        EXPECT_EQ(calculator->GetServerScore(), (IdleRankScore { 0, 0 }));
    }
}

TEST_F(IdleRankTest, ASecondSubmissionWhileOneIsInFlightIsSkipped)
{
    LoadSeason(3600, 0, 0);
    Local(4, 2);
    ScriptedServer server({ DataAnswer(R"({"season":7,"wave":4,"killCount":2})") });
    // Started but not yet run to its end, so the request is still open during the next two checks.
    const Engine::Task<EIdleSubmitResult> first = submitter->SubmitAsync({});
    // The local score is still better and the season has an hour left; only the open request
    // blocks a second one.
    EXPECT_FALSE(submitter->CanSubmit());
    EXPECT_EQ(Submit(), EIdleSubmitResult::Skipped);
    EXPECT_EQ(Run(first), EIdleSubmitResult::Synced);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(IdleRankTest, TheRecordersKeepTheBestWaveAndTheBestAttemptsKills)
{
    const auto waves = Engine::New<IdleBestWaveRecorder>(data, patrol.Get());
    const auto kills = Engine::New<IdleKillCountRecorder>(data);
    waves->RegisterEvent();
    kills->RegisterEvent();
    const auto wave = hub->GetEvent<WaveEventChannel>();
    const auto enemies = hub->GetEvent<EnemyEventChannel>();
    // Kills reach the recorder only as death events on the channel, the way it hears of them after
    // RegisterEvent.
    const auto killN = [&](int count) {
        for (int i = 0; i < count; ++i)
            enemies->EnemyDeath({});
    };
    Season().StartSeason(7, now);
    Season().UpdatePatrolBestWave(8);

    wave->IdleChallengeStart(8);
    killN(5);
    wave->IdleWaveTimeOver(8, false);
    wave->IdleChallengeStart(8);
    killN(3);
    EXPECT_EQ(Season().ChallengeKillCount(), 5) << "only a better attempt counts";
    // Clearing wave 7 would set the best wave to 8, which it already is, so nothing changes.
    wave->IdleWaveClear(7, false);
    EXPECT_EQ(Season().GetPatrolBestWave(), 8);
    SetNow(now.AddMinutes(10));
    // Clearing wave 8 makes 9 the best wave. The kill count belongs to the wave being attempted,
    // so it goes back to 0.
    wave->IdleWaveClear(8, false);
    EXPECT_EQ(Season().GetPatrolBestWave(), 9);
    EXPECT_EQ(Season().ChallengeKillCount(), 0);
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), 10) << "settled at the old rate first";

    wave->IdleBossWait(9);
    EXPECT_EQ(Season().GetBossBlockedWave(), 9);
    // Starting a new challenge removes the mark left by the boss wait.
    wave->IdleChallengeStart(9);
    EXPECT_EQ(Season().GetBossBlockedWave(), 0);

    // From here attempts are summed, 4 + 2 = 6; before this the better attempt alone would have
    // left 4.
    wave->EnterInfiniteWave();
    wave->IdleChallengeStart(20);
    killN(4);
    wave->IdleChallengeStart(20);
    killN(2);
    EXPECT_EQ(Season().ChallengeKillCount(), 6) << "in the infinite phase every kill adds";
    kills->UnRegisterEvent();
    waves->UnRegisterEvent();
    // A recorder still listening would bring the count to 8.
    killN(2);
    EXPECT_EQ(Season().ChallengeKillCount(), 6);
}

} // namespace
} // namespace Morvane::Template
