/*
 * Tests the gate that holds back a gacha result until the player's save has reached the backend,
 * using a local backend and a simulated network state. Each test first adds currency, so that
 * there is something to save, and most then ask the backend whether the UserCurrencyModel document
 * arrived. Clearing the tutorial decides the path: before it the gate opens without a save, after
 * it the gate waits for the network and saves.
 */
#include "game/backend/account/GachaNetworkGate.h"

#include "BackendClientFixture.h"
#include "GuestLogin.h"
#include "SourceDir.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/api/CX.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/SaveManager.h"

namespace BackendClientTesting {
namespace {

using namespace Morvane::Template;

constexpr int Gold = 1001;

class GachaNetworkGateTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        // The player data's save seals any pending match result, which needs the shipped password prefix.
        PendingResultCipher::ConfigureFromFile(
            MorvaneSourceDir() / "content/settings/PendingResultCipherSettings.json");
        // Online whatever this machine's interfaces say.
        Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
        StartBackend();
        ASSERT_TRUE(LogInAsGuest().isRspOK());
        manager = Engine::SceneManager::ActiveScene().CreateRoot("data")->AddComponent<UserDataManager>();
        Run(manager->Initialize(Engine::Ref<ISaveService>(saveService)));
        // No documents from the server: the player starts with nothing but fresh models.
        manager->ApplyServerDocuments({});
    }
    void TearDown() override
    {
        // The simulated state is static, and the last test leaves it at NotReachable; nullopt ends
        // the simulation so that it does not reach other tests.
        Engine::NetworkStatus::Simulate(std::nullopt);
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    // Asks the backend and not the local models, so true means that the save really arrived there.
    bool Saved()
    {
        const auto loaded = Run(CX::GameData::LoadAll());
        return std::any_of(loaded.Data.begin(), loaded.Data.end(),
            [](const CX::GameDataLoadAllResponseItem& item) { return item.key == "UserCurrencyModel"; });
    }

    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Engine::Ref<UserDataManager> manager;
};

TEST_F(GachaNetworkGateTest, BeforeTheTutorialIsClearedTheGateOpensAtOnceWithoutSaving)
{
    ASSERT_TRUE(manager->UserCurrencyModel()->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__));
    const auto gate = GachaNetworkGate::WaitOnlineAndCommitAsync(manager, {});
    // No frame has run since the call, so the gate must already be done when it returns.
    ASSERT_TRUE(gate.IsDone());
    EXPECT_TRUE(gate.Result());
    EXPECT_FALSE(Saved());
    // Without a manager there is nothing to commit, and the gate answers false.
    EXPECT_FALSE(Run(GachaNetworkGate::WaitOnlineAndCommitAsync(nullptr, {})));
}

TEST_F(GachaNetworkGateTest, AResultIsRevealedOnlyOnceTheSaveHasReachedTheBackend)
{
    manager->UserTutorialModel()->SetTutorialClear();
    ASSERT_TRUE(manager->UserCurrencyModel()->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__));
    EXPECT_TRUE(Run(GachaNetworkGate::WaitOnlineAndCommitAsync(manager, {})));
    EXPECT_TRUE(Saved());
}

TEST_F(GachaNetworkGateTest, OfflineTheGateWaitsForTheNetworkThenSaves)
{
    manager->UserTutorialModel()->SetTutorialClear();
    ASSERT_TRUE(manager->UserCurrencyModel()->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__));
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    const auto gate = GachaNetworkGate::WaitOnlineAndCommitAsync(manager, {});
    int frames = 120;
    // The condition first holds on its 121st check, when the counter drops from 0 to -1. This
    // gives the gate plenty of frames in which it could wrongly open.
    RunUntil([&] { return --frames < 0; });
    EXPECT_FALSE(gate.IsDone());
    Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
    // This is the gate started while offline: it has to notice the network by itself, without a
    // second call.
    EXPECT_TRUE(Run(gate));
    EXPECT_TRUE(Saved());

    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    Engine::CancellationSource cancel;
    const auto cancelled = GachaNetworkGate::WaitOnlineAndCommitAsync(manager, cancel.Token());
    // Cancelled while it waits offline, the gate ends with false instead of an exception, and the
    // result stays hidden.
    cancel.Cancel();
    EXPECT_FALSE(Run(cancelled));
}

} // namespace
} // namespace BackendClientTesting
