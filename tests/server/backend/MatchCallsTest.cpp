#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

using MatchCallsTest = BackendTest;

Json StageReport(int difficulty, int wave, bool botMatch, int level, const std::string& element = "fire")
{
    return Json { { "is_bot_match", botMatch }, { "difficulty", difficulty }, { "current_wave", wave },
        { "photon_ping_ms", 40 }, { "profile", 1 }, { "profile_frame", 2 }, { "title", 3 }, { "level", level },
        { "total_coin_gained", 500 }, { "spell_summon_count", 12 }, { "prefix", 4 }, { "suffix", 5 }, { "skin", 6 },
        { "is_clear", true }, { "snapshot_version", 0 },
        { "additionalMission", { { { "missionType", 1001 }, { "missionValue", 7 } } } },
        { "additionalMissionElement", { { { "key", element }, { "count", 3 } } } },
        { "battleCommands", { { { "actionType", 1 }, { "wave", 1 }, { "timeSec", 5 }, { "values", { 2, 3 } } } } },
        { "heroLevels", { { { "idx", 10 }, { "level", 4 } } } } };
}

TEST_F(MatchCallsTest, HumanReportsComeBackAsBotScriptsForOthers)
{
    auto player = NewClient(), other = NewClient();
    ASSERT_EQ(player.LoginGuest("player").code, 200);
    ASSERT_EQ(other.LoginGuest("other").code, 200);
    const auto none = other.Call(
        "/v1/stage/getBotScript", { { "difficulty", 2 }, { "tryCount", 0 }, { "minLevel", 1 }, { "maxLevel", 99 } });
    EXPECT_EQ(none.code, 200);
    EXPECT_FALSE(none.data["found"].get<bool>());

    ASSERT_EQ(player.Call("/v1/stage/clear", StageReport(2, 30, false, 12)).code, 200);
    ASSERT_EQ(player.Call("/v1/stage/clear", StageReport(2, 31, true, 12)).code, 200); // a bot match is not replayed
    EXPECT_FALSE(player
            .Call("/v1/stage/getBotScript",
                { { "difficulty", 2 }, { "tryCount", 0 }, { "minLevel", 1 }, { "maxLevel", 99 } })
            .data["found"]
            .get<bool>());
    EXPECT_FALSE(other
            .Call("/v1/stage/getBotScript",
                { { "difficulty", 2 }, { "tryCount", 0 }, { "minLevel", 20 }, { "maxLevel", 30 } })
            .data["found"]
            .get<bool>());
    const auto script = other
                            .Call("/v1/stage/getBotScript",
                                { { "difficulty", 2 }, { "tryCount", 2 }, { "minLevel", 20 }, { "maxLevel", 30 } })
                            .data;
    ASSERT_TRUE(script["found"].get<bool>());
    EXPECT_LE(script["bot_document_id"].get<std::string>().size(), 30u);
    EXPECT_EQ(script["current_wave"], 30);
    EXPECT_EQ(script["owner"]["hero_levels"][0]["level"], 4);
    EXPECT_EQ(script["owner"]["level"], 12);
    EXPECT_FALSE(script["owner"]["nick_name"].get<std::string>().empty());
    EXPECT_EQ(script["commands"][0]["values"], Json({ 2, 3 }));
    const auto byId
        = other.Call("/v1/stage/getBotScriptById", { { "bot_document_id", script["bot_document_id"] } }).data;
    EXPECT_EQ(byId["difficulty"], 2);
}

TEST_F(MatchCallsTest, PvpReportsAddTheirPointsAndServeScripts)
{
    auto player = NewClient(), other = NewClient();
    ASSERT_EQ(player.LoginGuest("player").code, 200);
    ASSERT_EQ(other.LoginGuest("other").code, 200);
    Json report = { { "score", 25 }, { "profile", 1 }, { "profile_frame", 1 }, { "title", 1 }, { "level", 8 },
        { "prefix", 0 }, { "suffix", 0 }, { "skin", 0 }, { "snapshot_version", 0 },
        { "battleCommands",
            { { { "actionType", 4 }, { "wave", 2 }, { "timeSec", 9 }, { "values", Json::array() } } } } };
    ASSERT_EQ(player.Call("/v1/pvp/clear", report).code, 200);
    report["score"] = 15;
    ASSERT_EQ(player.Call("/v1/pvp/clear", report).code, 200);
    EXPECT_EQ(player.Call("/v1/pvp/getRank", Json::object()).data["myRanking"]["total_score"], 40);

    const auto scripts = other.Call("/v1/pvp/getBotScript", { { "count", 5 } }).data["scripts"];
    ASSERT_EQ(scripts.size(), 2u);
    const auto ids = Json::array({ scripts[0]["bot_document_id"], "missing" });
    EXPECT_EQ(other.Call("/v1/pvp/getBotScriptByIds", { { "bot_document_ids", ids } }).data["scripts"].size(), 1u);
    EXPECT_EQ(player.Call("/v1/pvp/getBotScript", { { "count", 5 } }).data["scripts"].size(), 0u);
}

