/*
 * Starts a local backend and a time manager over an invalid clock, and checks that the clock
 * becomes valid and close to device time without any game request having been answered first.
 */
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/services/TimeManager.h"

namespace Morvane::Template {
namespace {

class TimeFallbackTest : public BackendClientTesting::BackendClientTest {
protected:
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
};

TEST_F(TimeFallbackTest, BeforeAnyAnswerTheClockIsReadFromOurOwnServer)
{
    StartBackend();
    const auto clock = Testing::AddGameEventHub()->GetEvent<TimeEventChannel>();
    // The clock must start invalid, otherwise the wait below could end before the manager has
    // fetched anything.
    clock->SetInvalid();
    const auto time = Engine::SceneManager::ActiveScene().CreateRoot("time")->AddComponent<TimeManager>();
    Run(time->Initialize());
    RunUntil([&] { return clock->IsValid(); });
    ASSERT_TRUE(clock->IsValid());
    // Both clocks run on the same machine, so the five seconds only allow for transfer and frame
    // time.
    const auto drift = clock->GetNow() - Engine::DateTime::DeviceUtcNow();
    EXPECT_LT(std::abs(std::chrono::duration_cast<std::chrono::seconds>(drift).count()), 5)
        << "the local server's clock is the device's";
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace Morvane::Template
