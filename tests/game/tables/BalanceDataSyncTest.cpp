#include "engine/base/CompletionSource.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Time.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Preferences.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/balance/BalanceDataSyncService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/spell/SpecData_SpellAwakeningReset.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace Morvane::Template {
namespace {

/// Answers the two table calls from scripted JSON, failing the first few hash calls when asked to.
class ScriptedBalanceServer final : public Engine::Object, public IBalanceServer {
public:
    std::string hashList = "[]";
    std::string download = "[]";
    int failuresLeft = 0;
    int hashCalls = 0;
    std::vector<std::vector<std::string>> requested;

    Engine::Task<BalanceResponse> GetBalanceHash() override
    {
        ++hashCalls;
        if (failuresLeft > 0) {
            --failuresLeft;
            return Ready({});
        }
        return Ready({ true, Engine::JsonValue::Parse(hashList) });
    }
    Engine::Task<BalanceResponse> GetBalanceData(std::vector<std::string> balanceNames) override
    {
        requested.push_back(balanceNames);
        return Ready({ true, Engine::JsonValue::Parse(download) });
    }

private:
    static Engine::Task<BalanceResponse> Ready(BalanceResponse answer)
    {
        Engine::CompletionSource<BalanceResponse> source;
        source.TrySetResult(std::move(answer));
        return source.Task();
    }
};

class BalanceDataSync : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        folder = std::filesystem::temp_directory_path() / ("balance-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        preferences = std::make_unique<Engine::Preferences>(folder / "prefs.json");
        store = std::make_shared<SpecDataManager>();
        store->SpecDataList({ std::make_shared<SpecData_HeroDef>(), std::make_shared<SpecData_SpellAwakeningReset>() });
        server = Engine::New<ScriptedBalanceServer>();
    }
    void TearDown() override
    {
        Engine::FrameLoop::Shutdown();
        Engine::Time::Reset();
        preferences.reset();
        std::filesystem::remove_all(folder);
    }
    void Sync()
    {
        auto service = Engine::New<BalanceDataSyncService>(store, *preferences, folder,
            Engine::Ref<IBalanceServer>(server.Get(), server.Get()), "Localization", [this](const std::string& json) {
                localization = json;
                return true;
            });
        Engine::Task<> task = service->SyncAsync({});
        for (int frame = 0; frame < 2000 && !task.IsDone(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // lets the worker parse
            Engine::Time::AdvanceVirtual(0.05);
            Engine::FrameLoop::Step();
        }
        ASSERT_TRUE(task.IsDone());
        task.Result();
    }
    std::shared_ptr<SpecData_HeroDef> Heroes() { return store->GetSpecData<SpecData_HeroDef>(); }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> preferences;
    std::shared_ptr<SpecDataManager> store;
    Engine::Owned<ScriptedBalanceServer> server;
    std::string localization;
};

TEST_F(BalanceDataSync, FirstStartDownloadsAppliesAndCachesEveryTableButTheExcludedOne)
{
    server->failuresLeft = 3;
    server->hashList = R"([{"balance_name": "Hero_Def", "hash": "h1"}, {"tableName": "Currency_Data", "hash": "x"},
        {"balance_name": "SpellAwakeningReset", "hash": "r1"}, {"tableName": "Localization", "hash": "l1"}])";
    server->download = R"([{"balance_name": "Hero_Def", "hash": "h1", "jsonData": [{"HeroIdx": 20100}]},
        {"balance_name": "SpellAwakeningReset", "hash": "r1", "jsonData": "{\"_resetCost\": 7}"},
        {"tableName": "Localization", "hash": "l1", "data": [{"Key": "a", "En": "A"}]}])";
    Sync();
    EXPECT_EQ(server->hashCalls, 4); // three failures, each followed by a wait
    ASSERT_EQ(server->requested.size(), 1u);
    EXPECT_EQ(server->requested[0], (std::vector<std::string> { "Hero_Def", "SpellAwakeningReset", "Localization" }));
    EXPECT_TRUE(Heroes()->GetHeroData(20100));
    EXPECT_EQ(store->GetSpecData<SpecData_SpellAwakeningReset>()->ResetCost(), 7);
    EXPECT_EQ(localization, R"([{"Key":"a","En":"A"}])");
    EXPECT_EQ(Engine::AtomicFile::ReadText(folder / "BalanceData/HeroDef.json"), R"([{"HeroIdx":20100}])");
    EXPECT_NE(preferences->GetString("BalanceData.HashCache").find("\"HeroDef\":\"h1\""), std::string::npos);
}

TEST_F(BalanceDataSync, MatchingHashesApplyTheCacheWithoutADownload)
{
    std::filesystem::create_directories(folder / "BalanceData");
    Engine::AtomicFile::Write(
        folder / "BalanceData/HeroDef.json", std::string_view("\xEF\xBB\xBF [{\"HeroIdx\": 20900}]"));
    preferences->SetString("BalanceData.HashCache", R"({"HeroDef": "h1"})");
    server->hashList = R"([{"balance_name": "Hero_Def", "hash": "h1"}])";
    Sync();
    EXPECT_TRUE(server->requested.empty());
    EXPECT_TRUE(Heroes()->GetHeroData(20900));
}

TEST_F(BalanceDataSync, ABrokenDownloadIsStillCachedAndAChangedHashIsFetchedAgain)
{
    preferences->SetString("BalanceData.HashCache", "{broken");
    server->hashList = R"([{"balance_name": "Hero_Def", "hash": "h2"}, {"tableName": "", "balance_name": "HeroDef"}])";
    server->download = R"([{"balance_name": "Hero_Def", "hash": "h2", "jsonData": "[{\"HeroIdx\": \"x\"}]"},
        {"balance_name": "HeroDef", "jsonData": null, "data": [{"HeroIdx": 1}]}])";
    Sync();
    EXPECT_EQ(server->requested.at(0), std::vector<std::string> { "Hero_Def" }); // "" names no table
    EXPECT_TRUE(Heroes()->datas.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "BalanceData/HeroDef.json"));
    EXPECT_NE(preferences->GetString("BalanceData.HashCache").find("h2"), std::string::npos);
}

TEST_F(BalanceDataSync, NamesThatAreNoFileNameNeverReachTheDisk)
{
    server->hashList = R"([{"balance_name": "../x", "hash": "1"}, {"balance_name": "Hero/Def", "hash": "1"}])";
    Sync();
    EXPECT_TRUE(server->requested.empty());
    server->hashList = R"([{"balance_name": "HeroDef", "hash": "1"}])";
    server->download = R"([{"balance_name": "../x", "hash": "1", "jsonData": "[]"}])";
    Sync();
    EXPECT_FALSE(std::filesystem::exists(folder / "x.json"));
    EXPECT_EQ(preferences->GetString("BalanceData.HashCache"), "{}");
}

TEST_F(BalanceDataSync, AFailedCacheWriteDoesNotRememberTheHash)
{
    std::ofstream(folder / "BalanceData") << "a file where the folder belongs";
    server->hashList = R"([{"balance_name": "HeroDef", "hash": "h1"}])";
    server->download = R"([{"balance_name": "HeroDef", "hash": "h1", "jsonData": [{"HeroIdx": 20100}]}])";
    Sync();
    EXPECT_TRUE(Heroes()->GetHeroData(20100)); // applied all the same
    EXPECT_EQ(preferences->GetString("BalanceData.HashCache").find("h1"), std::string::npos);
}

} // namespace
} // namespace Morvane::Template
