/*
 * Checks what is left once an account session ends. A logout drops the stored token and demands a
 * manual login, while a restart keeps the token; both reset the account state and load the base
 * scene. The tests first put in place the state that has to vanish, run the flow, then look again,
 * in part through newly built objects. The last two tests cover the sign-in services that the
 * factory supplies to the flow.
 */
#include "game/backend/account/AccountSessionExitFlow.h"

#include "BackendClientFixture.h"
#include "SourceDir.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/account/AccountLoginService.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/platform/PlatformAuthServiceFactory.h"
#include "game/core/Crypto.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/services/SaveManager.h"
#include "game/services/analytics/SingularManager.h"
#include "platform/analytics/DesktopSingular.h"

namespace BackendClientTesting {
namespace {

using namespace Morvane::Template;

// A scene builder must return a task; this one finishes at once and leaves the scene empty, which
// is enough to tell which scenes are loaded.
Engine::Task<> BuildNothing(Engine::Ref<Engine::Scene>)
{
    co_return;
}

class AccountSessionExitFlowTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        EnterPlayModeWithTestKeys();
        Engine::SceneManager::RegisterScene(AccountSessionExitFlow::BaseSceneName,
            [](Engine::Ref<Engine::Scene> scene) { return BuildNothing(scene); });
        // The scene the player leaves; the logout test expects it to be gone afterwards.
        Engine::SceneManager::CreateScene("2_Lobby");
    }
    void TearDown() override
    {
        // Scenes go first, while the frame loop and the data folder that their components may use
        // still exist; the base TearDown ends both.
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }

    /// A guest logged in on the local backend, as the lobby would have it.
    void LogIn()
    {
        StartBackend();
        const auto login = Engine::New<AccountLoginService>();
        ASSERT_TRUE(Run(login->TryAutoLoginAsync(DeviceId(), {})));
        ASSERT_FALSE(ServerMy::Info().GamerId.empty());
        ASSERT_TRUE(CavrixTransport::SessionCookie());
    }

    Engine::Owned<AccountSessionExitFlow> flow
        = Engine::New<AccountSessionExitFlow>(PlatformAuthServiceFactory::Create(EAccountPlatformType::GUEST));
    SessionTokenStore tokens;
};

TEST_F(AccountSessionExitFlowTest, ALogoutForgetsTheSessionAndTheAccountAndReloadsTheBaseScene)
{
    LogIn();
    const auto platform = PlatformAuthServiceFactory::Create(EAccountPlatformType::GUEST);
    const auto logoutFlow = Engine::New<AccountSessionExitFlow>(platform);
    Run(logoutFlow->LogoutToSplashAsync());

    EXPECT_TRUE(tokens.Load().empty());
    EXPECT_TRUE(tokens.IsManualLoginRequired());
    EXPECT_EQ(Crypto::GetString("LAST_LOGIN_TOKEN", "gone"), "gone");
    EXPECT_FALSE(CavrixTransport::SessionCookie());
    EXPECT_EQ(ServerMy::Info().GamerId, "") << "the next account must not inherit this one";
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(AccountSessionExitFlow::BaseSceneName));
    EXPECT_FALSE(Engine::SceneManager::IsLoaded("2_Lobby"));

    const auto login = Engine::New<AccountLoginService>();
    // The backend is still running, so the empty result comes from the manual-login flag and not
    // from a failed connection.
    EXPECT_FALSE(Run(login->TryAutoLoginAsync(DeviceId(), {}))) << "the next start waits for the login panel";
}

TEST_F(AccountSessionExitFlowTest, ARestartKeepsTheTokenButStartsTheAccountStateAfresh)
{
    LogIn();
    const auto token = tokens.Load();
    // Without some mail here, the empty mailbox checked below would prove nothing.
    ServerMy::Post().SetMailData(Engine::JsonValue::Parse(R"({"userMailData":[{"mail_uuid":"m"}]})"));
    Preferences().SetInt(AccountSessionExitFlow::PendingRestartPrefsKey, 1);
    Run(flow->RestartToSplashAsync());

    EXPECT_EQ(tokens.Load(), token);
    EXPECT_FALSE(tokens.IsManualLoginRequired());
    EXPECT_FALSE(Preferences().HasKey(AccountSessionExitFlow::PendingRestartPrefsKey));
    // The removal of the key must have been saved too, not just made in memory.
    EXPECT_FALSE(Preferences().HasUnsavedChanges());
    EXPECT_TRUE(ServerMy::Post().Mails().empty());
    EXPECT_EQ(ServerMy::Info().GamerId, "");
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(AccountSessionExitFlow::BaseSceneName));

    const auto login = Engine::New<AccountLoginService>();
    const auto again = Run(login->TryAutoLoginAsync(DeviceId(), {}));
    ASSERT_TRUE(again);
    // The reset account state must still listen to answers: GamerId was blank after the restart
    // and is filled again by this login.
    EXPECT_EQ(ServerMy::Info().GamerId, again->Data.userData->gamerId);
}

