#include "game/scenes/SceneInitializer_Title.h"

#include "engine/device/LoopbackServer.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/account/AccountLoginService.h"
#include "game/backend/account/LinkAccountDataReader.h"
#include "game/backend/account/SessionTokenStore.h"
#include "game/core/Crypto.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/services/IServerStatusService.h"
#include "game/services/ServerStatusManager.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "platform/DesktopServices.h"

#include <algorithm>
#include <fstream>

namespace BackendClientTesting {
namespace {

using namespace Morvane::Template;

/// What the title's flow told the splash.
class TitleEvents final : public Engine::Object {
public:
    void Completed() { ++completed; }
    void PanelRequired() { ++panelRequired; }
    int completed = 0;
    int panelRequired = 0;
};

/// The whole game started in this process as the program starts it (base scene, global services, title scene), over
/// the local backend on a loopback port, on the virtual clock.
class SceneInitializer_TitleTest : public BackendClientTest {
protected:
    void TearDown() override
    {
        if (channel) {
            channel->OnSceneInitializeComplete.Unsubscribe(events.Get(), &TitleEvents::Completed);
            channel->OnLoginPanelRequired.Unsubscribe(events.Get(), &TitleEvents::PanelRequired);
        }
        Engine::Testing::UnloadScenes();
        GlobalServiceLocator::Instance().Clear();
        BackendClientTest::TearDown();
    }

    /// The local backend with its settings changed by `edit`.
    void StartBackendWith(const std::function<void(Backend::BackendSettings&)>& edit)
    {
        Backend::BackendSettings settings;
        settings.dataDir = backendFolder.Path() / "backend";
        settings.workerThreads = 4;
        edit(settings);
        backend = std::make_unique<Backend::BackendServer>(settings);
        backend->Start();
        Cavrix::LoadConnection(settings.dataDir / "connection.json");
    }

    /// Starts the game and listens to the title's channel from the moment the base scene holds it.
    void StartGame()
    {
        Morvane::Platform::InstallDesktopServices();
        ServiceInitializer::StartGame("content").Forget();
        RunUntil([] { return Engine::SceneManager::IsLoaded("0_Base"); });
        ASSERT_TRUE(Engine::SceneManager::IsLoaded("0_Base"));
        channel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
        ASSERT_TRUE(channel);
        channel->OnSceneInitializeComplete.Subscribe(events.Get(), &TitleEvents::Completed);
        channel->OnLoginPanelRequired.Subscribe(events.Get(), &TitleEvents::PanelRequired);
    }

    /// Runs `seconds` of game time.
    static void RunFor(double seconds)
    {
        const double end = Engine::Time::UnscaledTime() + seconds;
        RunUntil([end] { return Engine::Time::UnscaledTime() >= end; }, 1.0 / 30);
    }

    int Calls(const std::string& path) const
    {
        return static_cast<int>(std::count(recorder->started.begin(), recorder->started.end(), path));
    }
    bool Blocking() const
    {
        const auto status = GlobalServiceLocator::Instance().Get<IServerStatusService>();
        const auto manager = Engine::RefCast<ServerStatusManager>(status);
        return manager && manager->IsBlocking();
    }

