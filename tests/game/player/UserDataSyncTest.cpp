/*
 * Runs the upload and download of a player's models against a started test backend. A manager
 * first loads from the save service, then ApplyServerDocuments gives it the server's documents and
 * opens the way for uploads; the periodic ones also wait for the tutorial to be cleared. A change
 * marks its model dirty, an upload that goes through takes the mark away, and Stored reads back
 * what the backend holds. Uploads advance with game time, so the tests step it themselves, and
 * what gets logged is checked through `errors`.
 */
#include "engine/base/Waits.h"
#include "engine/device/Application.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/api/CX.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataServerSync.h"
#include "game/player/UserDataSetup.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/spell/UserRelicModel.h"

namespace Morvane::Template {
namespace {

using BackendClientTesting::BackendClientTest;

// The expected documents spell this index out as 1001, so the two must change together.
constexpr int Gold = 1001;

// Takes the backend and login from one base and the save service and manager start from the other.
// The `dataFolder` of UserDataSetup is not opened here, so the tear-down has none to close.
class UserDataSyncTest : public BackendClientTest, protected Testing::UserDataSetup {
protected:
    // The backend must run before the login. A refused login ends the set-up at the ASSERT, so
    // `userData` is not read from a failed answer.
    void SetUp() override
    {
        BackendClientTest::SetUp();
        ConfigurePendingResultCipher();
        StartBackend();
        const auto login = LogInAsGuest();
        ASSERT_TRUE(login.isRspOK()) << login.Message.value_or("");
        gamerId = login.Data.userData->gamerId;
    }
    // The scenes, and the managers in them, go before the base tears down its own part.
    void TearDown() override
    {
        Engine::Application::Reset(); // a test that closed the game
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }

    // The manager has finished its load but has no server documents yet: a forced save is refused
    // until ApplyServerDocuments is called, even with an empty list.
    Engine::Ref<UserDataManager> NewManager()
    {
        Engine::Ref<UserDataManager> manager;
        Run(StartUserData(manager));
        return manager;
    }
    /// A new player past the tutorial, whose first periodic upload has gone through.
    Engine::Ref<UserDataManager> SyncedManager()
    {
        auto manager = NewManager();
        manager->ApplyServerDocuments({});
        manager->UserTutorialModel()->SetTutorialClear();
        RunSeconds(manager, 4);
        return manager;
    }
    /// The saved documents by key, as the backend returns them.
    std::map<std::string, std::string> Stored()
    {
        const auto loaded = Run(CX::GameData::LoadAll());
        EXPECT_TRUE(loaded.isRspOK());
        std::map<std::string, std::string> documents;
        // A document may come back as a string that holds the text or as a JSON value; both become
        // plain text here, to compare with a model's ToString().
        for (const auto& item : loaded.Data)
            documents[item.key] = item.data.IsString() ? item.data.AsString() : item.data.ToText();
        return documents;
    }
    // Builds the items of a LoadAll answer. Each data text must itself be valid JSON, so a
    // document sent as a string is written with its own quotes and escapes.
    std::vector<CX::GameDataLoadAllResponseItem> Documents(std::vector<std::pair<std::string, std::string>> items)
    {
        std::vector<CX::GameDataLoadAllResponseItem> documents;
        for (auto& [key, data] : items)
            documents.push_back({ .key = key, .data = Engine::JsonValue::Parse(data), .lastSaveTime = "" });
        return documents;
    }
    /// Runs this much game time, then lets an upload in flight end.
    void RunSeconds(const Engine::Ref<UserDataManager>& manager, double seconds)
    {
        // Counts 60 frames to the second: 4 seconds make 240, and the condition holds at its 241st
        // check.
        int frames = static_cast<int>(seconds * 60);
        RunUntil([&] { return --frames < 0; });
        // An upload begun in the last frames would otherwise leave the dirty marks and the
        // backend's documents to chance.
        RunUntil([&] { return !manager->ServerSync()->IsSending(); });
    }

    std::string gamerId;
};

TEST_F(UserDataSyncTest, ANewPlayersModelsAreUploadedByThePeriodicSyncOnceTheTutorialIsCleared)
{
    auto manager = NewManager();
    manager->ApplyServerDocuments({});
    auto currency = manager->UserCurrencyModel();
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 250, "Test", __FILE__));

