/*
 * Checks the path from a lockstep runner to the player's resource model. A runner is handed to the
 * static view frame, the view polls that frame as the scene ticks, and the model takes over the
 * slot's coins and magic stones. The tests cover when the frame gives access to a runner, what
 * happens when no data comes, and a normal sync.
 */
#include "game/battle/rules/view/PlayerResourceView.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class PlayerResourceViewTest : public Engine::Testing::SceneFixture {
protected:
    void TearDown() override
    {
        // The running game is static, so it is cleared for the next test.
        QuantumViewFrame::SetRunningGame({});
        SceneFixture::TearDown();
    }
    Engine::Ref<PlayerResourceView> AddView()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("view")->AddComponent<PlayerResourceView>();
    }
    Engine::Owned<UserInGameModel> model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>());
};

TEST_F(PlayerResourceViewTest, TheViewReachesAHandedOverRunnerOnlyWhileItRunsAndLives)
{
    EXPECT_EQ(QuantumViewFrame::RunningGame(), nullptr);
    auto runner = std::make_shared<Lockstep::LocalRunner>(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>());
    QuantumViewFrame::SetRunningGame(runner);
    EXPECT_EQ(QuantumViewFrame::RunningGame(), nullptr); // not started
    runner->Start();
    EXPECT_EQ(QuantumViewFrame::RunningGame(), runner.get());
    EXPECT_EQ(QuantumViewFrame::Predicted(), runner->Predicted());
    // The test still holds the runner here, so it is the stopped state, not the end of its life,
    // that hides it.
    runner->Shutdown();
    EXPECT_EQ(QuantumViewFrame::RunningGame(), nullptr);
    EXPECT_EQ(QuantumViewFrame::Predicted(), nullptr);

    auto next = std::make_shared<Lockstep::LocalRunner>(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>());
    // This runner is started before it is handed over, the first one was started after; both
    // orders work.
    next->Start();
    QuantumViewFrame::SetRunningGame(next);
    EXPECT_EQ(QuantumViewFrame::RunningGame(), next.get());
    next.reset(); // held weakly: a runner that is gone is no longer reached
    EXPECT_EQ(QuantumViewFrame::RunningGame(), nullptr);
    EXPECT_EQ(QuantumViewFrame::Verified(), nullptr);
}

TEST_F(PlayerResourceViewTest, WithoutAnInitialisedFrameTheModelStaysAndPollingStopsAfterTenSeconds)
{
    model->SetCoin(7);
    const auto view = AddView();
    view->Initialize(model, 0);
    // 50 ticks of 0.1 make 5 seconds, inside the limit; 60 more make 11 and pass it. The flag then
    // turns true without data, so it means that polling has ended, not that resources have
    // arrived.
    Ticks(50, 0.1);
    EXPECT_FALSE(view->IsInitialSyncDone());
    Ticks(60, 0.1);
    EXPECT_TRUE(view->IsInitialSyncDone());
    EXPECT_EQ(model->Coin(), 7);
}

TEST_F(PlayerResourceViewTest, TheSlotsResourcesFollowTheSimulation)
{
    RuntimeConfig config;
    config.Seed = 2;
    config.MaxLife = 10;
    config.StartCoin = 120;
    config.StartMagicStone = 3;
    // The runner gets its own copy of config, and its events go through the dispatcher the view
    // side shares.
    auto runner = std::make_shared<Lockstep::LocalRunner>(std::make_shared<MatchDefinition>(),
        std::make_shared<RuntimeConfig>(config), Lockstep::LocalRunnerOptions {}, QuantumViewFrame::SharedEvents());
    runner->Start();
    runner->AddPlayer(0, std::make_shared<RuntimePlayer>());
    QuantumViewFrame::SetRunningGame(runner);
    const auto view = AddView();
    view->Initialize(model, 0);
    // The simulation is advanced by hand; the scene ticks that follow let the view poll the
    // result.
    for (int i = 0; i < 3; ++i)
        runner->Tick();
    Ticks(2, 0.1);
    EXPECT_TRUE(view->IsInitialSyncDone());
    EXPECT_EQ(model->Coin(), 120);
    EXPECT_EQ(model->MagicStone(), 3);
}

} // namespace
} // namespace Morvane::Template
