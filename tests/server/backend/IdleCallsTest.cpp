/*
 * Plays idle seasons on a server whose clock the tests set and move by hand, with one reward row
 * written before the start. A season takes submissions until its end time, stays closed for a gap
 * and then gives way to the next number. While it is open, an account keeps its best result. Once
 * it is over, its ranking can be read as the previous one and its reward arrives by mail.
 */
#include "BackendFixture.h"
#include "engine/device/AtomicFile.h"
#include "server/backend/ServerClock.h"

namespace Backend::Testing {
namespace {

// Puts two hours between the end of a season and the start of the next, which the rollover test
// measures.
constexpr const char* Content = R"({ "idleGapHours": 2 })";
// A single row: rank 1 in the Tower scope gets 300 of item 2. MinWave is 10, and the ranking test
// submits waves 10 to 13, so its winner lies above that bound.
constexpr std::string_view IdleRewards = R"([
  { "Idx": 1, "RankScope": "Tower", "TowerElement": "", "StartRank": 1, "EndRank": 1, "MinWave": 10,
    "RewardIdx": [2], "RewardAmount": [300], "RankIcon": "", "RankLocalKey": "" }
])";

class IdleCallsTest : public BackendTest {
protected:
    // The reward table is written before Start, so the server finds it from its first read. The
    // clock is reached through the server and is therefore set afterwards; a fixed time keeps the
    // season's bounds the same on whatever day the tests run.
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "balance");
        Engine::AtomicFile::Write(folder.Path() / "balance" / "IdleRankReward.json", IdleRewards);
        Start(false, Content);
        server->Clock().Set(*ServerClock::ParseIso("2027-01-06T12:00:00Z"));
    }

    static Json Submission(int wave, int kills)
    {
        return { { "wave", wave }, { "killCount", kills }, { "profile", 0 }, { "profile_frame", 0 }, { "level", 2 },
            { "title", 0 }, { "prefix", 0 }, { "suffix", 0 }, { "skin", 0 } };
    }
};

TEST_F(IdleCallsTest, ASubmissionKeepsTheBestResultOfTheSeason)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("idler").code, 200);
    const auto season = client.Call("/v1/idle/getSeason", Json::object()).data;
    EXPECT_TRUE(season["isOpen"].get<bool>());
    const auto tower = season["tower"].get<std::string>();
    EXPECT_TRUE(tower == "fire" || tower == "water" || tower == "electric");
    EXPECT_FALSE(season["hasSubmitted"].get<bool>());

    EXPECT_TRUE(client.Call("/v1/idle/submit", Submission(12, 300)).data["updated"].get<bool>());
    // The clock has not moved since the last submission, so this one is throttled: the reply
    // repeats the stored wave 12 and the better 20 is not taken.
    const auto throttled = client.Call("/v1/idle/submit", Submission(20, 10)).data;
    EXPECT_TRUE(throttled["throttled"].get<bool>());
    EXPECT_EQ(throttled["wave"], 12);
    server->Clock().Advance(60'000);
    // Wave counts before kills, so 11 with 900 kills loses to 12 with 300. On an equal wave the
    // kills decide, which is why 12 with 301 is taken a minute later.
    const auto worse = client.Call("/v1/idle/submit", Submission(11, 900)).data;
    EXPECT_FALSE(worse["updated"].get<bool>());
    EXPECT_EQ(worse["wave"], 12);
    server->Clock().Advance(60'000);
    EXPECT_EQ(client.Call("/v1/idle/submit", Submission(12, 301)).data["killCount"], 301);

    const auto again = client.Call("/v1/idle/getSeason", Json::object()).data;
    EXPECT_EQ(again["tower"], tower);
    EXPECT_EQ(again["myWave"], 12);
    EXPECT_TRUE(again["hasSubmitted"].get<bool>());
}

TEST_F(IdleCallsTest, TheGapBeforeTheNextSeasonIsClosedAndTheSeasonThenRollsOverByOne)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("idler").code, 200);
    const auto season = client.Call("/v1/idle/getSeason", Json::object()).data;
    const auto close = *ServerClock::ParseIso(season["seasonEndTime"].get<std::string>());
    const auto next = *ServerClock::ParseIso(season["nextSeasonStartTime"].get<std::string>());
    // Times are in milliseconds, so 2 * 3'600'000 is the two hours of idleGapHours.
    EXPECT_EQ(next - close, 2 * 3'600'000);
    // One second past the end lies inside the gap, where getSeason still answers, with isOpen
    // false, but submit is refused. Maintenance, switched on at the end of the test, refuses
    // getSeason as well.
    server->Clock().Set(close + 1000);
    EXPECT_FALSE(client.Call("/v1/idle/getSeason", Json::object()).data["isOpen"].get<bool>());
    EXPECT_EQ(client.Call("/v1/idle/submit", Submission(5, 5)).code, Codes::IdleClosed);
    server->Clock().Set(next + 1000);
    const auto rolled = client.Call("/v1/idle/getSeason", Json::object()).data;
    EXPECT_TRUE(rolled["isOpen"].get<bool>());
    EXPECT_EQ(rolled["season"], season["season"].get<std::int64_t>() + 1);
    server->Switches().idleMaintenance = true;
    EXPECT_EQ(client.Call("/v1/idle/getSeason", Json::object()).code, Codes::IdleMaintenance);
}