    // Before the tutorial is cleared nothing goes up.
    RunSeconds(manager, 4);
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(currency->IsDirty());

    manager->UserTutorialModel()->SetTutorialClear();
    RunSeconds(manager, 4);
    const auto stored = Stored();
    EXPECT_EQ(stored.at("UserCurrencyModel"), R"([{"_currencyAmount":250,"_currencyIndex":1001}])");
    EXPECT_EQ(stored.at("UserTutorialModel"), R"({"TutorialIndex":0,"IsTutorialClear":true})");
    EXPECT_FALSE(currency->IsDirty());
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UserDataSyncTest, EveryPeriodicModelTravelsToTheBackendAndBackIntoANewRunUnchanged)
{
    auto manager = NewManager();
    manager->ApplyServerDocuments({});
    manager->UserTutorialModel()->SetTutorialClear();
    manager->UserHeroModel()->SetHeroLevel(20200, 3);
    manager->UserRelicModel()->UnlockRelic(9);
    manager->UserLobbyRewardModel()->Claim(EDifficultyLevel::Hard, 1);
    RunSeconds(manager, 4);
    const auto stored = Stored();
    std::map<std::string, std::string> sent;
    for (const auto& model : manager->GetModelList())
        if (model->IsServerSynced() && model->IsPeriodicSynced()) {
            sent[model->ClassName()] = model->ToString();
            EXPECT_FALSE(model->IsDirty()) << model->ClassName();
        }
    EXPECT_EQ(sent.size(), 43u); // all but the in-battle model and the four kept on the device
    // Compares whole maps, so a document too many on the backend fails as well as a missing or
    // altered one.
    EXPECT_EQ(stored, sent);

    // The next run loads them all into fresh models, which come out alike and clean: but an empty list, which
    // loads as nothing, and the attendance, whose load-time check saves.
    Engine::SceneManager::UnloadAll();
    // The login from SetUp still holds, so LoadAll below answers for the same account.
    auto next = NewManager();
    next->ApplyServerDocuments(Run(CX::GameData::LoadAll()).Data);
    for (const auto& model : next->GetModelList())
        if (sent.contains(model->ClassName())) {
            EXPECT_EQ(model->ToString(), sent.at(model->ClassName())) << model->ClassName();
            const bool staysDirty = sent.at(model->ClassName()) == "[]" || model->ClassName() == "UserAttendanceModel";
            EXPECT_EQ(model->IsDirty(), staysDirty) << model->ClassName();
        }
    EXPECT_EQ(next->UserHeroModel()->GetHeroLevel(20200), 3);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UserDataSyncTest, AnUploadFailingCycleAfterCycleIsLoggedOnceUntilOneGoesThrough)
{
    auto manager = NewManager();
    manager->ApplyServerDocuments({});
    manager->UserTutorialModel()->SetTutorialClear();
    auto currency = manager->UserCurrencyModel();
    // Counts over all of `errors` and by part of the line, so the number is a running total and
    // the rest of the text may differ.
    const auto failures = [&] {
        return std::ranges::count_if(
            errors, [](const std::string& line) { return line.find("saveAll 실패") != std::string::npos; });
    };
    // Ends the simulated outage in its destructor, so that an ASSERT leaving the test early does
    // not carry it into the next one.
    struct Online {
        ~Online() { Engine::NetworkStatus::Simulate(std::nullopt); }
    } online;

    // A player offline for a while: every cycle fails alike, and the models wait dirty.
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 7, "Test", __FILE__));
    // Thirty seconds hold several cycles, as four are enough for one.
    RunSeconds(manager, 30);
    EXPECT_EQ(failures(), 1);
    EXPECT_TRUE(currency->IsDirty());

    // Back online the next cycle sends them; a later outage is news again.
    Engine::NetworkStatus::Simulate(std::nullopt);
    RunSeconds(manager, 4);
    EXPECT_FALSE(currency->IsDirty());
    EXPECT_EQ(Stored().at("UserCurrencyModel"), R"([{"_currencyAmount":7,"_currencyIndex":1001}])");
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 1, "Test", __FILE__));
    // One more line, for a total of 2: the upload that went through in between made the failure
    // worth logging again.
    RunSeconds(manager, 10);
    EXPECT_EQ(failures(), 2);

    // The same outage as the backend itself going away: the device is online again, but the connection fails,
    // with a text that tells how long it took to fail, cycle after cycle. Still the one network failure.
    Engine::NetworkStatus::Simulate(std::nullopt);
    // Kept connections are dropped so that the next upload has to connect anew. No game time is
    // run between going online and stopping the backend, so no cycle can succeed and end the
    // outage.
    Engine::HttpClient::Shared().CloseIdleConnections();
    backend->Stop();
    RunSeconds(manager, 30);
    EXPECT_EQ(failures(), 2);
    EXPECT_TRUE(currency->IsDirty());
}

