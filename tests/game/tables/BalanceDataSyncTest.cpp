/*
 * Runs the balance sync against scripted answers or the local backend and checks what it leaves
 * behind: the tables in the store, the dictionary, the cache files and the hash map in the
 * preferences. A sync first asks for table names with their hashes, then downloads in one request
 * the tables whose hash differs from the remembered one. Hero_Def becomes HeroDef for the cache
 * file and the hash key, while the request repeats the name as the server wrote it. Scripted
 * answers must stand in the order of the requests they serve.
 */
#include "engine/device/AtomicFile.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/api/CX.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/balance/BalanceDataSyncService.h"
#include "game/tables/balance/BalanceLocalizationInjector.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/spell/SpecData_SpellAwakeningReset.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using BackendClientTesting::DataAnswer;
using BackendClientTesting::OpenedBody;
using BackendClientTesting::ScriptedServer;
using Engine::Testing::HttpAnswer;

// Fixture with one table made of rows and one that is a single object, because a download can have
// either JSON shape and each is applied differently.
class BalanceDataSync : public BackendClientTesting::BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        store = std::make_shared<SpecDataManager>();
        store->SpecDataList({ std::make_shared<SpecData_HeroDef>(), std::make_shared<SpecData_SpellAwakeningReset>() });
        setting = Engine::New<LocalizationSetting>();
        setting->SetLanguage(ELocalization::En);
        dictionary = Engine::New<LocalizationDictionary>(Engine::Ref<LocalizationSetting>(setting));
        dictionary->Enable();
    }
    void TearDown() override
    {
        dictionary->DestroyImmediate();
        BackendClientTest::TearDown();
    }
    // Builds a new service for each call, so a second sync in one test behaves like another start:
    // what it knows comes from the disk, the preferences and the store.
    void Sync()
    {
        auto service = Engine::New<BalanceDataSyncService>(
            store, Engine::DataFolder::Current(), Engine::Ref<LocalizationDictionary>(dictionary));
        Run(service->SyncAsync({}));
    }
    // Takes the name without underscores, so the table listed as Hero_Def is found under HeroDef.
    std::filesystem::path Cache(const std::string& name) const
    {
        return Engine::DataFolder::Current().Path() / "BalanceData" / (name + ".json");
    }
    std::string Hashes() { return Preferences().GetString("BalanceData.HashCache"); }
    std::shared_ptr<SpecData_HeroDef> Heroes() { return store->GetSpecData<SpecData_HeroDef>(); }

    std::shared_ptr<SpecDataManager> store;
    Engine::Owned<LocalizationSetting> setting;
    Engine::Owned<LocalizationDictionary> dictionary;
};

TEST_F(BalanceDataSync, FirstStartDownloadsAppliesAndCachesEveryTableButTheExcludedOne)
{
    // The three failures use up the first three tries at the name list; the fourth try gets the
    // list and the fifth request is the download. A table may be named by balance_name or
    // tableName, and its content may be nested JSON, JSON inside a string, or sit under data.
    ScriptedServer server({ HttpAnswer(500, "", ""), HttpAnswer(500, "", ""), HttpAnswer(500, "", ""),
        DataAnswer(R"([{"balance_name": "Hero_Def", "hash": "h1"}, {"tableName": "Currency_Data", "hash": "x"},
            {"balance_name": "SpellAwakeningReset", "hash": "r1"}, {"tableName": "Localization", "hash": "l1"}])"),
        DataAnswer(R"([{"balance_name": "Hero_Def", "hash": "h1", "jsonData": [{"HeroIdx": 20100}]},
            {"balance_name": "SpellAwakeningReset", "hash": "r1", "jsonData": "{\"_resetCost\": 7}"},
            {"tableName": "Localization", "hash": "l1", "data": [{"Key": "a", "En": "A"}]}])") });
    const double started = Engine::Time::UnscaledTime();
    Sync();
    EXPECT_GE(Engine::Time::UnscaledTime() - started, 6.0); // three failures, each followed by a 2 s wait
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 5u);
    // Currency_Data is listed with a hash but not asked for, and the other names keep the server's
    // spelling and order.
    EXPECT_EQ(OpenedBody(requests[4]), R"({"balanceNames":["Hero_Def","SpellAwakeningReset","Localization"]})");
    EXPECT_TRUE(Heroes()->GetHeroData(20100));
    EXPECT_EQ(store->GetSpecData<SpecData_SpellAwakeningReset>()->ResetCost(), 7);
    EXPECT_EQ(dictionary->GetText("a"), "A");
    // The nested value is written back as compact text, hence no space after the colon.
    EXPECT_EQ(Engine::AtomicFile::ReadText(Cache("HeroDef")), R"([{"HeroIdx":20100}])");
    EXPECT_NE(Hashes().find(R"("HeroDef":"h1")"), std::string::npos);
    EXPECT_EQ(Hashes().find("CurrencyData"), std::string::npos);
}

