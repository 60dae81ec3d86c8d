#include "BackendFixture.h"
#include "engine/device/AtomicFile.h"
#include "server/backend/ServerClock.h"

namespace Backend::Testing {
namespace {

// An override of the design table: rank 1 by range, everyone else by score.
constexpr std::string_view PvpRewards = R"([
  { "Idx": 1, "Start_Rank": 1, "End_Rank": 1, "Min_Score": 0, "Reward_Idx": [2, 7], "Reward_Amount": [500, 1] },
  { "Idx": 2, "Start_Rank": 0, "End_Rank": 0, "Min_Score": 20, "Reward_Idx": [2], "Reward_Amount": [100] },
  { "Idx": 3, "Start_Rank": 0, "End_Rank": 0, "Min_Score": 40, "Reward_Idx": [2], "Reward_Amount": [200] }
])";

// Co-op brackets: rank 1 gets two rewards, ranks 2 to 10 one.
constexpr std::string_view CoopRewards = R"([
  { "Idx": 1, "Mode": "Hard", "Rank": 1, "Reward_Idx": 90003, "Reward_Amount": 1500 },
  { "Idx": 2, "Mode": "Hard", "Rank": 10, "Reward_Idx": 90003, "Reward_Amount": 500 },
  { "Idx": 3, "Mode": "Hard", "Rank": 1, "Reward_Idx": 90002, "Reward_Amount": 9000 },
  { "Idx": 4, "Mode": "Normal", "Rank": 10, "Reward_Idx": 90003, "Reward_Amount": 1 }
])";

class RankingCallsTest : public BackendTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "balance");
        Engine::AtomicFile::Write(folder.Path() / "balance" / "PvPRankReward.json", PvpRewards);
        Engine::AtomicFile::Write(folder.Path() / "balance" / "RankReward.json", CoopRewards);
        Start();
        server->Clock().Set(*ServerClock::ParseIso("2027-01-06T12:00:00Z"));
    }

    TestClient Player(const std::string& name)
    {
        auto client = NewClient();
        EXPECT_EQ(client.LoginGuest(name).code, 200);
        EXPECT_EQ(client.Call("/v1/account/updateNickName", { { "nick_name", name } }).code, 200);
        return client;
    }

    static Json Clear(int difficulty, int wave, std::int64_t level = 5)
    {
        return { { "is_bot_match", true }, { "difficulty", difficulty }, { "current_wave", wave },
            { "photon_ping_ms", 0 }, { "profile", 11 }, { "profile_frame", 12 }, { "title", 13 }, { "level", level },
            { "total_coin_gained", 0 }, { "spell_summon_count", 0 }, { "prefix", 0 }, { "suffix", 0 }, { "skin", 0 },
            { "is_clear", false }, { "snapshot_version", 0 },
            { "additionalMission", { { { "missionType", 1001 }, { "missionValue", wave } } } },
            { "additionalMissionElement", { { { "key", "water" }, { "count", wave } } } } };
    }

    static Json Pvp(int score)
    {
        return { { "score", score }, { "profile", 1 }, { "profile_frame", 1 }, { "title", 1 }, { "level", 1 },
            { "prefix", 0 }, { "suffix", 0 }, { "skin", 0 }, { "snapshot_version", 0 } };
    }
};

TEST_F(RankingCallsTest, StageBoardsAreComputedSortedAndSeasonal)
{
    auto ann = Player("Annabel"), bo = Player("Bohdan"), cy = Player("Cyrille");
    ASSERT_EQ(ann.Call("/v1/stage/clear", Clear(3, 20)).code, 200);
    ASSERT_EQ(bo.Call("/v1/stage/clear", Clear(3, 15)).code, 200);
    ASSERT_EQ(bo.Call("/v1/stage/clear", Clear(3, 10)).code, 200);
    ASSERT_EQ(cy.Call("/v1/stage/clear", Clear(2, 40)).code, 200);

    const auto rank = cy.Call("/v1/stage/getRank", { { "rankType", "stage" }, { "missionType", 3 } }).data;
    ASSERT_EQ(rank["rankingList"].size(), 2u);
    EXPECT_EQ(rank["rankingList"][0]["nick_name"], "Bohdan");
    EXPECT_EQ(rank["rankingList"][0]["total_wave"], 25);
    EXPECT_EQ(rank["rankingList"][0]["profile"], 11);
    EXPECT_EQ(rank["rankingList"][1]["nick_name"], "Annabel");
    EXPECT_EQ(rank["myRanking"]["ranking"], 0);
    EXPECT_EQ(rank["seasonEndTime"], "2027-02-01T00:00:00.000Z");
    EXPECT_GT(rank["seasonRemainSeconds"].get<std::int64_t>(), 0);
    EXPECT_EQ(ann.Call("/v1/stage/getRankAround", { { "rankType", "stage" }, { "missionType", 3 } })
                  .data["myRanking"]["ranking"],
        2);

    const auto mission = ann.Call("/v1/stage/getRank", { { "rankType", "mission" }, { "missionType", 1001 } }).data;
    EXPECT_EQ(mission["rankingList"][0]["nick_name"], "Cyrille");
    EXPECT_EQ(mission["rankingList"][0]["total_value"], 40);

    // A month later the seasonal board is empty, the previous one holds the old season, the total board keeps all.
    server->Clock().Advance(31 * ServerClock::DayMs);
    const auto fresh = ann.Call("/v1/stage/getRank", { { "rankType", "stage" }, { "missionType", 3 } }).data;
    EXPECT_EQ(fresh["rankingList"], Json::array());
    const auto previous = ann.Call("/v1/stage/getPrevRank", { { "rankType", "stage" }, { "missionType", 3 } }).data;
    EXPECT_EQ(previous["season"], fresh["season"].get<std::int64_t>() - 1);
    EXPECT_EQ(previous["myRanking"]["ranking"], 2);
    EXPECT_EQ(previous["myRanking"]["season"], previous["season"]);
    EXPECT_TRUE(previous["myRanking"]["reward_sent"].get<bool>());
    const auto boMail = bo.Call("/v1/post/find", Json::object()).data["userMailData"];
    ASSERT_EQ(boMail.size(), 1u);
    EXPECT_EQ(boMail[0]["reward_items"],
        Json::parse(R"([{"item_id":90003,"item_count":1500},{"item_id":90002,"item_count":9000}])"));
    EXPECT_EQ(ann.Call("/v1/post/find", Json::object()).data["userMailData"][0]["reward_items"][0]["item_count"], 500);
    const auto total = ann.Call("/v1/stage/getTotalRank", { { "rankType", "stage" }, { "missionType", 3 } }).data;
    EXPECT_EQ(total["rankingList"].size(), 2u);
    EXPECT_FALSE(total["rankingList"][0].contains("season"));
}

