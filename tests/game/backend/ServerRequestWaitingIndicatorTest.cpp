/*
 * Checks when the waiting popup is asked to open and to close by the three things that use it: the
 * indicator that watches requests, the scope around a single wait, and the gate that waits for the
 * network. No request is sent: Start and End raise the transport's events with a path, and Wait
 * runs frames of 0.01 seconds. PopupRequests listens on the popup channel, logs each open and
 * close, and answers the opener, so a case reads the timing from that log after each wait.
 */
#include "game/backend/account/ServerRequestWaitingIndicator.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/GachaNetworkGate.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/account/server/UI_ServerWaitingPopupController.h"

#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Template {
namespace {

/// Answers popup requests as the popup manager would: records them and confirms an opening at once or when told.
class PopupRequests final : public Engine::Object {
public:
    explicit PopupRequests(Engine::Ref<PopupEventChannel> channel)
        : _channel(std::move(channel))
    {
        _channel->OnPopupOpen.Subscribe(this, &PopupRequests::Open);
        _channel->OnPopupClose.Subscribe(this, &PopupRequests::Close);
    }
    ~PopupRequests() override
    {
        _channel->OnPopupOpen.Unsubscribe(this, &PopupRequests::Open);
        _channel->OnPopupClose.Unsubscribe(this, &PopupRequests::Close);
    }
    void ConfirmPending()
    {
        // The callback is taken out before it runs, so an open request raised from inside it can
        // be stored without being wiped, and a second call here does nothing.
        if (auto callback = std::exchange(pending, std::nullopt))
            (*callback)(answer);
    }

    std::vector<std::string> seen;
    // When false, Open keeps the callback in `pending`, which lets a case place events between the
    // request and the popup's appearance.
    bool confirmAtOnce = true;
    /// The popup handed to the opener; none unless a test puts one here.
    Engine::Ref<PopupBase> answer;
    // Holds one callback: another open before ConfirmPending replaces it.
    std::optional<Callback<void(Engine::Ref<PopupBase>)>> pending;

private:
    void Open(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>& done)
    {
        EXPECT_EQ(type, EPopupType::Popup_ServerWaiting);
        seen.push_back("open");
        if (confirmAtOnce)
            done(answer);
        else
            pending = done;
    }
    void Close(const EPopupType& type)
    {
        EXPECT_EQ(type, EPopupType::Popup_ServerWaiting);
        seen.push_back("close");
    }

    Engine::Ref<PopupEventChannel> _channel;
};

class ServerRequestWaitingIndicatorTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        EventHub::Instance()->SetEventChannelManager(EventChannelManager::Game());
        // Created before any indicator or scope, so no popup request goes unlogged.
        popups = Engine::New<PopupRequests>(EventHub::Instance()->GetEvent<PopupEventChannel>());
    }
    void TearDown() override
    {
        popups.Reset();
        SceneFixture::TearDown();
    }
    void StartIndicator(bool initialised = true)
    {
        Engine::SceneManager::ActiveScene().CreateRoot("boot")->AddComponent<ServerRequestWaitingIndicator>();
        if (initialised)
            EventHub::Instance()->GetEvent<ServiceEventChannel>()->GlobalInitializeComplete();
    }
    static void Start(const std::string& path) { CavrixTransport::RequestStarted.Raise(path); }
    static void End(const std::string& path) { CavrixTransport::RequestEnded.Raise(path); }
    // Adding 0.5 rounds to the nearest frame: 0.1 seconds is 10 frames, and a product such as 0.29
    // * 100, which lands just under 29, is not cut to 28.
    static void Wait(double seconds) { Ticks(static_cast<int>(seconds * 100 + 0.5), 0.01); }

    Engine::Owned<PopupRequests> popups;
};

using Seen = std::vector<std::string>;

