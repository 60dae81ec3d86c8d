/*
 * Drives a wave countdown controller through its event channel and checks the text it shows, its
 * state and how many copies of the countdown UI the pool has out. Each test starts with a camera,
 * the world-UI layer and one controller in the scene. The UI is fetched by a request that takes
 * time to arrive, so the tests tick after the first event that should show it; once it is up,
 * later events change the text at once.
 */
#include "ToolkitFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/ui/toolkit/world/FollowingUI_WaveCountdown.h"
#include "game/ui/toolkit/world/FollowingUI_WaveCountdownController.h"
#include "game/ui/toolkit/world/WorldUIManager.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using Engine::Ref;
using State = FollowingUI_WaveCountdownController::State;

constexpr const char* Key = "ui/toolkit/world/WaveCountdown";

/// The battle's world-UI layer and a countdown controller from the content, driven through the wave channel.
class WaveCountdownTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        scene.CreateRoot("camera")->AddComponent<Engine::Camera>();
        const Engine::TemplateInstance layer = Engine::TemplateLibrary::Instantiate("ui/toolkit/WorldUI", nullptr);
        // The layer is instantiated without a parent, so its root can come back detached and has
        // to be put into the scene here.
        if (layer.detached)
            scene.AddRoot(*layer.detached);
        waves = hub->GetEvent<WaveEventChannel>();
        Engine::TemplateLibrary::Add("test/Countdown", "test/Countdown.xml",
            R"(<Node with="FollowingUI_WaveCountdownController" countdownPrefab="ui/toolkit/world/WaveCountdown"/>)");
        controller = Engine::TemplateLibrary::Instantiate("test/Countdown", scene.CreateRoot("spot").Get())
                         .root->GetComponent<FollowingUI_WaveCountdownController>();
        ASSERT_TRUE(controller);
        Tick();
    }
    // No UI, no label and an inactive node all give an empty string, so the tests also read the
    // pool count where they must know that no copy is out.
    std::string Shown() const
    {
        const auto ui = controller->CountdownUI();
        const auto label = ui ? ui->GetComponentInChildren<Engine::UI::Label>() : Ref<Engine::UI::Label>();
        return label && ui->GetNode().IsActiveSelf() ? label->Text() : "";
    }

    Ref<WaveEventChannel> waves;
    Ref<FollowingUI_WaveCountdownController> controller;
};

TEST_F(WaveCountdownTest, ThePreWaveCountdownCountsFromFourAndFoldsAwayOnOne)
{
    // None of these starts a countdown: 9 and 5 lie above four, 0 and -1 below one. The tick
    // afterwards gives a request time to show up in the pool count.
    for (const int seconds : { 9, 5, 0, -1 })
        waves->UpdateCountdown(seconds);
    Tick();
    EXPECT_EQ(controller->CurrentState(), State::Idle);
    EXPECT_EQ(pool->GetActiveCount(Key), 0);

    waves->UpdateCountdown(4);
    Tick();
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(pool->GetActiveCount(Key), 1);
    waves->UpdateCountdown(3);
    waves->UpdateCountdown(3); // the second already shown: nothing
    EXPECT_EQ(Shown(), "3");
    waves->UpdateCountdown(2);
    waves->UpdateCountdown(1);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(controller->CurrentState(), State::Hiding);
    waves->WaveStart(1, 1, 40); // ignored while hiding
    EXPECT_EQ(controller->CurrentState(), State::Hiding);
    // Hiding ends by itself within these frames, and only then is the copy back in the pool.
    Ticks(30);
    EXPECT_EQ(controller->CurrentState(), State::Idle);
    EXPECT_EQ(pool->GetActiveCount(Key), 0);
}

TEST_F(WaveCountdownTest, TheWaveTimersOneStaysUntilTheNextWave)
{
    // Timer seconds round up: 4.5 counts as 5 and is still too early, 3.7 shows as 4, and 0.9 and
    // 0.4 are both 1.
    waves->UpdateWaveTimer(4.5f, 30);
    Tick();
    EXPECT_EQ(Shown(), "");
    waves->UpdateWaveTimer(3.7f, 30);
    Tick();
    EXPECT_EQ(Shown(), "4");
    waves->UpdateWaveTimer(0.9f, 30);
    EXPECT_EQ(Shown(), "1");
    waves->UpdateWaveTimer(0.4f, 30); // still the second 1: nothing changes
    // The same wait that ends the fold in the pre-wave test; here the 1 has to outlast it.
    Ticks(30);
    EXPECT_EQ(controller->CurrentState(), State::Showing);
    EXPECT_EQ(Shown(), "1");
    waves->WaveStart(1, 2, 40);
    EXPECT_EQ(controller->CurrentState(), State::Idle);
    EXPECT_EQ(pool->GetActiveCount(Key), 0);
}

TEST_F(WaveCountdownTest, ACountdownArrivingAfterTheWaveStartedGoesBackUnshown)
{
    waves->UpdateCountdown(4); // the request is on its way
    waves->WaveStart(1, 1, 40);
    // Leaves time for the pending request to finish, so the counts below cover a copy that arrived
    // too late.
    Ticks(3);
    EXPECT_EQ(controller->CurrentState(), State::Idle);
    EXPECT_FALSE(controller->CountdownUI());
    EXPECT_EQ(pool->GetActiveCount(Key), 0);
}

} // namespace
} // namespace Morvane::Template::Testing
