/*
 * Saves game documents as a list of one-key objects whose values are JSON text, and checks what
 * loads back: the latest text for a key, parsed, and only for the account that saved it. A batch
 * with a bad entry stores nothing, and saved documents outlive a server restart. The last test
 * puts table overrides in a balance folder while the server runs and compares the hashes that two
 * calls give for them.
 */
#include "BackendFixture.h"
#include "engine/device/AtomicFile.h"

namespace Backend::Testing {
namespace {

using GameDataCallsTest = BackendTest;

Json SaveAllBody(std::initializer_list<std::pair<std::string, std::string>> documents)
{
    // Starting from an array makes an empty list travel as [], where a default Json would be null.
    Json all = Json::array();
    for (const auto& [key, text] : documents)
        all.push_back({ { key, text } });
    return { { "allData", all } };
}

TEST_F(GameDataCallsTest, SavedDocumentsLoadBackPerModelAndStayWithTheirAccount)
{
    auto alice = NewClient(), bob = NewClient();
    ASSERT_EQ(alice.LoginGuest("alice").code, 200);
    ASSERT_EQ(bob.LoginGuest("bob").code, 200);
    ASSERT_EQ(alice
                  .Call("/v1/gameData/saveAll",
                      SaveAllBody({ { "UserInfoModel", R"({"_level":4,"_exp":10})" },
                          { "UserCurrencyModel", R"([{"_currencyAmount":50,"_currencyIndex":2}])" } }),
                      false)
                  .code,
        200);
    // Saving the same key again replaces its text and leaves the currency document alone, so two
    // documents load below and not three.
    ASSERT_EQ(
        alice.Call("/v1/gameData/saveAll", SaveAllBody({ { "UserInfoModel", R"({"_level":5,"_exp":0})" } }), false)
            .code,
        200);

    const auto loaded = alice.Call("/v1/gameData/loadAll", Json::object(), false).data;
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]["key"], "UserCurrencyModel");
    EXPECT_EQ(loaded[0]["data"][0]["_currencyAmount"], 50);
    EXPECT_EQ(loaded[1]["key"], "UserInfoModel");
    EXPECT_EQ(loaded[1]["data"]["_level"], 5);
    EXPECT_FALSE(loaded[1]["lastSaveTime"].get<std::string>().empty());
    EXPECT_EQ(bob.Call("/v1/gameData/loadAll", Json::object(), false).data, Json::array());

    const auto one = alice.Call("/v1/gameData/load", { { "key", "UserInfoModel" } }, false);
    EXPECT_EQ(one.data["data"]["_exp"], 0);
    // Asking for one missing key is refused, while loadAll for the same empty account succeeds
    // with an empty array.
    EXPECT_EQ(bob.Call("/v1/gameData/load", { { "key", "UserInfoModel" } }, false).code, Codes::NotFound);
}

TEST_F(GameDataCallsTest, ABatchWithOneBadDocumentStoresNone)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("device").code, 200);
    // In each batch the bad entry follows a valid one: text that does not parse, a key shaped like
    // a path, a number where text belongs. Storing entries one by one as they are read would leave
    // UserInfoModel behind, which the loadAll check below would catch.
    const Json bad[] = { SaveAllBody({ { "UserInfoModel", R"({"_level":2})" }, { "UserTutorialModel", "{not json" } }),
        SaveAllBody({ { "UserInfoModel", R"({"_level":2})" }, { "../escape", "{}" } }),
        Json { { "allData", Json::array({ { { "UserInfoModel", "{}" } }, { { "UserTutorialModel", 5 } } }) } } };
    for (const auto& body : bad)
        EXPECT_EQ(client.Call("/v1/gameData/saveAll", body, false).code, Codes::BadRequest) << body.dump();
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).data, Json::array());
}

TEST_F(GameDataCallsTest, SavesSurviveARestart)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("device").code, 200);
    ASSERT_EQ(
        client.Call("/v1/gameData/saveAll", SaveAllBody({ { "UserTutorialModel", R"({"TutorialIndex":3})" } }), false)
            .code,
        200);
    Restart();
    auto again = NewClient();
    // The same guest name leads back to the same account, so a new client object finds the old
    // documents.
    ASSERT_EQ(again.LoginGuest("device").code, 200);
    EXPECT_EQ(again.Call("/v1/gameData/loadAll", Json::object(), false).data[0]["data"]["TutorialIndex"], 3);
}

TEST_F(GameDataCallsTest, TableOverridesComeFromTheFolderWithTheirHashes)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("device").code, 200);
    const auto none = client.Call("/v1/server-v2/getBalanceHash", Json::object());
    EXPECT_EQ(none.code, 200);
    EXPECT_EQ(none.data, Json::array());

    std::filesystem::create_directories(folder.Path() / "balance");
    Engine::AtomicFile::Write(folder.Path() / "balance" / "HeroDef.json", std::string_view(R"([{"Idx":1}])"));
    // This text does not parse, so the table is left out and only HeroDef is listed. The folder
    // did not exist at the first call, so the server has to look at it again for the second.
    Engine::AtomicFile::Write(folder.Path() / "balance" / "Broken.json", std::string_view("{"));
    const auto hashes = client.Call("/v1/server-v2/getBalanceHash", Json::object()).data;
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_EQ(hashes[0]["balance_name"], "HeroDef");
    EXPECT_EQ(hashes[0]["hash"].get<std::string>().size(), 64u);

    // The name that points out of the folder is dropped without failing the call, and HeroDef
    // still comes back with its exact text and the hash listed above.
    const auto data
        = client.Call("/v1/server-v2/getBalanceData", { { "balanceNames", { "HeroDef", "../settings" } } }).data;
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["jsonData"], R"([{"Idx":1}])");
    EXPECT_EQ(data[0]["hash"], hashes[0]["hash"]);
}

} // namespace
} // namespace Backend::Testing