TEST_F(RankingCallsTest, ElementSeasonsRotateAndCountFirstPlaces)
{
    auto ann = Player("Annabel");
    // 2027-01-06 lies in the week whose element is water.
    const auto now = ann.Call("/v1/stage/getRank", { { "rankType", "element" }, { "missionType", 0 } }).data;
    ASSERT_EQ(now["element"], "water");
    ASSERT_EQ(ann.Call("/v1/stage/clear", Clear(2, 9)).code, 200);
    EXPECT_EQ(ann.Call("/v1/stage/getRank", { { "rankType", "element" }, { "missionType", 0 } })
                  .data["myRanking"]["total_value"],
        9);
    server->Clock().Advance(7 * ServerClock::DayMs);
    EXPECT_EQ(
        ann.Call("/v1/stage/getRank", { { "rankType", "element" }, { "missionType", 0 } }).data["element"], "electric");
    const auto login = ann.LoginGuest("Annabel");
    EXPECT_EQ(login.data["elementPrefixAcquiredCounts"], Json::parse(R"([{"element":"Water","count":1}])"));
}

TEST_F(RankingCallsTest, APvpSeasonEndsWithItsRewardsByMailOnce)
{
    auto ann = Player("Annabel"), bo = Player("Bohdan"), cy = Player("Cyrille");
    ASSERT_EQ(ann.Call("/v1/pvp/clear", Pvp(30)).code, 200);
    ASSERT_EQ(bo.Call("/v1/pvp/clear", Pvp(50)).code, 200);
    const auto before = cy.Call("/v1/pvp/getRank", Json::object()).data;
    EXPECT_EQ(before["rankingList"][0]["nick_name"], "Bohdan");
    EXPECT_EQ(before["rankingRewards"].size(), 3u);

    server->Clock().Advance(7 * ServerClock::DayMs);
    const auto after = cy.Call("/v1/pvp/getRank", Json::object()).data;
    EXPECT_EQ(after["season"], before["season"].get<std::int64_t>() + 1);
    const auto previous = bo.Call("/v1/pvp/getPrevRank", Json::object()).data;
    EXPECT_EQ(previous["season"], before["season"]);
    EXPECT_EQ(previous["myRanking"]["ranking"], 1);
    EXPECT_TRUE(previous["myRanking"]["reward_sent"].get<bool>());

    const auto boMail = bo.Call("/v1/post/find", Json::object()).data["userMailData"];
    ASSERT_EQ(boMail.size(), 1u);
    EXPECT_EQ(
        boMail[0]["reward_items"], Json::parse(R"([{"item_id":2,"item_count":500},{"item_id":7,"item_count":1}])"));
    const auto annMail = ann.Call("/v1/post/find", Json::object()).data["userMailData"];
    ASSERT_EQ(annMail.size(), 1u);
    EXPECT_EQ(annMail[0]["reward_items"][0]["item_count"], 100); // 30 points: the 20-point tier, not the 40-point one
    EXPECT_EQ(cy.Call("/v1/post/find", Json::object()).data["userMailData"].size(), 0u);
    EXPECT_EQ(bo.Call("/v1/post/find", Json::object()).data["userMailData"].size(), 1u);
}

TEST_F(RankingCallsTest, EventScoresAreTotalsNotIncrements)
{
    auto ann = Player("Annabel"), bo = Player("Bohdan");
    const auto submit = [](TestClient& c, int total) {
        return c
            .Call("/v1/specialEvent/submitRankScore",
                { { "seasonIdx", 4 }, { "totalScore", total }, { "profile", 0 }, { "profile_frame", 0 }, { "title", 0 },
                    { "level", 3 }, { "prefix", 0 }, { "suffix", 0 }, { "skin", 0 } })
            .data;
    };
    EXPECT_EQ(submit(ann, 100)["ranking"], 1);
    EXPECT_EQ(submit(bo, 150)["ranking"], 1);
    EXPECT_EQ(submit(ann, 120)["total_score"], 120);
    const auto rank = ann.Call("/v1/specialEvent/getRank", { { "seasonIdx", 4 } }).data;
    EXPECT_EQ(rank["season"], 4);
    EXPECT_EQ(rank["myRanking"]["ranking"], 2);
    EXPECT_EQ(rank["myRanking"]["total_score"], 120);
    EXPECT_EQ(ann.Call("/v1/specialEvent/getRankAround", { { "seasonIdx", 4 } }).data["startRanking"], 1);
    EXPECT_EQ(ann.Call("/v1/specialEvent/getRank", { { "seasonIdx", 5 } }).data["rankingList"], Json::array());
}

} // namespace
} // namespace Backend::Testing
