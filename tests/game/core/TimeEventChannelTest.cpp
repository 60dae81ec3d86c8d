/*
 * Tests the game clock and the daily reset that follows it. The clock is given a date once and
 * from then on adds the real time that has passed, which the tests advance by hand. When it
 * announces a new date, the checker passes that date to those player models that can be reset
 * daily. The checker finds the models through the service locator, so TearDown empties it.
 */
#include "game/core/channels/TimeEventChannel.h"

#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DailyResetChecker.h"
#include "game/core/GameEventHub.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserDataManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

class TimeEventChannelTest : public Engine::Testing::SceneFixture {
protected:
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Clear();
        SceneFixture::TearDown();
    }
};

TEST_F(TimeEventChannelTest, TheClockCountsRealTimeFromItsStampInWholeMilliseconds)
{
    auto clock = Engine::New<TimeEventChannel>();
    DateTime now;
    // Without a stamp the call reports failure and still fills in the date, with year 1.
    EXPECT_FALSE(clock->TryGetNow(now));
    EXPECT_EQ(now.Year(), 1);

    const DateTime stamp = DateTime::FromParts(2026, 3, 2, 9, 15, 0, 0, 9 * 60);
    // Time that passed before the stamp must not count: now is 60.5 s after it, not 160.5.
    Engine::Time::AdvanceVirtual(100.0);
    clock->SetClock(stamp);
    Engine::Time::AdvanceVirtual(60.5);
    ASSERT_TRUE(clock->TryGetNow(now));
    EXPECT_EQ(now, stamp.AddSeconds(60.5));
    EXPECT_EQ(now.OffsetMinutes(), 9 * 60);

    struct Case {
        double elapsed;
        int64_t milliseconds;
    };
    // Elapsed time is rounded to the nearest millisecond: 0.4 ms becomes 0 and 0.6 ms becomes 1.
    for (const Case c : { Case { 0.0004, 0 }, Case { 0.0006, 1 } }) {
        clock->SetClock(stamp);
        Engine::Time::AdvanceVirtual(c.elapsed);
        EXPECT_EQ((clock->GetNow() - stamp).count(), c.milliseconds * DateTime::TicksPerMillisecond) << c.elapsed;
    }

    // Invalid, it still counts on; a new stamp makes it valid again.
    clock->SetInvalid();
    const DateTime before = clock->GetNow();
    Engine::Time::AdvanceVirtual(2.0);
    // The return value alone tells that the clock is invalid; the date is filled in and has moved
    // on by the 2 s.
    EXPECT_FALSE(clock->TryGetNow(now));
    EXPECT_EQ(now, before.AddSeconds(2.0));
    clock->SetClock(stamp);
    EXPECT_TRUE(clock->TryGetNow(now));
}

// Fills in what the player data asks of a model with empty bodies, so the models below differ only
// in whether they can be reset.
class DocumentlessModel : public UserBase {
public:
    std::string ToString() const override { return "{}"; }
    void OnDataLoaded() override { }
    void ResetData() override { }
    void FromString(const std::optional<std::string>&) override { }
};

// Records each time it is handed, so the number of entries is the number of resets asked for.
class DatedModel final : public DocumentlessModel, public IDailyResettable {
public:
    void PerformDailyResetIfNeeded(const DateTime& currentTime) override { seen.push_back(currentTime); }
    std::vector<DateTime> seen;
};

class PlainModel final : public DocumentlessModel { };

TEST_F(TimeEventChannelTest, DailyResetCheckerAsksEveryResettableModelAtStartAndOnEachNewDate)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    Engine::Ref<EventHub> hub = Testing::AddGameEventHub();
    Engine::Ref<UserDataManager> data = scene.CreateRoot("data")->AddComponent<UserDataManager>();
    auto model = Engine::New<DatedModel>();
    // This one is not resettable, so the checker has to pass over it without trouble.
    data->AddModel(Engine::New<PlainModel>());
    data->AddModel(model);
    GlobalServiceLocator::Instance().Register<UserDataManager>(data);

    Engine::Ref<DailyResetChecker> checker = scene.CreateRoot("checker")->AddComponent<DailyResetChecker>();
    // The first tick starts the checker, which asks once straight away without waiting for a date
    // change.
    Tick();
    ASSERT_EQ(model->seen.size(), 1u);
    EXPECT_EQ(model->seen[0].Year(), 1); // the clock is not anchored yet

    Engine::Ref<TimeEventChannel> clock = hub->GetEvent<TimeEventChannel>();
    const DateTime midnight = DateTime::FromParts(2026, 3, 2);
    clock->DateChanged(midnight);
    ASSERT_EQ(model->seen.size(), 2u);
    EXPECT_EQ(model->seen[1], midnight);

    // A disabled checker no longer hears of new dates, so the count stays at 2.
    checker->SetEnabled(false);
    clock->DateChanged(midnight.AddDays(1));
    EXPECT_EQ(model->seen.size(), 2u);
}

} // namespace
} // namespace Morvane::Template
