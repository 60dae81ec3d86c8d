/*
 * Checks the typed backend calls at the wire: the path and sealing of each request, the JSON
 * written for request records, and how leniently answers are read back into records.
 * ScriptedServer replies by request number, so calls must keep the order of the answers listed for
 * them, and sealed bodies are opened with the password it gave the client. One test converts
 * records without a client, and the last takes a guest through login, save, load and token login
 * on the real local backend.
 */
#include "game/backend/api/CX.h"

#include "BackendClientFixture.h"
#include "GuestLogin.h"
#include "engine/reflect/Json.h"

namespace BackendClientTesting {
namespace {

using Engine::JsonValue;
using Engine::Testing::HttpAnswer;

// TEST_F takes the suite name from the fixture class, so an empty subclass gives these tests a
// name of their own with the shared set-up.
class CXTest : public BackendClientTest { };

// Every call of the catalogue with its path and whether its body is sealed, in the catalogue's order.
const std::vector<std::pair<std::string, bool>> ExpectedCalls {
    { "/v1/account/createAccountOrLogin", true },
    { "/v1/account/loginAccountByToken", true },
    { "/v1/account/loginByGamerId", true },
    { "/v1/account/searchPlatformLoginData", true },
    { "/v1/account/linkOtherPlatformAccount", true },
    { "/v1/account/unlinkOtherPlatformAccount", true },
    { "/v1/account/withdrawAccount", true },
    { "/v1/account/updateNickName", true },
    { "/v1/account/updateLanguage", true },
    { "/v1/account/selfBan", true },
    { "/v1/account/sessionCheck", false },
    { "/v1/appleAuth/callBack", false },
    { "/v1/coupon/useCoupon", true },
    { "/v1/gameData/save", false },
    { "/v1/gameData/saveAll", false },
    { "/v1/gameData/load", false },
    { "/v1/gameData/loadAll", false },
    { "/v1/gameData/getOtherGamerData", false },
    { "/v1/log/insert", true },
    { "/v1/log/currency", true },
    { "/v1/notice/list", true },
    { "/v1/post/hasUnreadMail", true },
    { "/v1/post/find", true },
    { "/v1/post/read", true },
    { "/v1/post/receive", true },
    { "/v1/post/receiveAll", true },
    { "/v1/post/delete", true },
    { "/v1/post/deleteAll", true },
    { "/v1/stage/clear", true },
    { "/v1/stage/getBotScript", true },
    { "/v1/stage/getBotScriptById", true },
    { "/v1/stage/getRank", true },
    { "/v1/stage/getPrevRank", true },
    { "/v1/stage/getTotalRank", true },
    { "/v1/stage/getRankAround", true },
    { "/v1/stage/getTotalRankAround", true },
    { "/v1/pvp/clear", true },
    { "/v1/pvp/getBotScript", true },
    { "/v1/pvp/getBotScriptByIds", true },
    { "/v1/pvp/getRank", true },
    { "/v1/pvp/getPrevRank", true },
    { "/v1/pvp/getRankAround", true },
    { "/v1/pvp/preStart", true },
    { "/v1/report/insert", true },
    { "/v1/idle/getSeason", true },
    { "/v1/idle/submit", true },
    { "/v1/idle/getRank", true },
    { "/v1/idle/getRankAround", true },
    { "/v1/idle/getTowerRank", true },
    { "/v1/idle/getPrevRank", true },
    { "/v1/specialEvent/submitRankScore", true },
    { "/v1/specialEvent/getRank", true },
    { "/v1/specialEvent/getRankAround", true },
    { "/v1/server-v2/connInfo", true },
    { "/v1/server-v2/getServerTime", false },
    { "/v1/server-v2/getBalanceData", true },
    { "/v1/server-v2/getBalanceHash", true },
    { "/v1/shop/purchase", true },
};

// The catalogue macro applies this to each call that takes a request, turning a group and a call
// name into CX::Group::Call({}) with the request record at its defaults. The path and mode it is
// handed go unused: the expected ones stand in the separate table above, so a wrong catalogue
// entry cannot confirm itself.
#define MORVANE_TEST_SEND(Group, Call, Path, Mode, Request, Answer) Run(CX::Group::Call({}));
// The same for calls without a request record, which take no argument.
#define MORVANE_TEST_SEND_EMPTY(Group, Call, Path, Mode, Answer) Run(CX::Group::Call());

TEST_F(CXTest, EveryCallPostsToItsPathSealedOrPlain)
{
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":200})") });
    // Run waits for each call to end before the next begins, so the requests arrive in catalogue
    // order and can be compared by index.
    MORVANE_CX_CALLS(MORVANE_TEST_SEND, MORVANE_TEST_SEND_EMPTY)

    const auto requests = server.Requests();
    // Both counts are asserted before the loop, which indexes the table by request number. A new
    // call needs a row at its place in the table and both numbers raised.
    ASSERT_EQ(requests.size(), 58u);
    ASSERT_EQ(ExpectedCalls.size(), 58u);
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& [path, sealed] = ExpectedCalls[i];
        EXPECT_TRUE(requests[i].starts_with("POST " + path + " HTTP/1.1\r\n")) << path;
        // A plain payload is a JSON object and starts with a brace; one that does not counts as
        // sealed.
        EXPECT_EQ(!PayloadOf(requests[i]).starts_with("{"), sealed) << path;
        // OpenedBody gives "unopened" when decryption fails, so this shows that a sealed body used
        // the server's password. For a plain body it holds by itself.
        EXPECT_NE(OpenedBody(requests[i]), "unopened") << path;
    }
}

