/*
 * Checks how a season is loaded from the server, when it counts as open, and how the previous
 * season's result is found. Scripted answers feed the season service, which updates the open
 * window and, when the season number differs, starts the local season record over. The result
 * tests rely on the order of the calls: a tower notice marked in one season decides whether the
 * next season asks the server for a result at all. A season is marked as seen once there is
 * nothing more to show for it.
 */
#include "IdleFixture.h"
#include "game/backend/BackendClientFixture.h"

#include <algorithm>

namespace Morvane::Template {
namespace {

using BackendClientTesting::DataAnswer;
using BackendClientTesting::ScriptedServer;
using Engine::DateTime;
using Engine::Testing::HttpAnswer;

// The end is passed as JSON text including its quotes, so an empty end time is written as a pair
// of quotes, not as an empty C++ string.
std::string OpenSeason(int season, const std::string& end = R"("2027-01-11T00:00:00Z")", int remain = 0)
{
    return Testing::OpenSeasonAnswer { .season = season, .end = end, .remainSeconds = remain }.Text();
}

// Counts the recorded requests that contain the path, which lets a test prove that a lookup made
// no call.
size_t Calls(ScriptedServer& server, std::string_view path)
{
    const auto requests = server.Requests();
    return static_cast<size_t>(std::ranges::count_if(
        requests, [&](const std::string& request) { return request.find(path) != std::string::npos; }));
}

class IdleSeasonTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        SetNow(now);
    }
    EIdleSeasonLoadResult Load() { return Run(seasons->LoadAsync({})); }
    std::optional<IdleSeasonResult> FindUnseen(int season) { return Run(results->FindUnseenAsync(season, {})); }

    const DateTime now = DateTime::FromParts(2027, 1, 6, 12, 0, 0);
};