TEST_F(MatchCallsTest, ReportedLooksReachRankingCardsAndScriptOwnersInTheirPlaces)
{
    auto player = NewClient(), other = NewClient();
    ASSERT_EQ(player.LoginGuest("player").code, 200);
    ASSERT_EQ(other.LoginGuest("other").code, 200);
    const Json report = { { "score", 25 }, { "profile", 1 }, { "profile_frame", 2 }, { "title", 3 }, { "level", 7 },
        { "prefix", 4 }, { "suffix", 5 }, { "skin", 6 }, { "snapshot_version", 0 },
        { "battleCommands",
            { { { "actionType", 4 }, { "wave", 2 }, { "timeSec", 9 }, { "values", Json::array() } } } } };
    ASSERT_EQ(player.Call("/v1/pvp/clear", report).code, 200);

    auto card = player.Call("/v1/pvp/getRank", Json::object()).data["myRanking"];
    card.erase("gamerId");
    card.erase("nick_name");
    card.erase("season");
    EXPECT_EQ(card.dump(),
        R"({"country_code":"","profile":1,"profile_frame":2,"title":3,"prefix":4,"suffix":5,"skin":6,"level":7,)"
        R"("total_score":25,"reward_sent":false,"ranking":1})");
    const auto owner = other.Call("/v1/pvp/getBotScript", { { "count", 1 } }).data["scripts"][0]["owner"];
    std::string looks;
    for (const auto& [key, value] : owner.items()) {
        if (value.is_number())
            looks += key + "=" + value.dump() + " ";
    }
    EXPECT_EQ(looks, "level=7 profile=1 profile_frame=2 title=3 prefix=4 suffix=5 skin=6 snapshot_version=0 ");

    for (const auto* look : { "profile", "profile_frame", "title", "level", "prefix", "suffix", "skin" }) {
        auto without = report;
        without.erase(look);
        EXPECT_EQ(player.Call("/v1/pvp/clear", without).code, Codes::BadRequest) << look;
    }
}

TEST_F(MatchCallsTest, MalformedReportsChangeNothing)
{
    auto player = NewClient();
    ASSERT_EQ(player.LoginGuest("player").code, 200);
    auto bad = StageReport(2, 30, false, 12);
    bad["battleCommands"][0]["values"] = "lots";
    EXPECT_EQ(player.Call("/v1/stage/clear", bad).code, Codes::BadRequest);
    bad = StageReport(2, 30, false, 12);
    bad.erase("is_clear");
    EXPECT_EQ(player.Call("/v1/stage/clear", bad).code, Codes::BadRequest);
    const auto rank = player.Call("/v1/stage/getRank", { { "rankType", "stage" }, { "missionType", 2 } }).data;
    EXPECT_EQ(rank["rankingList"], Json::array());
    EXPECT_EQ(rank["myRanking"]["ranking"], 0);
}

TEST_F(MatchCallsTest, ARepeatedReportIsDuplicated)
{
    auto player = NewClient();
    ASSERT_EQ(player.LoginGuest("player").code, 200);
    const Json report
        = { { "is_bot_match", false }, { "difficulty", 2 }, { "current_wave", 5 }, { "report_type", "afk" },
              { "match_type", "stage" }, { "opponent_gamer_id", "abc" }, { "photon_room_id", "room-1" } };
    EXPECT_EQ(player.Call("/v1/report/insert", report).data, Json::parse(R"({"reported":true,"duplicated":false})"));
    EXPECT_EQ(player.Call("/v1/report/insert", report).data, Json::parse(R"({"reported":false,"duplicated":true})"));
}

TEST_F(MatchCallsTest, PvpStartsUnlessUnderMaintenance)
{
    auto player = NewClient();
    ASSERT_EQ(player.LoginGuest("player").code, 200);
    EXPECT_EQ(player.Call("/v1/pvp/preStart", Json::object()).code, 200);
    server->Switches().pvpMaintenance = true;
    EXPECT_EQ(player.Call("/v1/pvp/preStart", Json::object()).code, Codes::PvpMaintenance);
}

} // namespace
} // namespace Backend::Testing
