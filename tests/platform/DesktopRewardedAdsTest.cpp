/*
 * Plays rewarded ads through AppLovinManager on DesktopRewardedAdSdk, whose ad is a sheet that
 * runs for some seconds of ticks and can be closed early. The listener puts the two callbacks of a
 * show and the channel's start and complete events into one list, so the tests check their order
 * as well as their presence. Analytics events go to a log file in a temporary folder and are read
 * back by name. Sixty ticks count as one second throughout.
 */
#include "platform/ads/DesktopRewardedAds.h"

#include "SourceDir.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiFixture.h"
#include "game/core/channels/AdsEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/services/analytics/EventLogSender.h"
#include "platform/LogLines.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <gtest/gtest.h>

namespace Morvane::Platform {
namespace {

/// What the screens hear: the ad's two callbacks and the channel's ad events.
class Listener final : public Engine::Object {
public:
    void Completed() { heard.push_back("complete"); }
    void Failed() { heard.push_back("failed"); }
    void Started(const std::string& page) { heard.push_back("start " + page); }
    void Rewarded() { heard.push_back("rewarded"); }
    std::vector<std::string> heard;
};

class DesktopRewardedAdsTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content" / "templates");
        log.emplace(folder.Path());
        Template::EventLogSender::SetAnalyticsSdk(&*log);
        Template::IRewardedAdSdk::SetCurrent(&sdk);
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto hub = scene.CreateRoot("hub")->AddComponent<Template::EventHub>();
        hub->SetEventChannelManager(Template::EventChannelManager::Game());
        const auto channel = hub->GetEvent<Template::AdsEventChannel>();
        channel->OnAdStart.Subscribe(listener.Get(), &Listener::Started);
        channel->OnAdComplete.Subscribe(listener.Get(), &Listener::Rewarded);
        // Fetched last, when the SDK, the analytics log and the subscribed channel are already in
        // place.
        ads = Template::AppLovinManager::Instance();
    }
    void TearDown() override
    {
        // Both static pointers refer to members of this fixture, so they are cleared before those
        // members are destroyed.
        Template::IRewardedAdSdk::SetCurrent(nullptr);
        Template::EventLogSender::SetAnalyticsSdk(nullptr);
        UiFixture::TearDown();
    }
    void Show(const std::string& page)
    {
        ads->ShowRewardedAd(page, { listener.Get(), &Listener::Completed }, { listener.Get(), &Listener::Failed });
    }
    std::vector<std::string> Events() const { return Testing::ReadLogEventNames(log->AnalyticsFile()); }

    Engine::Testing::TemporaryFolder folder;
    std::optional<LocalAnalyticsLog> log;
    DesktopRewardedAdSdk sdk;
    Engine::Owned<Listener> listener = Engine::New<Listener>();
    Engine::Ref<Template::AppLovinManager> ads;
};

TEST_F(DesktopRewardedAdsTest, AWatchedAdCompletesAfterItsTimeAndAnEarlyCloseOnlyFails)
{
    Show("EnergyCharging");
    ASSERT_TRUE(sdk.Sheet());
    EXPECT_FALSE(sdk.IsReady(ads->adUnitId)); // one ad at a time
    // Four seconds are not enough and six are, so the ad's length lies between them. Up to here
    // the listener must have heard nothing but the start.
    Ticks(4 * 60);
    EXPECT_EQ(listener->heard, std::vector<std::string> { "start EnergyCharging" });
    Ticks(2 * 60);
    // The order matters: the channel announces the reward before the caller's own completion
    // callback runs.
    EXPECT_EQ(listener->heard, (std::vector<std::string> { "start EnergyCharging", "rewarded", "complete" }));
    // The sheet is given one more frame to go away after its callbacks have run.
    Tick();
    EXPECT_FALSE(sdk.Sheet());
    EXPECT_EQ(Events(), (std::vector<std::string> { "ad_impression", "ad_watch" }));

    // The next one is closed after a second: the failure answers, the reward never comes.
    listener->heard.clear();
    Show("DailyBuff");
    Ticks(60);
    sdk.Sheet()->Close();
    // Six more seconds, as long as the full watch above, show that a closed ad does not pay out
    // late.
    Ticks(6 * 60);
    EXPECT_EQ(listener->heard, (std::vector<std::string> { "start DailyBuff", "failed" }));
}

TEST_F(DesktopRewardedAdsTest, FailedLoadsRetryAfterGrowingDelaysUntilOneLoads)
{
    // The failures are raised by hand within one frame, so all five are counted before any retry
    // delay can elapse.
    for (int i = 0; i < 5; ++i)
        sdk.OnLoadFailed.Raise(ads->adUnitId, Template::RewardedAdError { 204, "no fill" });
    EXPECT_EQ(ads->retryAttempt, 5);
    EXPECT_TRUE(ads->IsRetryScheduled());
    // These 125 ticks are just over two seconds. The reload comes that early only if the later
    // failures leave the timer of the first one standing instead of pushing it back.
    Ticks(2 * 60 + 5); // the first failure's 2 s
    EXPECT_FALSE(ads->IsRetryScheduled());
    EXPECT_EQ(ads->retryAttempt, 0); // the reload worked
}

TEST_F(DesktopRewardedAdsTest, WithoutAReadyAdOnlyTheFailureRuns)
{
    Show("RelicGacha");
    Show("SpeedTicket"); // the first sheet is still up
    // The second request adds just its failure: no start for SpeedTicket is announced, and the ad
    // already showing is not disturbed.
    EXPECT_EQ(listener->heard, (std::vector<std::string> { "start RelicGacha", "failed" }));
}

} // namespace
} // namespace Morvane::Platform
