/*
 * Drives a camera node that carries a size setter and a shake handler through changes of window
 * shape, zoom requests and impact shakes, and checks the resulting orthographic size and position.
 * Requests go in through the channels of the event hub made in SetUp, and their effect shows only
 * as frames are ticked, so the tests set the screen first, build the camera, raise an event and
 * then tick. Screen layout, match session, time scale and the service locator are process-wide, so
 * the fixture puts them back after each test.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/CameraEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/components/CameraShakeHandler.h"
#include "game/core/components/CameraSizeSetter.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserSettingModel.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class CameraComponentsTest : public Engine::Testing::BaseFixture, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        hub = Testing::AddGameEventHub();
    }
    void TearDown() override
    {
        // None of this state belongs to the fixture object, so it would leak into the next test:
        // one test registers user data, one turns on a PvP match, and one leaves the time scale at
        // 0, which would freeze scaled time for whatever runs afterwards.
        GlobalServiceLocator::Instance().Unregister<UserDataManager>();
        PvpMatchSession::Clear();
        Engine::Camera::SetScreen(std::nullopt);
        Engine::Time::SetTimeScale(1);
        Engine::Testing::UnloadScenes();
        BaseFixture::TearDown();
    }
    static void Screen(int width, int height)
    {
        Engine::Camera::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
    }
    Engine::Ref<Engine::Node> MakeCamera()
    {
        auto node = Engine::SceneManager::ActiveScene().CreateRoot("camera");
        node->AddComponent<CameraSizeSetter>();
        node->AddComponent<CameraShakeHandler>();
        // The components settle on their first fit during this frame, so the screen and the match
        // session must be set before this method is called.
        Tick();
        return node;
    }
    static float Size(const Engine::Node& node) { return node.GetComponent<Engine::Camera>()->OrthographicSize(); }

    Engine::Ref<EventHub> hub;
};

TEST_F(CameraComponentsTest, TheWholeReferenceWidthStaysVisibleAndTheViewRestsOnTheMapBottom)
{
    // Half the visible height is size, and the visible width is size * 2 * width / height. At
    // 1080x1920 a size of 9.6 shows 10.8 units across; at 1080x2400 keeping those 10.8 units takes
    // 10.8 / 0.45 / 2 = 12. The wider 1440x1920 would need only 7.2, but the size does not drop
    // below 9.6. In PvP the width kept is 7.2, which gives 6.4 and 8. In each case y is size - 8,
    // so the lower edge of the view stays at -8.
    struct Case {
        int width, height;
        bool pvp;
        float size, y;
    };
    for (const Case& c : { Case { 1080, 1920, false, 9.6f, 1.6f }, Case { 1440, 1920, false, 9.6f, 1.6f },
             Case { 1080, 2400, false, 12.0f, 4.0f }, Case { 1080, 1920, true, 6.4f, -1.6f },
             Case { 1080, 2400, true, 8.0f, 0.0f } }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.pvp ? " pvp" : ""));
        Screen(c.width, c.height);
        if (c.pvp)
            PvpMatchSession::SetActive(1);
        else
            PvpMatchSession::Clear();
        const auto camera = MakeCamera();
        EXPECT_NEAR(Size(*camera), c.size, 1e-4);
        EXPECT_NEAR(camera->Position().y, c.y, 1e-4);
        // Each case builds its own camera, so the old one is removed and given a frame to go
        // before the next screen is set.
        camera->Destroy();
        Tick();
    }
}

TEST_F(CameraComponentsTest, AWindowThatTakesAnotherShapeIsFittedAgain)
{
    Screen(1080, 1920);
    const auto camera = MakeCamera();
    struct Case {
        int width, height;
        float size, y;
    };
    // The same camera is refitted in both directions. 400x900 gives 10.8 / (400 / 900) / 2 = 12.15
    // and y = 4.15, while the square window falls back to the 9.6 minimum.
    for (const Case& c : { Case { 1080, 2400, 12.0f, 4.0f }, Case { 1440, 1920, 9.6f, 1.6f },
             Case { 200, 200, 9.6f, 1.6f }, Case { 400, 900, 12.15f, 4.15f }, Case { 1080, 1920, 9.6f, 1.6f } }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen(c.width, c.height);
        Tick();
        EXPECT_NEAR(Size(*camera), c.size, 1e-3);
        EXPECT_NEAR(camera->Position().y, c.y, 1e-3);
    }
}

// A window that takes another shape while an impact shakes the camera: the shake ends where the new fit is, not at the
// old fit's pose it started from.
TEST_F(CameraComponentsTest, AWindowReshapedDuringAShakeKeepsTheNewFit)
{
    Screen(1080, 1920);
    const auto camera = MakeCamera();
    hub->GetEvent<VibeEventChannel>()->ImpactShake();
    // Two frames put the shake in progress, which the assertion confirms; without it the reshape
    // would be an ordinary refit and the test would prove nothing.
    Ticks(2);
    ASSERT_TRUE(camera->GetComponent<CameraShakeHandler>()->IsShaking());
    Screen(1080, 2400);
    Ticks(60);
    EXPECT_FALSE(camera->GetComponent<CameraShakeHandler>()->IsShaking());
    EXPECT_NEAR(Size(*camera), 12.0f, 1e-3);
    EXPECT_NEAR(camera->Position().y, 4.0f, 1e-3);
    hub->GetEvent<VibeEventChannel>()->ImpactShake();
    Ticks(60);
    EXPECT_NEAR(camera->Position().y, 4.0f, 1e-3) << "the next shake comes back to the new fit";
}

TEST_F(CameraComponentsTest, ZoomLevelsTweenOverFourSecondsAndAResetIsImmediate)
{
    Screen(1080, 1920);
    const auto camera = MakeCamera();
    const auto channel = hub->GetEvent<CameraEventChannel>();
    // The cases run in sequence on one camera, so each zoom starts from the size the previous one
    // reached. Level 1 ends at 1920 / 2 / 70, about 13.71, and the unlisted level 7 ends at the
    // same 12 as level 0.
    for (const auto& [level, size] : { std::pair { 1, 1920.0f / 2 / 70 }, std::pair { 2, 16.0f },
             std::pair { 3, 19.2f }, std::pair { 0, 12.0f }, std::pair { 7, 12.0f } }) {
        SCOPED_TRACE(level);
        const float before = Size(*camera);
        channel->AdjustCameraSize(level);
        Ticks(60);
        // Level 7 asks for the size that level 0 has just reached, so there is no movement to
        // observe and the check must be skipped.
        if (before != size)
            EXPECT_GT(std::abs(Size(*camera) - size), 0.01f); // still on its way after one second
        // With the 60 frames above this makes 260, about 4.3 seconds, just past the end of a
        // four-second tween.
        Ticks(200);
        EXPECT_NEAR(Size(*camera), size, 1e-3);
        EXPECT_NEAR(camera->Position().y, 1.6f, 1e-4); // the zoom does not re-align
    }
    // No tick follows, so the size has to be back at the fitted 9.6 when the call returns.
    channel->ResetCameraSize();
    EXPECT_NEAR(Size(*camera), 9.6f, 1e-4);
}

TEST_F(CameraComponentsTest, ImpactsRestartOneShakeOnRealTimeThatTheSettingCanTurnOff)
{
    Screen(1080, 1920);
    const auto camera = MakeCamera();
    const auto shake = camera->GetComponent<CameraShakeHandler>();
    const glm::vec3 rest = camera->LocalPosition();
    const auto vibe = hub->GetEvent<VibeEventChannel>();

    Engine::Time::SetTimeScale(0); // a shake ignores the game's time scale
    vibe->ImpactShake();
    Ticks(6);
    EXPECT_TRUE(shake->IsShaking());
    // The position is compared before another tick: a restart that took the shaken position as its
    // base would leave the camera displaced when the shake ended.
    vibe->ImpactShake(2);
    EXPECT_EQ(camera->LocalPosition(), rest); // restarted from the rest pose
    Ticks(20);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_NEAR(camera->LocalPosition().x, rest.x, 1e-5);
    EXPECT_NEAR(camera->LocalPosition().y, rest.y, 1e-5);

    // The player's setting turns impacts off, and on again.
    Engine::Ref<UserDataManager> data;
    // Up to here no UserDataManager was registered and impacts still shook the camera, so a
    // missing setting counts as on.
    auto initialized = StartUserData(data);
    Tick();
    GlobalServiceLocator::Instance().Register<UserDataManager>(data);
    data->UserSettingModel()->SetIsCameraShake(false);
    vibe->ImpactShake();
    EXPECT_FALSE(shake->IsShaking());
    data->UserSettingModel()->SetIsCameraShake(true);
    vibe->ImpactShake();
    EXPECT_TRUE(shake->IsShaking());
    Ticks(20);

    // A scene load stops a running shake at once.
    vibe->ImpactShake();
    // A few frames move the camera off its rest pose, so the exact comparison below shows that
    // stopping also restores the position.
    Ticks(3);
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(camera->LocalPosition(), rest);
}

} // namespace
} // namespace Morvane::Template