// The waits bracket two times: the popup opens between 0.1 and 0.2 seconds after the start, and
// closes between 0.05 and 0.15 seconds after the end.
TEST_F(ServerRequestWaitingIndicatorTest, OnlyASlowWatchedRequestShowsThePopupUntilALingerAfterItEnds)
{
    StartIndicator();
    Start("/v1/post/find");
    Wait(0.1);
    End("/v1/post/find");
    Wait(0.5);
    EXPECT_TRUE(popups->seen.empty()) << "a quick answer never flashes the popup";

    Start("/v1/stage/getRankAround");
    Wait(0.2);
    EXPECT_EQ(popups->seen, Seen { "open" });
    End("/v1/stage/getRankAround");
    Wait(0.05);
    EXPECT_EQ(popups->seen, Seen { "open" });
    Wait(0.1);
    EXPECT_EQ(popups->seen, (Seen { "open", "close" }));

    Start("/v1/stage/clear");
    Start("/v1/account/loginAccountByToken");
    Wait(1);
    EXPECT_EQ(popups->seen.size(), 2u) << "reports and logins are never watched";
}

TEST_F(ServerRequestWaitingIndicatorTest, OverlappingRequestsShowOnePopupUntilTheLastEnds)
{
    StartIndicator();
    Start("/v1/post/find");
    Wait(0.1);
    Start("/v1/notice/list");
    Wait(0.2);
    // One request is still running, so even 0.5 seconds, well beyond the linger, brings no close.
    End("/v1/post/find");
    Wait(0.5);
    EXPECT_EQ(popups->seen, Seen { "open" });
    End("/v1/notice/list");
    Wait(0.2);
    EXPECT_EQ(popups->seen, (Seen { "open", "close" }));
}

TEST_F(ServerRequestWaitingIndicatorTest, NothingShowsBeforeStartUpHasFinished)
{
    StartIndicator(false);
    Start("/v1/coupon/useCoupon");
    Wait(1);
    EXPECT_TRUE(popups->seen.empty());
    // The request is already a second old, yet the opening delay counts from here: nothing at 0.1
    // seconds, open by 0.2.
    EventHub::Instance()->GetEvent<ServiceEventChannel>()->GlobalInitializeComplete();
    Wait(0.1);
    EXPECT_TRUE(popups->seen.empty());
    Wait(0.1);
    EXPECT_EQ(popups->seen, Seen { "open" });
}

TEST_F(ServerRequestWaitingIndicatorTest, SilentRequestsShowNothingAndUseUpTheirEnds)
{
    StartIndicator();
    ServerRequestWaitingIndicator::BeginSilentScope();
    Start("/v1/notice/list");
    // Silence is decided when a request starts, so it lasts after the scope has closed.
    ServerRequestWaitingIndicator::EndSilentScope();
    // This end has no matching begin. It must leave no trace, as the next request is watched
    // again.
    ServerRequestWaitingIndicator::EndSilentScope();
    Wait(1);
    EXPECT_TRUE(popups->seen.empty());

    Start("/v1/post/find");
    // This end belongs to the silent request. Had it lowered the count, post/find would have
    // looked finished and the popup would not have opened.
    End("/v1/notice/list");
    Wait(0.3);
    EXPECT_EQ(popups->seen, Seen { "open" }) << "the silent request's end did not lower the count";
}

TEST_F(ServerRequestWaitingIndicatorTest, APopupThatOpensAfterTheLastRequestEndedIsClosedAtOnce)
{
    popups->confirmAtOnce = false;
    StartIndicator();
    Start("/v1/post/find");
    Wait(0.2);
    End("/v1/post/find");
    Wait(0.2);
    // The close is sent although the opening was never confirmed. Since the popup may appear after
    // that, the late confirmation below brings a second close.
    EXPECT_EQ(popups->seen, (Seen { "open", "close" }));
    popups->ConfirmPending();
    EXPECT_EQ(popups->seen, (Seen { "open", "close", "close" }));
}

