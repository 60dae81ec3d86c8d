/*
 * Drives the time manager and the time scale manager through their event channels and simulated
 * frames. Server times raised on the transport anchor the shared clock, later frames advance it,
 * and a listener records which change events each frame brings. Further tests cover the retry loop
 * used while no server time has arrived, and the way pausing, game speed and scene start affect
 * time scale. Expected values depend on the exact frame lengths passed to Tick.
 */
#include "game/services/TimeManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/services/TimeScaleManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

class TickLog final : public Engine::Component {
public:
    void Second(const DateTime&) { seen.push_back("second"); }
    void Minute(const DateTime&) { seen.push_back("minute"); }
    void Hour(const DateTime&) { seen.push_back("hour"); }
    void Date(const DateTime&) { seen.push_back("date"); }
    void Synced(const float& speed) { synced.push_back(speed); }
    // Hands over the recorded ticks and leaves the log empty, so each check sees only what came
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
    std::vector<std::string> seen;
    std::vector<float> synced;
};

class TimeManagerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        clock = hub->GetEvent<TimeEventChannel>();
        // Every test begins with an unanchored clock, so a valid one later can only come from the
        // test's own steps.
        clock->SetInvalid();
        ticks = scene.CreateRoot("ticks")->AddComponent<TickLog>();
        clock->OnSecondChanged.Subscribe(ticks.Get(), &TickLog::Second);
        clock->OnMinuteChanged.Subscribe(ticks.Get(), &TickLog::Minute);
        clock->OnHourChanged.Subscribe(ticks.Get(), &TickLog::Hour);
        clock->OnDateChanged.Subscribe(ticks.Get(), &TickLog::Date);
    }
    void TearDown() override
    {
        // The simulated network state is global and would carry over into later tests if it were
        // not cleared here.
        Engine::NetworkStatus::Simulate(std::nullopt);
        SceneFixture::TearDown();
    }
    static int64_t Ms(const DateTime& time) { return time.ToUnixMilliseconds(); }

    Engine::Ref<EventHub> hub;
    Engine::Ref<TimeEventChannel> clock;
    Engine::Ref<TickLog> ticks;
};

TEST_F(TimeManagerTest, BackendTimesAnchorTheClockAndTicksCascadeOncePerFrame)
{
    Engine::Ref<TimeManager> manager
        = Engine::SceneManager::ActiveScene().CreateRoot("time")->AddComponent<TimeManager>();
    Tick();
    EXPECT_TRUE(ticks->Take().empty()); // not anchored: no ticks

    const DateTime start = DateTime::FromParts(2026, 3, 2, 10, 59, 59, 250);
    CavrixTransport::ServerTimeReceived.Raise(Ms(start));
    Tick(0.25);
    // The first tick after anchoring raises all four events although no boundary is crossed: 59.25
    // s plus 0.25 s is still 10:59:59.
    EXPECT_EQ(ticks->Take(), (std::vector<std::string> { "second", "minute", "hour", "date" }));
    Tick(0.25); // still the same second
    EXPECT_TRUE(ticks->Take().empty());
    Tick(1.0);
    // The clock goes from 59.75 s to 11:00:00.75, so second, minute and hour change while the date
    // stays and is not raised.
    EXPECT_EQ(ticks->Take(), (std::vector<std::string> { "second", "minute", "hour" })); // 10:59:59 to 11:00:00

    // Small differences leave the clock alone; 5 s or more re-anchor it.
    DateTime now = clock->GetNow();
    CavrixTransport::ServerTimeReceived.Raise(Ms(now.AddSeconds(4.9)));
    // The clock moves only with frames. With no Tick in between, exact equality shows that the 4.9
    // s difference was ignored.
    EXPECT_EQ(clock->GetNow(), now);
    CavrixTransport::ServerTimeReceived.Raise(Ms(now.AddSeconds(5.0)));
    EXPECT_EQ(clock->GetNow(), now.AddSeconds(5.0));

    // Crossing midnight raises everything once, however long the frame.
    CavrixTransport::ServerTimeReceived.Raise(Ms(DateTime::FromParts(2026, 3, 2, 23, 59, 59)));
    // This frame raises the events of the jump to 23:59:59, and the Take after it discards them so
    // that only midnight's remain to be checked.
    Tick(0.1);
    ticks->Take();
    // From 23:59:59.1 the frame lands on 00:00:02.1 of the next day. Three second boundaries pass,
    // yet "second" is raised once.
    Tick(3.0);
    EXPECT_EQ(ticks->Take(), (std::vector<std::string> { "second", "minute", "hour", "date" }));

    // A disabled manager must not react to server times, so the invalidated clock stays invalid.
    manager->SetEnabled(false);
    clock->SetInvalid();
    CavrixTransport::ServerTimeReceived.Raise(Ms(start));
    EXPECT_FALSE(clock->IsValid());
}