    Engine::Testing::TemporaryFolder backendFolder;
    Engine::Owned<TransportRecorder> recorder = Engine::New<TransportRecorder>();
    Engine::Owned<TitleEvents> events = Engine::New<TitleEvents>();
    Engine::Ref<ServiceEventChannel> channel;
};

TEST_F(SceneInitializer_TitleTest, ANewPlayerIsLoggedInAndLoadedWithTheBackendsTablesBeforeTheGameMayBeEntered)
{
    // The backend overrides one design table: the sync must apply it before completion.
    std::filesystem::create_directories(backendFolder.Path() / "backend" / "balance");
    std::ofstream(backendFolder.Path() / "backend" / "balance" / "Bounty.json")
        << R"([{"Idx": 1, "EnemyIndex": 304001, "Difficulty_Level": "Tutorial", "Level": 1, "EnemyHealth": 2400,)"
           R"( "RewardIndex": 91001, "RewardAmount": 777, "EnemySpeed": 1.2, "Timeout": 40, "CoolTime": 30,)"
           R"( "Damage": 1, "BountyIcon": "bounties/gold_snail/full"}])";
    StartBackendWith([](Backend::BackendSettings&) { });
    StartGame();
    RunUntil([&] { return events->completed > 0; });

    ASSERT_EQ(events->completed, 1);
    EXPECT_EQ(events->panelRequired, 0) << "a new device logs in as its guest";
    EXPECT_EQ(Calls("/v1/gameData/loadAll"), 1);
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    ASSERT_TRUE(tables);
    const auto bounty = tables->GetSpecData<SpecData_Bounty>()->GetBountyData(1);
    ASSERT_TRUE(bounty);
    EXPECT_EQ(bounty->RewardAmount, 777);
    EXPECT_FALSE(SessionTokenStore().Load().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The two backend gates ahead of the login: maintenance answers every call with its code and blocks the game
// behind its popup; a required update never lets the version check finish. Neither lets the game be entered.
struct GateCase {
    const char* name;
    std::function<void(Backend::BackendSettings&)> edit;
    bool logsIn;
    int panelRequired;
};

class SceneInitializer_TitleGateTest : public SceneInitializer_TitleTest,
                                       public ::testing::WithParamInterface<GateCase> { };

TEST_P(SceneInitializer_TitleGateTest, TheGameCannotBeEnteredWhileTheBackendHoldsThePlayerOnTheTitle)
{
    StartBackendWith(GetParam().edit);
    StartGame();
    RunUntil([&] { return Calls("/v1/server-v2/connInfo") > 0; });
    RunFor(8);
    EXPECT_EQ(events->completed, 0);
    EXPECT_EQ(Calls("/v1/gameData/loadAll"), 0);
    EXPECT_EQ(Calls("/v1/account/createAccountOrLogin") > 0, GetParam().logsIn);
    EXPECT_EQ(events->panelRequired, GetParam().panelRequired) << "a refused guest is left to the login panel";
    EXPECT_TRUE(Blocking()) << "the backend's popup covers the title";
}

INSTANTIATE_TEST_SUITE_P(Gates, SceneInitializer_TitleGateTest,
    ::testing::Values(GateCase { "Maintenance", [](Backend::BackendSettings& s) { s.maintenance = true; }, true, 1 },
        GateCase { "RequiredUpdate", [](Backend::BackendSettings& s) { s.requiredVersion = "99.0.0"; }, false, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneInitializer_TitleTest, AnUnreachableBackendIsAskedAgainUntilItAnswersAndTheGameGoesOn)
{
    // A port nobody listens on: the version check passes on its failure, the guest login keeps retrying.
    {
        Engine::Testing::LoopbackServer gone([](Engine::Testing::LoopbackServer::Exchange&) { });
        Cavrix::Configure(gone.Url("/"), std::string(Password));
    }
    StartGame();
    // The title loads its configuration on the worker threads first, in real time, while the virtual clock runs
    // ahead: the retries are counted from the first attempt.
    RunUntil([&] { return Calls("/v1/account/createAccountOrLogin") > 0; });
    RunFor(9);
    EXPECT_EQ(events->completed, 0);
    const int attempts = Calls("/v1/account/createAccountOrLogin");
    EXPECT_GE(attempts, 3) << "about one attempt every 2 s";

    StartBackendWith([](Backend::BackendSettings&) { });
    RunUntil([&] { return events->completed > 0; });
    EXPECT_EQ(events->completed, 1);
    EXPECT_EQ(Calls("/v1/gameData/loadAll"), 1);
}

TEST_F(SceneInitializer_TitleTest, APlayerWhoLoggedOutIsAskedToLogInAndTheFlowWaitsForThePanelsAnswer)
{
    StartBackendWith([](Backend::BackendSettings&) { });
    // The device's secrets as start-up keeps them, so that the logout is read back.
    Crypto::ConfigureFromSettingsFile(Engine::DataFolder::Current().Path() / "crypto-settings.json");
    SessionTokenStore().Clear();
    StartGame();
    RunUntil([&] { return events->panelRequired > 0; });
    ASSERT_EQ(events->panelRequired, 1);
    RunFor(5);
    EXPECT_EQ(events->completed, 0);
    // Nothing after the version check until the player has logged in: no automatic login, no table sync.
    EXPECT_EQ(recorder->started, std::vector<std::string> { "/v1/server-v2/connInfo" });

    // The panel logs in as the guest and hands the answer back.
    const auto login = Engine::New<AccountLoginService>();
    const auto answer = Run(login->LoginOnceAsync(EAccountPlatformType::GUEST, LoginDeviceIdConfig::GetDeviceId()));
    ASSERT_TRUE(AccountLoginService::IsLoginOK(answer));
    channel->LoginPanelCompleted(answer);
    RunUntil([&] { return events->completed > 0; });
    EXPECT_EQ(events->completed, 1);
    EXPECT_EQ(events->panelRequired, 1);
    EXPECT_EQ(Calls("/v1/gameData/loadAll"), 1);
}

} // namespace
} // namespace BackendClientTesting