// The scope's delay lies between 1.0 and 1.3 seconds, far longer than the indicator's. A scope
// that ends earlier cancels its opening, hence the further second of waiting with an empty log.
TEST_F(ServerRequestWaitingIndicatorTest, AScopeShowsThePopupOnlyAfterItsDelayAndClosesItWhenItEnds)
{
    {
        ServerWaitingPopupScope quick;
        Wait(1.0);
    }
    Wait(1.0);
    EXPECT_TRUE(popups->seen.empty());
    {
        ServerWaitingPopupScope slow;
        Wait(1.3);
        EXPECT_EQ(popups->seen, Seen { "open" });
    }
    // No frame runs after the block, so the close comes from the scope's end itself, without the
    // indicator's linger.
    EXPECT_EQ(popups->seen, (Seen { "open", "close" }));

    popups->seen.clear();
    popups->confirmAtOnce = false;
    {
        ServerWaitingPopupScope opening;
        Wait(1.3);
    }
    // Unlike the indicator, a scope that ends before the confirmation sends no close yet; it sends
    // one when the popup is confirmed.
    EXPECT_EQ(popups->seen, Seen { "open" });
    popups->ConfirmPending();
    EXPECT_EQ(popups->seen, (Seen { "open", "close" })) << "ended while opening: closed once it opened";
}

TEST_F(ServerRequestWaitingIndicatorTest, AScopeKeepsThePopupUpPastItsOwnSafetyTimeOut)
{
    const auto waiting = Engine::SceneManager::ActiveScene()
                             .CreateRoot("Popup_ServerWaiting")
                             ->AddComponent<UI_ServerWaitingPopupController>();
    waiting->Initialize(EPopupType::Popup_ServerWaiting);
    // A real controller is handed to the scope, because its own time-out is what this case is
    // about.
    popups->answer = waiting;
    popups->confirmAtOnce = false;
    {
        ServerWaitingPopupScope login;
        Wait(1.3);
        waiting->OnShow();
        popups->ConfirmPending();
        // The last part shows the popup closing itself within 26 seconds when no scope holds it,
        // so 30 quiet seconds mean the time-out was held off.
        Wait(30);
        EXPECT_EQ(popups->seen, Seen { "open" }) << "the login's wait outlasted the popup's own time-out";
    }
    EXPECT_EQ(popups->seen, (Seen { "open", "close" }));

    popups->seen.clear();
    waiting->OnShow();
    Wait(26);
    EXPECT_EQ(popups->seen, Seen { "close" }) << "shown without a scope, the popup still times out";
}

TEST_F(ServerRequestWaitingIndicatorTest, TheGateWaitsOfflineUnderTheWaitingPopupUntilTheNetworkReturns)
{
    // The simulated network is shared state. A destructor resets it even when a failed ASSERT
    // leaves the case early, so later cases do not start offline.
    struct Restore {
        ~Restore() { Engine::NetworkStatus::Simulate(std::nullopt); }
    } restore;
    Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
    const auto online = GachaNetworkGate::WaitOnlineAsync({});
    // When online, the task is finished on return, without a frame.
    ASSERT_TRUE(online.IsDone());
    EXPECT_TRUE(online.Result());

    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    const auto waiting = GachaNetworkGate::WaitOnlineAsync({});
    Wait(1.3);
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_EQ(popups->seen, Seen { "open" });
    Engine::NetworkStatus::Simulate(Engine::Reachability::ViaCarrier);
    // The gate notices the returned network, finishes and closes the popup within 0.4 seconds.
    Wait(0.4);
    ASSERT_TRUE(waiting.IsDone());
    EXPECT_TRUE(waiting.Result());
    EXPECT_EQ(popups->seen, (Seen { "open", "close" }));

    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    Engine::CancellationSource cancel;
    const auto cancelled = GachaNetworkGate::WaitOnlineAsync(cancel.Token());
    Wait(0.5);
    cancel.Cancel();
    Wait(0.1);
    ASSERT_TRUE(cancelled.IsDone());
    EXPECT_FALSE(cancelled.Result()) << "cancelling answers false, it does not throw";
}

} // namespace
} // namespace Morvane::Template