TEST_F(IdleCallsTest, TowersRankTheirMembersAndTheEndedSeasonPaysByMail)
{
    std::vector<TestClient> players;
    // The waves run from 10 to 13, so players[3] has the best result. The test does not choose who
    // joins which tower, so the checks below must hold for any split.
    for (int i = 0; i < 4; ++i) {
        players.push_back(NewClient());
        ASSERT_EQ(players.back().LoginGuest("idler-" + std::to_string(i)).code, 200);
        ASSERT_EQ(players.back().Call("/v1/idle/submit", Submission(10 + i, 0)).code, 200);
    }
    const auto towers = players[0].Call("/v1/idle/getTowerRank", Json::object()).data;
    ASSERT_EQ(towers["towers"].size(), 3u);
    std::int64_t members = 0;
    for (const auto& t : towers["towers"])
        members += t["memberCount"].get<std::int64_t>();
    EXPECT_EQ(members, 4);
    EXPECT_GE(towers["towers"][0]["towerScore"], towers["towers"][1]["towerScore"]);
    const auto rank = players[0].Call("/v1/idle/getRank", Json::object()).data;
    EXPECT_EQ(
        rank["rankingList"][0]["wave"].get<std::int64_t>() >= rank["rankingList"].back()["wave"].get<std::int64_t>(),
        true);
    EXPECT_EQ(rank["rankingRewards"].size(), 1u);
    // While the first season is still running there is no previous one, and the reply says so with
    // season 0.
    EXPECT_EQ(players[3].Call("/v1/idle/getPrevRank", Json::object()).data["season"], 0);

    // Seven days carry the clock past the season's end, so the season that took the submissions
    // becomes the previous one.
    server->Clock().Advance(7 * ServerClock::DayMs);
    const auto previous = players[3].Call("/v1/idle/getPrevRank", Json::object()).data;
    EXPECT_EQ(previous["season"].get<std::int64_t>(), towers["season"].get<std::int64_t>());
    EXPECT_TRUE(previous["reward_sent"].get<bool>());
    EXPECT_FALSE(previous["winnerTowers"].empty());
    // Wave 13 beats the other three, so this player is first whoever shares its tower, and rank 1
    // matches the one reward row. The 300 in the mail below comes from that row.
    EXPECT_EQ(previous["myRanking"]["ranking"], 1);
    EXPECT_EQ(previous["myRewards"].size(), 1u);
    const auto mail = players[3].Call("/v1/post/find", Json::object()).data["userMailData"];
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0]["reward_items"][0]["item_count"], 300);
}

} // namespace
} // namespace Backend::Testing