TEST_F(UserDataSyncTest, AnUploadRefusedForASuspendedAccountIsTheLastOneAndNoError)
{
    auto manager = SyncedManager();
    // Created after SyncedManager, so the first upload of the run is not in its count.
    const auto recorder = Engine::New<BackendClientTesting::TransportRecorder>();
    const auto uploads = [&] { return std::ranges::count(recorder->started, std::string("/v1/gameData/saveAll")); };

    // The block popup stands for good over whatever the player does next: the first refusal ends the uploads.
    SuspendOnBackend(gamerId);
    auto currency = manager->UserCurrencyModel();
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__));
    RunSeconds(manager, 30);
    EXPECT_EQ(uploads(), 1);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 1, "Test", __FILE__));
    // Refused without a request, as the count of 1 below shows. Quitting is not held either,
    // although the currency has changed: there is no last upload to wait for.
    EXPECT_FALSE(Run(manager->ForceServerSaveAsync(true)));
    Engine::Application::Quit();
    EXPECT_FALSE(Engine::Application::IsQuitHeld());
    EXPECT_EQ(uploads(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UserDataSyncTest, AChangeMadeJustBeforeTheGameClosesIsUploadedBeforeItEnds)
{
    auto manager = SyncedManager();

    auto currency = manager->UserCurrencyModel();
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 3, "Test", __FILE__));
    Engine::Application::Quit(); // a second after the change, long before the next periodic upload
    EXPECT_TRUE(Engine::Application::IsQuitHeld());
    // The hold gives the last upload its time, so no seconds are run here; once it is released the
    // change must have arrived.
    RunUntil([] { return !Engine::Application::IsQuitHeld(); });
    EXPECT_FALSE(currency->IsDirty());
    EXPECT_EQ(Stored().at("UserCurrencyModel"), R"([{"_currencyAmount":3,"_currencyIndex":1001}])");
}