TEST_F(CXTest, BodiesHoldTheirMembersInOrderAndOptionalOnesOnlyWhenSet)
{
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":200})") });
    Run(CX::Account::LoginAccountByToken({ .token = "t" }));
    Run(CX::Account::LoginAccountByToken({ .token = "t", .language = "ko" }));
    Run(CX::Notice::List({}));
    Run(CX::Notice::List({ .type = "alert" }));
    // Designated initializers must follow the order in which the record declares its members.
    // Members left out that are not optional are still sent, as 0 or false: current_wave appears
    // as 0, while battleCommands is absent.
    Run(CX::Stage::Clear({ .is_bot_match = true, .difficulty = 2, .is_clear = true, .snapshot_version = 1 }));
    Run(CX::Stage::Clear({ .battleCommands = std::vector<CX::StageClearBattleCommandsItem> { { .actionType = 1,
                               .wave = 2,
                               .timeSec = 3,
                               .values = { 4, 5 } } },
        .bot_document_id = "doc" }));
    // allData is a list of maps from a name to a text. The document travels as that text and not
    // as a nested object, so its quotes come out escaped in the body.
    Run(CX::GameData::SaveAll({ .allData = { { { "UserCurrencyModel", R"({"gold":5})" } } } }));
    Run(CX::Report::Insert({ .is_bot_match = false, .difficulty = 1, .current_wave = 9, .report_type = "afk" }));
    Run(CX::Shop::Purchase({ .receipt = "r", .sdid = "s" }));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 9u);
    // Compared as exact text, so a changed member order fails here even where the JSON would mean
    // the same. Entry i belongs to the i-th call above.
    const std::vector<std::string> expected {
        R"({"token":"t"})",
        R"({"token":"t","language":"ko"})",
        R"({})",
        R"({"type":"alert"})",
        R"({"is_bot_match":true,"difficulty":2,"current_wave":0,"photon_ping_ms":0,"profile":0,"profile_frame":0,)"
        R"("title":0,"level":0,"total_coin_gained":0,"spell_summon_count":0,"prefix":0,"suffix":0,"skin":0,)"
        R"("is_clear":true,"snapshot_version":1})",
        R"({"is_bot_match":false,"difficulty":0,"current_wave":0,"photon_ping_ms":0,"profile":0,"profile_frame":0,)"
        R"("title":0,"level":0,"total_coin_gained":0,"spell_summon_count":0,"prefix":0,"suffix":0,"skin":0,)"
        R"("is_clear":false,"snapshot_version":0,"battleCommands":[{"actionType":1,"wave":2,"timeSec":3,)"
        R"("values":[4,5]}],"bot_document_id":"doc"})",
        R"({"allData":[{"UserCurrencyModel":"{\"gold\":5}"}]})",
        R"({"is_bot_match":false,"difficulty":1,"current_wave":9,"report_type":"afk"})",
        R"({"receipt":"r","att_status":0,"sdid":"s"})",
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(OpenedBody(requests[i]), expected[i]) << i;
}