TEST_F(IdleSeasonTest, AnOpenSeasonIsLoadedAndAnotherSeasonNumberStartsTheRecordOver)
{
    // The record starts in season 11 with its notice shown, so that the load of season 12 has
    // something to reset and something to carry over.
    Season().StartSeason(11, DateTime::FromParts(2026, 12, 28));
    Season().MarkTowerNoticeShown();
    wallet->Add(Coin, 70, "Test");
    wallet->Add(Gem, 5, "Test");
    wallet->Add(Point, 9, "Test");
    ScriptedServer server({ OpenSeason(12) });
    EXPECT_EQ(Load(), EIdleSeasonLoadResult::Open);
    EXPECT_TRUE(seasons->IsLoaded());
    EXPECT_EQ(seasons->Season(), 12);
    EXPECT_EQ(seasons->Tower(), "water");
    EXPECT_TRUE(seasons->IsParticipant());
    EXPECT_EQ(seasons->SeasonEndUtc(), DateTime::FromParts(2027, 1, 11));
    EXPECT_EQ(seasons->NextSeasonStartUtc(), DateTime::FromParts(2027, 1, 11, 1));
    EXPECT_EQ(seasons->NextSeasonStartRemain(), Engine::Ticks(3600 * DateTime::TicksPerSecond));
    EXPECT_EQ(Season().Season(), 12);
    EXPECT_EQ(Season().SeasonStartUtc(), DateTime::FromParts(2027, 1, 4));
    // The notice is not lost with the reset: the new record remembers in which season it was
    // shown.
    EXPECT_EQ(Season().PrevTowerNoticeSeason(), 11);
    EXPECT_EQ(Season().Rank()._serverWave, 12);
    // Starting over empties coins and gems, while points are kept.
    EXPECT_EQ(wallet->Get(Coin), 0);
    EXPECT_EQ(wallet->Get(Gem), 0);
    EXPECT_EQ(wallet->Get(Point), 9);
    // The patrol was settled from the new season's start: two and a half days, capped.
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), patrol->MaxMinutes());
    EXPECT_FALSE(seasons->IsSeasonEnded(now));
    // The end is exclusive: at that very moment the season has ended and is no longer open.
    EXPECT_TRUE(seasons->IsSeasonEnded(DateTime::FromParts(2027, 1, 11)));
    EXPECT_TRUE(seasons->IsSeasonOpenAt(now));
    EXPECT_FALSE(seasons->IsSeasonOpenAt(DateTime::FromParts(2027, 1, 11)));

    wallet->Add(Coin, 30, "Test");
    EXPECT_EQ(Load(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(wallet->Get(Coin), 30) << "the same season changes nothing";

    // What counts is that the number differs, not that it is higher.
    ScriptedServer lower({ OpenSeason(10) });
    EXPECT_EQ(Load(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(Season().Season(), 10) << "a lower number starts over as well";
    EXPECT_EQ(wallet->Get(Coin), 0);
}

TEST_F(IdleSeasonTest, TheOpenWindowFollowsTheAnswer)
{
    {
        // No end text: the end is the server clock plus the remaining seconds.
        ScriptedServer server({ OpenSeason(3, R"("")", 3600) });
        EXPECT_EQ(Load(), EIdleSeasonLoadResult::Open);
        // (The clock ran on for the frames of the call.)
        EXPECT_GE(seasons->SeasonEndUtc(), now.AddHours(1));
        // The few seconds of tolerance cover the time that passes on the clock while the call
        // runs.
        EXPECT_LT(seasons->SeasonEndUtc(), now.AddHours(1).AddSeconds(5));
        EXPECT_TRUE(seasons->IsSeasonOpenAt(now.AddMinutes(59)));
        EXPECT_FALSE(seasons->IsSeasonOpenAt(now.AddHours(1).AddSeconds(5)));
    }
    {
        // Neither: no window, and the load fails naming both texts.
        ScriptedServer server({ OpenSeason(3, R"("")", 0) });
        EXPECT_EQ(Load(), EIdleSeasonLoadResult::Failed);
        // This moment was open under the previous answer, so a failed load also drops the old
        // window.
        EXPECT_FALSE(seasons->IsSeasonOpenAt(now));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(
            errors.back().find("방치형 시즌 시각 파싱 실패 - start: 2027-01-04T00:00:00Z, end: "), std::string::npos);
        // Removes the expected message so that it does not mix with errors from the cases below.
        errors.clear();
    }
    {
        // Settling: closed now, open from the next start onward with no end.
        ScriptedServer server({ DataAnswer(R"({"season":3,"isOpen":false,"nextSeasonStartTime":"2027-01-07T12:00:00Z",
            "nextStartRemainSeconds":86400})") });
        EXPECT_EQ(Load(), EIdleSeasonLoadResult::Settling);
        EXPECT_FALSE(seasons->IsLoaded());
        EXPECT_FALSE(seasons->IsSeasonEnded(now)) << "not loaded";
        EXPECT_EQ(seasons->NextSeasonStartRemain(), Engine::Ticks(86400 * DateTime::TicksPerSecond));
        EXPECT_FALSE(seasons->IsSeasonOpenAt(now));
        // The next start is exactly one day after now, and the start itself already counts as
        // open.
        EXPECT_TRUE(seasons->IsSeasonOpenAt(now.AddDays(1)));
        EXPECT_TRUE(seasons->IsSeasonOpenAt(DateTime::FromParts(9999, 12, 31)));
    }
    {
        ScriptedServer server({ HttpAnswer(200, "", R"({"code":7002,"hasError":true})") });
        // Error code 7002 is reported as maintenance, apart from the general failure that an HTTP
        // 500 gives below.
        EXPECT_EQ(Load(), EIdleSeasonLoadResult::Maintenance);
        EXPECT_FALSE(seasons->IsSeasonOpenAt(now.AddDays(1))) << "the window is cleared";
    }
    {
        ScriptedServer server({ HttpAnswer(500, "", "") });
        EXPECT_EQ(Load(), EIdleSeasonLoadResult::Failed);
    }
}

TEST_F(IdleSeasonTest, RefreshingTheScheduleStartsANewSeasonRecordButLoadsNothing)
{
    Season().StartSeason(4, DateTime::FromParts(2026, 12, 28));
    wallet->Add(Coin, 8, "Test");
    ScriptedServer server({ OpenSeason(5) });
    Run(seasons->RefreshOpenScheduleAsync({}));
    EXPECT_EQ(Season().Season(), 5);
    EXPECT_EQ(wallet->Get(Coin), 0);
    // The refresh resets the record and sets the window, but the season's details stay empty, so
    // having an open window does not mean that a season is loaded.
    EXPECT_FALSE(seasons->IsLoaded());
    EXPECT_EQ(seasons->Tower(), "");
    EXPECT_TRUE(seasons->IsSeasonOpenAt(now));
}

// The winners are passed as a JSON array, and the flag becomes reward_sent; rank, wave and kills
// stay fixed for the checks below.
std::string PrevRank(const std::string& winners, bool sent = true)
{
    return DataAnswer(R"({"season":4,"tower":"fire","winnerTowers":)" + winners
        + R"(,"myRanking":{"ranking":7,"wave":31,"killCount":250},"reward_sent":)" + (sent ? "true" : "false") + "}");
}

TEST_F(IdleSeasonTest, ThePreviousResultIsAskedForOnlyAfterATowerNoticeAndShownOnce)
{
    Season().StartSeason(4, DateTime::FromParts(2026, 12, 28));
    // Must come before season 5 starts, because the lookup for season 5 depends on the notice
    // shown in season 4.
    Season().MarkTowerNoticeShown();
    Season().StartSeason(5, DateTime::FromParts(2027, 1, 4));
    ScriptedServer server({ PrevRank(R"(["water","fire"])", false), PrevRank(R"(["water","fire"])") });

    EXPECT_FALSE(FindUnseen(5)) << "rewards not sent yet";
    // A result that is not ready leaves the season unseen, so the next lookup asks again and gets
    // the second answer.
    EXPECT_EQ(Season().LastSeenResultSeason(), 0);
    const std::optional<IdleSeasonResult> result = FindUnseen(5);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->PrevSeason, 4);
    // The first entry of the winner list is taken as the winner; the player's own tower is
    // reported separately.
    EXPECT_EQ(result->WinnerTower, "water");
    EXPECT_EQ(result->Tower, "fire");
    EXPECT_TRUE(result->HasRanking);
    EXPECT_EQ(result->MyRank, 7);
    EXPECT_EQ(result->MyScore, (IdleRankScore { 31, 250 }));
    results->MarkSeen(5);
    EXPECT_FALSE(FindUnseen(5));
    // The two calls come from the first two lookups. After MarkSeen the third one returns without
    // asking.
    EXPECT_EQ(Calls(server, "/v1/idle/getPrevRank"), 2u);

    // Season 6 without a notice in season 5: marked seen without asking.
    Season().StartSeason(6, DateTime::FromParts(2027, 1, 11));
    EXPECT_FALSE(FindUnseen(6));
    EXPECT_EQ(Season().LastSeenResultSeason(), 6);
    EXPECT_EQ(Calls(server, "/v1/idle/getPrevRank"), 2u);
}

TEST_F(IdleSeasonTest, AResultWithoutAWinnerOrAnAnswerIsLookedForAgainLater)
{
    Season().StartSeason(4, DateTime::FromParts(2026, 12, 28));
    Season().MarkTowerNoticeShown();
    Season().StartSeason(5, DateTime::FromParts(2027, 1, 4));
    // An empty winner list, a missing one and a failed request all leave the season unseen, so
    // each round asks the server again.
    for (const std::string& answer :
        { PrevRank("[]"), DataAnswer(R"({"season":4,"tower":"fire","reward_sent":true})"), HttpAnswer(500, "", "") }) {
        ScriptedServer server({ answer });
        EXPECT_FALSE(FindUnseen(5));
        EXPECT_EQ(Season().LastSeenResultSeason(), 0);
    }
    // Season 0 settles the matter even though reward_sent is false, so it is not treated as a
    // result still to come.
    ScriptedServer none({ DataAnswer(R"({"season":0,"reward_sent":false})") });
    EXPECT_FALSE(FindUnseen(5));
    EXPECT_EQ(Season().LastSeenResultSeason(), 5) << "no previous season: nothing to show, ever";
}

} // namespace
} // namespace Morvane::Template