TEST_F(BalanceDataSync, MatchingHashesApplyTheCacheWithoutADownload)
{
    std::filesystem::create_directories(Cache("HeroDef").parent_path());
    // The cached text begins with a byte order mark and a space, and has to parse all the same.
    Engine::AtomicFile::Write(Cache("HeroDef"), std::string_view("\xEF\xBB\xBF [{\"HeroIdx\": 20900}]"));
    // The remembered key is HeroDef while the server lists Hero_Def, so the hashes match only
    // after the name is reduced.
    Preferences().SetString("BalanceData.HashCache", R"({"HeroDef": "h1"})");
    ScriptedServer server({ DataAnswer(R"([{"balance_name": "Hero_Def", "hash": "h1"}])") });
    Sync();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(Heroes()->GetHeroData(20900));
}

TEST_F(BalanceDataSync, ABrokenDownloadIsStillCachedUnderItsHash)
{
    // A hash map that does not parse counts as empty: the sync goes on and downloads the table.
    Preferences().SetString("BalanceData.HashCache", "{broken");
    ScriptedServer server(
        { DataAnswer(R"([{"balance_name": "Hero_Def", "hash": "h2"}, {"tableName": "", "balance_name": "HeroDef"}])"),
            DataAnswer(R"([{"balance_name": "Hero_Def", "hash": "h2", "jsonData": "[{\"HeroIdx\": \"x\"}]"},
            {"balance_name": "HeroDef", "jsonData": null, "data": [{"HeroIdx": 1}]}])") });
    Sync();
    EXPECT_EQ(OpenedBody(server.Requests().at(1)), R"({"balanceNames":["Hero_Def"]})"); // "" names no table
    EXPECT_TRUE(Heroes()->datas.empty());
    EXPECT_TRUE(std::filesystem::exists(Cache("HeroDef")));
    // The content was unusable, but its hash is kept with the file, so a later sync that lists h2
    // again reads the cache instead of downloading.
    EXPECT_NE(Hashes().find("h2"), std::string::npos);
}

TEST_F(BalanceDataSync, ABrokenOverrideLeavesTheTableAsItWas)
{
    ApplyTableJson(*Heroes(), R"([{"HeroIdx": 20100}])");
    const auto reset = store->GetSpecData<SpecData_SpellAwakeningReset>();
    // Both members get known values, since the override below has a readable currency index ahead
    // of its broken cost and a partial write would show as 90003.
    ApplyTableJson(*reset, R"({"_resetCurrencyIdx": 90002, "_resetCost": 5})");
    ScriptedServer server({ DataAnswer(R"([{"balance_name": "HeroDef", "hash": "h1"},
            {"balance_name": "SpellAwakeningReset", "hash": "r1"}])"),
        DataAnswer(R"([{"balance_name": "HeroDef", "hash": "h1", "jsonData": "[{\"HeroIdx\": 20200}, {\"HeroIdx\": \"x\"}]"},
            {"balance_name": "SpellAwakeningReset", "hash": "r1",
             "jsonData": "{\"_resetCurrencyIdx\": 90003, \"_resetCost\": \"x\"}"}])") });
    Sync();
    EXPECT_TRUE(Heroes()->GetHeroData(20100));
    // Row 20200 is valid by itself, but the row after it is not; the rows are replaced as a whole
    // or not at all.
    EXPECT_FALSE(Heroes()->GetHeroData(20200));
    EXPECT_EQ(reset->ResetCurrencyIdx(), 90002) << "no member of a broken object is written";
    EXPECT_EQ(reset->ResetCost(), 5);
}

TEST_F(BalanceDataSync, NamesThatAreNoFileNameNeverReachTheDisk)
{
    // The first two names hold path separators and are left out of the request. The download then
    // offers ../x unasked, so the name has to be refused on that path as well.
    ScriptedServer server({ DataAnswer(
                                R"([{"balance_name": "../x", "hash": "1"}, {"balance_name": "Hero/Def", "hash": "1"},
            {"balance_name": "HeroDef", "hash": "1"}])"),
        DataAnswer(
            R"([{"balance_name": "../x", "hash": "1", "jsonData": "[]"}, {"balance_name": "HeroDef", "jsonData": "[]"}])") });
    Sync();
    EXPECT_EQ(OpenedBody(server.Requests().at(1)), R"({"balanceNames":["HeroDef"]})");
    // From inside BalanceData, ../x.json would land here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(Engine::DataFolder::Current().Path() / "x.json"));
    // The list gave HeroDef a hash but its download carries none, and the map stays empty.
    EXPECT_EQ(Hashes(), "{}");
}

TEST_F(BalanceDataSync, AFailedCacheWriteDoesNotRememberTheHash)
{
    // A plain file takes the folder's name, so no cache file can be created beneath it.
    std::ofstream(Engine::DataFolder::Current().Path() / "BalanceData") << "a file where the folder belongs";
    ScriptedServer server({ DataAnswer(R"([{"balance_name": "HeroDef", "hash": "h1"}])"),
        DataAnswer(R"([{"balance_name": "HeroDef", "hash": "h1", "jsonData": [{"HeroIdx": 20100}]}])") });
    Sync();
    EXPECT_TRUE(Heroes()->GetHeroData(20100)); // applied all the same
    // Without the file the hash must not be kept, or the next start would skip the download and
    // find no cache to apply.
    EXPECT_EQ(Hashes().find("h1"), std::string::npos);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("HeroDef"), std::string::npos);
}

TEST_F(BalanceDataSync, TheLocalBackendServesItsOverrideFolder)
{
    StartBackend();
    // The backend's folder lies beside the data folder, not inside it.
    const auto balance = Engine::DataFolder::Current().Path().parent_path() / "backend" / "balance";
    std::filesystem::create_directories(balance);
    Engine::AtomicFile::Write(balance / "HeroDef.json", std::string_view(R"([{"HeroIdx": 21400, "ParentIdx": 0}])"));
    const auto login = LogInAsGuest();
    ASSERT_TRUE(login.isRspOK());
    Sync();
    EXPECT_TRUE(Heroes()->GetHeroData(21400));
    // Empties the table so that finding 21400 again proves the second sync applied it.
    Heroes()->datas.Replace(std::vector<HeroDefData> {});
    Sync(); // the second start applies the cached file
    EXPECT_TRUE(Heroes()->GetHeroData(21400));
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

TEST_F(BalanceDataSync, TheLocalisationTableReplacesTheDictionaryByLanguageColumns)
{
    dictionary->AddLocalization([] {
        LocalizationData old;
        old.SetKey("old");
        old.AddLanguage({ ELocalization::En, "Old" });
        return old;
    }());
    const auto injector = Engine::New<BalanceLocalizationInjector>(Engine::Ref<LocalizationDictionary>(dictionary));
    // Column names are trimmed and matched to languages without regard to case, so " en " and "KR"
    // count while "Notes" and "key" do not. Of the six elements, those without a key and those
    // that are no object are skipped, which leaves "hi" and "count".
    const auto entries = injector->ParseLocalizationList(R"([
        {"Key": "hi", " en ": "Hi", "KR": "안녕", "Notes": "ignored", "key": "not a language"},
        {"Key": "", "En": "no key"}, {"En": "no key either"}, 7, "text",
        {"Key": "count", "En": 3}])");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key, "hi");
    ASSERT_EQ(entries[0].LanguageList.size(), 2u);
    EXPECT_EQ(entries[0].GetText(ELocalization::En), "Hi");
    EXPECT_EQ(entries[0].GetText(ELocalization::Kr), "안녕");
    // A number in a language column is taken as its text.
    EXPECT_EQ(entries[1].GetText(ELocalization::En), "3");

    // An object at the top level is refused like text that is no JSON: the table has to be an
    // array.
    EXPECT_FALSE(Run(injector->InjectAsync(R"({"Key": "hi"})")));
    EXPECT_FALSE(Run(injector->InjectAsync("not json")));
    EXPECT_EQ(dictionary->GetText("old"), "Old") << "a table that does not parse changes nothing";
    EXPECT_TRUE(Run(injector->InjectAsync(R"([{"Key": "hi", "En": "Hi"}])")));
    EXPECT_EQ(dictionary->GetText("hi"), "Hi");
    // A missing key comes back as itself, so the lower-case "old" shows that the entry is gone.
    EXPECT_EQ(dictionary->GetText("old"), "old") << "the whole dictionary is replaced";
}

TEST_F(BalanceDataSync, ASyncNeedsTheStoreAndTheDictionary)
{
    // The constructor refuses a missing dictionary or store, so the error appears before a sync
    // can start.
    EXPECT_THROW(BalanceDataSyncService(store, Engine::DataFolder::Current(), {}), std::invalid_argument);
    EXPECT_THROW(
        BalanceDataSyncService({}, Engine::DataFolder::Current(), Engine::Ref<LocalizationDictionary>(dictionary)),
        std::invalid_argument);
}

} // namespace
} // namespace Morvane::Template