TEST_F(CXTest, AnswersAreTypedLenientlyAndListAnswersReadArrays)
{
    // Six answers for the six calls below, in the same order. The server picks by request count,
    // so an inserted call would shift the answers of those after it.
    ScriptedServer server({
        HttpAnswer(200, "",
            R"({"code":200,"data":[{"key":"UserCurrencyModel","data":{"gold":5},"lastSaveTime":"t"},)"
            R"({"key":[7]},{"key":"UserInfoModel","data":"text"}]})"),
        HttpAnswer(200, "",
            R"({"code":200,"data":{"userData":{"gamerId":"g","total_login_days":"many","is_admin":true},)"
            R"("linkAccountData":null,"isNewAccount":true}})"),
        HttpAnswer(200, "", R"({"code":200})"),
        HttpAnswer(200, "", R"({"code":5,"hasError":true,"data":[1]})"),
        HttpAnswer(200, "",
            R"({"code":200,"data":{"season":4,"isOpen":true,"tower":"fire",)"
            R"("myRanking":{"wave":30,"ranking":2,"nick_name":"Ann","level":12}}})"),
        HttpAnswer(200, "",
            R"({"code":200,"data":{"found":true,"owner":{"nick_name":"Rin","hero_levels":[{"idx":7,"level":3}]},)"
            R"("commands":[{"actionType":1,"wave":2,"timeSec":3,"values":[4]}]}})"),
    });
    const auto loaded = Run(CX::GameData::LoadAll());
    ASSERT_EQ(loaded.Data.size(), 3u);
    EXPECT_EQ(loaded.Data[0].key, "UserCurrencyModel");
    EXPECT_EQ(loaded.Data[0].data, JsonValue::Parse(R"({"gold":5})"));
    EXPECT_EQ(loaded.Data[1].key, "") << "a member that does not convert is skipped, the element kept";
    EXPECT_EQ(loaded.Data[2].data.AsString(), "text") << "a document may come as text";

    const auto login = Run(CX::Account::LoginAccountByToken({ .token = "t" }));
    ASSERT_TRUE(login.Data.userData);
    EXPECT_EQ(login.Data.userData->gamerId, "g");
    EXPECT_TRUE(login.Data.userData->is_admin);
    // "many" does not convert to a number, so this member stays 0 while its neighbours on both
    // sides are still read.
    EXPECT_EQ(login.Data.userData->total_login_days, 0);
    EXPECT_TRUE(login.Data.isNewAccount);

    const auto bare = Run(CX::Account::LoginAccountByToken({ .token = "t" }));
    EXPECT_TRUE(bare.isRspOK());
    EXPECT_FALSE(bare.Data.userData) << "no data gives the default record";
    // The fourth answer has code 5 and an array where a record is expected. The error code must
    // survive although the data cannot be read.
    const auto failed = Run(CX::Pvp::GetRank());
    EXPECT_FALSE(failed.isRspOK());
    EXPECT_EQ(failed.Code, 5);
    EXPECT_TRUE(failed.Data.rankingList.empty()) << "data of the wrong shape gives the default record";

    const auto board = Run(CX::Idle::GetRank({}));
    EXPECT_EQ(board.Data.season, 4) << "the season block of the base record";
    EXPECT_TRUE(board.Data.isOpen);
    EXPECT_EQ(board.Data.tower, "fire");
    ASSERT_TRUE(board.Data.myRanking);
    EXPECT_EQ(board.Data.myRanking->wave, 30);
    EXPECT_EQ(board.Data.myRanking->ranking, 2);
    EXPECT_EQ(board.Data.myRanking->nick_name, "Ann") << "the player that every board's row names";
    EXPECT_EQ(board.Data.myRanking->level, 12);

    const auto script = Run(CX::Stage::GetBotScript({ .difficulty = 1 }));
    ASSERT_TRUE(script.Data.owner);
    EXPECT_EQ(script.Data.owner->nick_name, "Rin");
    ASSERT_EQ(script.Data.owner->hero_levels->size(), 1u);
    EXPECT_EQ((*script.Data.owner->hero_levels)[0].level, 3);
    ASSERT_EQ(script.Data.commands.size(), 1u);
    EXPECT_EQ(script.Data.commands[0].values, std::vector<std::int64_t> { 4 });
}