TEST_F(TimeManagerTest, FallbackRetriesBackOffAndWaitWithoutNetwork)
{
    struct Case {
        int32_t failures;
        int32_t seconds;
    };
    // The delay doubles with each failure, 1, 2, 4, 8, and stays at 8 seconds from the third
    // failure on, as the case of nine shows.
    for (const Case c : { Case { 0, 1 }, Case { 1, 2 }, Case { 2, 4 }, Case { 3, 8 }, Case { 9, 8 } })
        EXPECT_EQ(TimeManager::RetryDelaySeconds(c.failures), c.seconds) << c.failures;

    // The network has to be down before Initialize starts the loop, or a request could go out at
    // once.
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    Engine::Ref<TimeManager> manager
        = Engine::SceneManager::ActiveScene().CreateRoot("time")->AddComponent<TimeManager>();
    // The loop outlives this call, so its task is left running and the frames below drive it.
    Engine::Forget(manager->Initialize());
    Ticks(5, 1.0);
    EXPECT_EQ(Engine::HttpClient::Shared().PendingCount(), 0u);
    EXPECT_FALSE(clock->IsValid());
    // A backend answer anchors it; the loop stops at its next look.
    CavrixTransport::ServerTimeReceived.Raise(Ms(DateTime::FromParts(2026, 3, 2)));
    // The network returns only after the clock is anchored. A loop that was still trying could now
    // send a request, so an empty queue shows that it stopped.
    Engine::NetworkStatus::Simulate(std::nullopt);
    Ticks(3, 1.0);
    EXPECT_EQ(Engine::HttpClient::Shared().PendingCount(), 0u);
    EXPECT_TRUE(clock->IsValid());
}

TEST_F(TimeManagerTest, PausesAreNotCountedAndResumeRestoresOne)
{
    Engine::Ref<TimeScaleManager> manager
        = Engine::SceneManager::ActiveScene().CreateRoot("scale")->AddComponent<TimeScaleManager>();
    Engine::Ref<TimeScaleEventChannel> speed = hub->GetEvent<TimeScaleEventChannel>();
    speed->OnGameSpeedSynced.Subscribe(ticks.Get(), &TickLog::Synced);

    speed->Pause();
    // The second pause adds nothing to undo: the single Resume below brings the scale back to 1.
    speed->Pause();
    EXPECT_TRUE(manager->IsPaused());
    speed->Resume();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // 0.5 serves as a marker: a Resume that acted without a pause would overwrite it with 1.
    Engine::Time::SetTimeScale(0.5f);
    speed->Resume(); // not paused: nothing
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    speed->Pause();
    speed->Resume();
    // Resume sets 1 and does not bring back the 0.5 that was in force before the pause.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    speed->SetGameSpeed(2.0f);
    EXPECT_EQ(speed->CurrentScale, 2.0f);
    EXPECT_EQ(manager->CurrentScale(), 2.0f);
    // Game speed is kept apart from the engine's time scale, so doubling it leaves the engine at
    // 1.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    hub->GetEvent<ServiceEventChannel>()->SceneInitializeComplete();
    EXPECT_EQ(speed->CurrentScale, 1.0f);
    // Only the reset at scene start is reported as a sync; the earlier change to 2 left no entry.
    EXPECT_EQ(ticks->synced, (std::vector<float> { 1.0f }));
}

} // namespace
} // namespace Morvane::Template