TEST_F(AccountSessionExitFlowTest, ARestartLetsTheAttributionSuiteForgetThePlayer)
{
    Engine::Testing::TemporaryFolder folder;
    Morvane::Platform::DesktopSingular suite(folder / "analytics");
    ISingularSdk::SetCurrent(&suite);
    const auto attribution = Engine::New<SingularManager>();
    attribution->Initialize();
    GlobalServiceLocator::Instance().Register<ISingularService>(attribution.Get());
    LogIn();
    // Login has handed over the player's id, so the blank id at the end is the work of the
    // restart.
    EXPECT_EQ(attribution->LastSetUserId(), ServerMy::Info().GamerId);

    Run(flow->RestartToSplashAsync());
    // The locator and the current SDK pointer are global and outlive this test, so both are undone
    // while the local objects they point to still exist.
    GlobalServiceLocator::Instance().Unregister<ISingularService>();
    attribution->Dispose();
    ISingularSdk::SetCurrent(nullptr);
    EXPECT_EQ(attribution->LastSetUserId(), "") << "the next account's events must not carry this player";
}

TEST_F(AccountSessionExitFlowTest, ARestartForgetsTheMatchRecordsAndLetsGoOfTheRelay)
{
    LogIn();
    PendingResultCipher::ConfigureFromFile(MorvaneSourceDir() / "content/settings/PendingResultCipherSettings.json");
    const auto saveService = Engine::New<SaveManager>();
    // The component lives in the scene that is active now, and the restart loads another, so the
    // checks afterwards use a second manager created in the newly active scene.
    const auto manager = Engine::SceneManager::ActiveScene().CreateRoot("data")->AddComponent<UserDataManager>();
    Run(manager->Initialize(Engine::Ref<ISaveService>(saveService)));
    GlobalServiceLocator::Instance().Register<UserDataManager>(manager);
    manager->UserNetworkSessionModel()->Set("room-7", "eu", "user-1", 4, 12);
    manager->UserPendingResultModel()->SaveCoopProgress(0, 3, 2, 0, 1000);
    // A client that never reached a relay: its disconnection has nothing to leave.
    PhotonMatchSession::SetClient(Engine::New<Relay::RelayClient>(Relay::ClientSettings { .Port = 1 }));
    PhotonMatchSession::SetRejoinSession(true);

    Run(flow->RestartToSplashAsync());
    GlobalServiceLocator::Instance().Unregister<UserDataManager>();

    EXPECT_FALSE(PhotonMatchSession::IsActive());
    EXPECT_FALSE(PhotonMatchSession::IsRejoinSession());
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(AccountSessionExitFlow::BaseSceneName));
    // The next start reads the device records afresh.
    const auto reloaded = Engine::SceneManager::ActiveScene().CreateRoot("data")->AddComponent<UserDataManager>();
    // The same save service with a new manager: the records are read from storage, so a restart
    // that cleared only the first manager's models would be caught here.
    Run(reloaded->Initialize(Engine::Ref<ISaveService>(saveService)));
    EXPECT_FALSE(reloaded->UserNetworkSessionModel()->HasPendingSession());
    EXPECT_FALSE(reloaded->UserPendingResultModel()->HasPending());
}

TEST_F(AccountSessionExitFlowTest, TheFactoryPicksTheSignInOfEachPlatform)
{
    // The cast yields null for any other class, so the check pins the concrete service behind the
    // common interface.
    EXPECT_TRUE(
        dynamic_cast<GoogleSignInAuthService*>(PlatformAuthServiceFactory::Create(EAccountPlatformType::AOS).Get()));
    EXPECT_TRUE(
        dynamic_cast<AppleSignInAuthService*>(PlatformAuthServiceFactory::Create(EAccountPlatformType::iOS).Get()));
    for (const auto type : { EAccountPlatformType::UNKNOWN, EAccountPlatformType::GUEST })
        EXPECT_TRUE(dynamic_cast<StubPlatformAuthService*>(PlatformAuthServiceFactory::Create(type).Get()));

    const auto google = PlatformAuthServiceFactory::Create(EAccountPlatformType::AOS);
    // With no Google web client id configured, the sign-in returns a failed result and logs one
    // error instead of throwing.
    EXPECT_FALSE(Run(google->SignInAsync(EAccountPlatformType::AOS, {})).IsSuccess());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Google WebClientId 미설정"), std::string::npos);
    const auto apple = PlatformAuthServiceFactory::Create(EAccountPlatformType::iOS);
    EXPECT_FALSE(Run(apple->SignInAsync(EAccountPlatformType::iOS, {})).IsSuccess());
}

TEST_F(AccountSessionExitFlowTest, TheStubGivesEachSuffixItsOwnIdentity)
{
    const auto stub = PlatformAuthServiceFactory::Create(EAccountPlatformType::GUEST);
    const auto first = Run(stub->SignInAsync(EAccountPlatformType::AOS, {}));
    ASSERT_TRUE(first.IsSuccess());
    EXPECT_EQ(first.UserId, "stub_AOS_" + DeviceId());
    EXPECT_EQ(first.IdToken, "") << "empty, not missing";
    // Set after the stub was built and used once, so the number has to be read at sign-in time.
    // With 3 the id gains "_3"; without the preference it ends at the device id.
    Preferences().SetInt(StubPlatformAuthService::SuffixNumberPrefsKey, 3);
    const auto third = Run(stub->SignInAsync(EAccountPlatformType::AOS, {}));
    EXPECT_EQ(third.UserId, "stub_AOS_" + DeviceId() + "_3");

    const auto cancelled = stub->SignInAsync(EAccountPlatformType::AOS, Engine::CancellationToken::Canceled());
    // The token was cancelled beforehand, so the task is over as soon as it is returned and no
    // frames are needed.
    EXPECT_TRUE(cancelled.IsCanceled());
}

} // namespace
} // namespace BackendClientTesting