TEST(CXRecords, TheOwnerOfARecordedPlayAndABoardRowCarryThePlayersCardFlat)
{
    // Each number differs from the others, so two swapped members would show in the text.
    CX::StageGetBotScriptResponse_Owner owner;
    owner.nick_name = "Rin";
    owner.level = 12;
    owner.profile = 3;
    owner.profile_frame = 4;
    owner.title = 5;
    owner.prefix = 6;
    owner.suffix = 7;
    owner.skin = 8;
    owner.hero_levels = std::vector<CX::StageGetBotScriptResponse_Owner_HeroLevelsItem> { { .idx = 1, .level = 2 } };
    owner.snapshot_version = 9;
    const std::string text = Engine::Json::Write(owner);
    // The card's members stand directly in the owner's object, ahead of hero_levels and
    // snapshot_version, with no nested object around them.
    EXPECT_EQ(text,
        R"({"nick_name":"Rin","level":12,"profile":3,"profile_frame":4,"title":5,"prefix":6,"suffix":7,"skin":8,)"
        R"("hero_levels":[{"idx":1,"level":2}],"snapshot_version":9})");
    const auto copy = Engine::Json::Read<CX::StageGetBotScriptResponse_Owner>(text);
    // Writing the copy again checks the reading in one comparison: a member the reader had dropped
    // would be missing or back at its default.
    EXPECT_EQ(Engine::Json::Write(copy), text);

    const auto row = Engine::Json::Read<CX::PvpGetRankResponse_MyRanking>(
        R"({"gamerId":"g","season":2,"total_score":40,"country_code":"KR","nick_name":"Ann","profile":3,)"
        R"("profile_frame":4,"title":5,"prefix":6,"suffix":7,"skin":8,"level":12,"reward_sent":true,"ranking":1})");
    // The members are listed in another order than in the JSON, since reading goes by name. One
    // tuple comparison covers the fourteen of them.
    const std::tuple read { row.gamerId, row.country_code, row.nick_name, row.level, row.profile, row.profile_frame,
        row.title, row.prefix, row.suffix, row.skin, row.season, row.total_score, row.reward_sent, row.ranking };
    const std::tuple expected { std::string("g"), std::string("KR"), std::string("Ann"), std::int64_t(12),
        std::int64_t(3), std::int64_t(4), std::int64_t(5), std::int64_t(6), std::int64_t(7), std::int64_t(8),
        std::int64_t(2), std::int64_t(40), true, std::int64_t(1) };
    EXPECT_EQ(read, expected);
}

TEST_F(CXTest, AGuestLogsInSavesAndLoadsOnTheLocalBackend)
{
    StartBackend();
    const auto login = LogInAsGuest();
    ASSERT_TRUE(login.isRspOK()) << login.Message.value_or("");
    ASSERT_TRUE(login.Data.userData);
    EXPECT_FALSE(login.Data.userData->gamerId.empty());
    EXPECT_FALSE(login.Data.userData->access_token.empty());

    // The request names no account; the backend knows the player by the session that the login
    // opened, so the login has to come first.
    const auto saved = Run(CX::GameData::SaveAll({ .allData = { { { "UserCurrencyModel", R"({"gold":5})" } } } }));
    ASSERT_TRUE(saved.isRspOK()) << saved.Message.value_or("");
    const auto loaded = Run(CX::GameData::LoadAll());
    ASSERT_TRUE(loaded.isRspOK());
    // A new guest starts without saved documents, so the one just saved is the only one returned.
    ASSERT_EQ(loaded.Data.size(), 1u);
    EXPECT_EQ(loaded.Data[0].key, "UserCurrencyModel");

    // Ends the session, so the next call has to identify the player by token alone. The token is
    // the one from the first answer, still held in `login`.
    Cavrix::Logout();
    const auto byToken = Run(CX::Account::LoginAccountByToken({ .token = login.Data.userData->access_token }));
    ASSERT_TRUE(byToken.isRspOK()) << byToken.Message.value_or("");
    EXPECT_EQ(byToken.Data.userData->gamerId, login.Data.userData->gamerId);
}

} // namespace
} // namespace BackendClientTesting