TEST_F(UserDataSyncTest, LoadedDocumentsApplyInPlaceMatchingKeysIgnoringCaseAndLeaveTheModelsClean)
{
    auto manager = NewManager();
    const auto currency = manager->UserCurrencyModel();
    std::vector<int64_t> raised;
    // Holds a plain pointer to `raised`, which is declared first and so outlives the listener.
    struct Listener : Engine::Object {
        std::vector<int64_t>* seen;
        void On(const int&, const int64_t& amount) { seen->push_back(amount); }
    };
    auto listener = Engine::New<Listener>();
    listener->seen = &raised;
    currency->OnCurrencyChanged.Subscribe(listener.Get(), &Listener::On);

    // Three kinds of document: a key in lower case whose data is a string with an unknown member
    // inside, a plain object, and a key that no model has. None of them may log an error.
    manager->ApplyServerDocuments(Documents({
        { "usercurrencymodel", R"("[{\"_currencyAmount\":7,\"_currencyIndex\":1001,\"_unknown\":1}]")" },
        { "UserTutorialModel", R"({"IsTutorialClear":true})" },
        { "UserNoSuchModel", R"({"a":1})" },
    }));
    // The same object as before the load, so references and subscriptions taken earlier stay
    // valid.
    EXPECT_EQ(manager->UserCurrencyModel(), currency);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 7);
    EXPECT_EQ(raised, std::vector<int64_t> { 7 });
    EXPECT_FALSE(currency->IsDirty());
    EXPECT_TRUE(manager->UserTutorialModel()->IsTutorialClear());
    EXPECT_EQ(manager->UserTutorialModel()->TutorialIndex(), 0); // absent member keeps its default
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UserDataSyncTest, ADocumentThatFailsToApplyIsLoggedAndNeverOverwrittenByThisRun)
{
    // Puts an amount that is not a number on the backend directly, past the models, to see later
    // whether the run overwrites it.
    const auto stored
        = Run(CX::GameData::SaveAll({ .allData = { { { "UserCurrencyModel", R"([{"_currencyAmount":"엑스"}])" } } } }));
    ASSERT_TRUE(stored.isRspOK());
    auto manager = NewManager();
    manager->ApplyServerDocuments(Documents({
        { "UserCurrencyModel", R"("[{\"_currencyAmount\":\"엑스\"}]")" },
        { "UserTutorialModel", R"({"IsTutorialClear":true})" },
    }));
    // The tutorial document beside it applies without an error. The failing text has 26
    // characters; its two Korean ones take three bytes each in UTF-8, so a byte count would give
    // 30.
    ASSERT_EQ(errors.size(), 1u);
    // Counted in characters as the text reads, not in bytes.
    EXPECT_NE(errors[0].find("테이블 적용 실패: UserCurrencyModel (data 26자)"), std::string::npos) << errors[0];
    errors.clear();

    manager->UserCurrencyModel()->TryAddCurrencyAmount(Gold, 1, "Test", __FILE__);
    // True does not mean that each changed model went up: the currency is left out, and the
    // backend keeps the text it had.
    EXPECT_TRUE(Run(manager->ForceServerSaveAsync(false)));
    EXPECT_EQ(Stored().at("UserCurrencyModel"), R"([{"_currencyAmount":"엑스"}])");
}

TEST_F(UserDataSyncTest, AForcedSaveBeforeAttachIsRefusedAndAChangeDuringAnUploadStaysDirty)
{
    auto manager = NewManager();
    EXPECT_FALSE(Run(manager->ForceServerSaveAsync(true)));
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();

    manager->ApplyServerDocuments({});
    auto currency = manager->UserCurrencyModel();
    currency->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__);
    // The upload carries the text from its start, 5, while the model goes on to 10. When the call
    // ends the model must stay dirty, or the second 5 would not be sent.
    auto upload = manager->ForceServerSaveAsync(true);
    currency->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__); // lands while the call is in flight
    EXPECT_TRUE(Run(upload));
    EXPECT_TRUE(currency->IsDirty());
    EXPECT_EQ(Stored().at("UserCurrencyModel"), R"([{"_currencyAmount":5,"_currencyIndex":1001}])");

    Run(manager->StopServerSyncAsync());
    // Refused while the sync is stopped; after the resume the same call sends the waiting 10.
    EXPECT_FALSE(Run(manager->ForceServerSaveAsync(true)));
    manager->ResumeServerSync();
    EXPECT_TRUE(Run(manager->ForceServerSaveAsync(true)));
    EXPECT_FALSE(currency->IsDirty());
}

TEST_F(UserDataSyncTest, CurrencyRefusesANegativeBalanceAndLabelsChangesWithTheCallersFile)
{
    auto manager = NewManager();
    auto currency = manager->UserCurrencyModel();
    struct Listener : Engine::Object {
        std::vector<std::string> categories;
        void On(const int&, const int64_t&, const int64_t&, const std::string& category, const std::string&)
        {
            categories.push_back(category);
        }
    };
    auto listener = Engine::New<Listener>();
    currency->OnCurrencyChangedWithSource.Subscribe(listener.Get(), &Listener::On);
    const int before = currency->ChangeVersion();
    // The balance is 0, so -1 is refused and the version does not move.
    EXPECT_FALSE(currency->TryAddCurrencyAmount(Gold, -1, "Spend", "src/game/ui/Shop.cpp"));
    EXPECT_EQ(currency->ChangeVersion(), before);
    EXPECT_TRUE(currency->TryAddCurrencyAmount(Gold, 3, "Gain", "src/game/ui/Shop.cpp"));
    EXPECT_TRUE(currency->TryAddCurrencyAmount(Gold, -3, "Spend", ""));
    currency->SetCurrencyAmount(Gold, 0, "Same", "x.cpp"); // unchanged: counted, not reported
    EXPECT_EQ(listener->categories, (std::vector<std::string> { "Shop", "Unknown" }));
    // Three calls count: up to 3, down to 0, and 0 over 0. The first two reach the listener,
    // labelled with the file name without folder and extension, or Unknown where no file is given.
    EXPECT_EQ(currency->ChangeVersion(), before + 3);
}

} // namespace
} // namespace Morvane::Template
